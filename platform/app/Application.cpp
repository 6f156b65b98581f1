/*
 * Owns forms through pointers that notice deletion, and turns exceptions from handlers into a call
 * of the installed exception handler or an error box. If that handler throws too, its exception
 * waits in m_pending while the active modal window is asked to close, and RethrowPending then
 * raises it in the code that ran the loop.
 */
#include "platform/app/Application.h"

#include "platform/app/Dialogs.h"

#include <QApplication>
#include <QDialog>

TApplication *Application = nullptr;

TApplication::TApplication() { setObjectName(QStringLiteral("Application")); }

TApplication::~TApplication()
{
    // Deleting a form emits destroyed, whose slot edits m_forms, so the loop walks a copy. A form
    // that went with an earlier one reads as null there, and deleting null does nothing.
    const auto forms = m_forms;
    for (const QPointer<QWidget> &f : forms)
        delete f.data();
}

void TApplication::CreateHandle() { m_handleCreated = true; }

void TApplication::Own(QWidget *form, bool mayBecomeMain)
{
    m_forms.append(form);
    if (mayBecomeMain && !m_mainForm)
        m_mainForm = form;
    // A form may also be destroyed elsewhere, such as by its parent; its entry then leaves the
    // list.
    connect(form, &QObject::destroyed, this, [this, form] {
        m_forms.removeIf([form](const QPointer<QWidget> &p) { return p.isNull() || p.data() == form; });
    });
}

int TApplication::OwnedCount() const
{
    int n = 0;
    for (const QPointer<QWidget> &f : m_forms)
        n += !f.isNull();
    return n;
}

void TApplication::showDefault(const QString &message)
{
    Dialogs::MessageBox(QApplication::activeWindow(), tr("Erro"), message, Dialogs::Icon::Error, Dialogs::Ok);
}

void TApplication::HandleException(QObject *sender, std::exception_ptr error)
{
    try {
        // Rethrowing lets the catch clauses sort the error by type; EAbort comes first so that a
        // silent abort shows nothing.
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &e) {
        if (!m_onException) {
            showDefault(ExceptionMessage(e));
            return;
        }
        try {
            m_onException(sender, e);
        } catch (...) {
            // Kept, not thrown on, because the caller may be Qt's event loop. A later failure
            // replaces one still waiting.
            m_pending = std::current_exception();
            // queued: a modal loop that has not started yet (the failure came while its window was
            // being shown) still sees the request once it runs
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
                else
                    QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
            }
        }
    } catch (...) {
        if (m_onException)
            return; // not of the exception family: nothing to show
        showDefault(tr("Unknown error"));
    }
}

void TApplication::RethrowPending()
{
    if (m_pending) {
        std::exception_ptr p = m_pending;
        // Cleared before the throw, so a failure is raised once.
        m_pending = nullptr;
        std::rethrow_exception(p);
    }
}
