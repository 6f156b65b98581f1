#pragma once
// TNumEdit: a one-line edit for numbers. Focused, it holds the number as plain text with a fixed
// number of decimals and filters what is typed; unfocused, it paints the number formatted (thousands
// separators when asked) at its alignment. An optional range is checked before the focus moves to
// another control of the window, and a value out of range refuses the move. The window losing its
// activation (a message, a pop-up, another program) is no leave: nothing runs then, nor on its return.
// What arrives other than by typing (a paste, a drop) is held to what typing can give.
// Separators are those of the library's format settings.
#include <QLineEdit>
#include <functional>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *owner = nullptr);

    double Value() const;
    void SetValue(double value);
    quint8 Decimals() const { return FDecimals; }
    void SetDecimals(quint8 decimals);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);
    double MaxValue = 0;
    double MinValue = 0;

    std::function<void(TNumEdit *sender)> OnOutOfRange;
    std::function<void(TNumEdit *sender)> OnEnter;
    std::function<void(TNumEdit *sender)> OnExit;
    // Before any key is handled (the key still reaches the edit afterwards).
    std::function<void(TNumEdit *sender, int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // May change the typed character or clear it (set it to 0).
    std::function<void(TNumEdit *sender, QChar &key)> OnKeyPress;

    // The text the control paints while it does not have the focus.
    QString PaintedText() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString format(double value, bool separators) const;
    bool inRange() const;
    bool leavingWithinWindow() const;
    void keepFocus(Qt::FocusReason reason);
    bool allSelected() const;
    QChar filterKey(QChar key);
    void refuse(QChar &key);

    TAlignment FAlignment = TAlignment::taRightJustify;
    quint8 FDecimals = 2;
    bool FShowSeparator = true;
    bool m_focusedByClick = false;
    bool m_entered = false;      // the focus entered (OnEnter ran) and has not left since
    bool m_keepingFocus = false; // taking the focus back from a refused leave
};
