#include "tests/support/Modal.h"

#include <QApplication>
#include <QEvent>

ModalAnswer::ModalAnswer(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
{
    if (QWidget *already = QApplication::activeModalWidget())
        watch(already);
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_shown.contains(modal))
            return;
        watch(modal);
        m_names.append(modal->objectName());
        // answered from a posted call, so that a modal the answer opens in turn is answered too
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
            this,
            [this, target] {
                if (target)
                    m_answer(target);
            },
            Qt::QueuedConnection);
    });
    m_timer.start();
}

ModalAnswer::~ModalAnswer()
{
    for (const QPointer<QWidget> &w : std::as_const(m_shown))
        if (w)
            w->removeEventFilter(this);
}

void ModalAnswer::watch(QWidget *modal)
{
    m_shown.append(modal);
    modal->installEventFilter(this);
}

bool ModalAnswer::eventFilter(QObject *watched, QEvent *event)
{
    // once hidden, the next showing is a new display to answer
    if (event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        m_shown.removeIf([watched](const QPointer<QWidget> &w) { return w.isNull() || w.data() == watched; });
    }
    return false;
}
