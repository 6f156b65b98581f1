#pragma once
// Answers modal displays in tests: a modal show blocks until the form closes, so the answer runs
// from a timer inside the modal loop, once each time a modal widget is shown.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(QWidget *modal)> answer);
    ~ModalAnswer() override;

    // The modal widgets answered so far, by object name.
    const QStringList &Answered() const { return m_names; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *modal);

    std::function<void(QWidget *)> m_answer;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_shown; // answered (or already there) and not hidden since
    QStringList m_names;
};
