#pragma once
// The forms' drop-down list (no typing). While its list is open, Esc and Enter belong to the list:
// Esc closes the list only, Enter picks the highlighted item only. Neither reaches the window's
// shortcuts or its key preview, where Esc would also close the window and Enter run its search or
// accept its row; once the list is closed the keys do what the window says.
#include <QComboBox>

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent);

    // The open list, while it shows.
    QWidget *OpenList() const;

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_watching = false;
};
