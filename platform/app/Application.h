#pragma once
// The library's application object: owns the forms the library creates, keeps the exception-handler
// hook, and runs every event handler of the library's forms through one guard, so that no exception
// crosses Qt's event loop.
#include "platform/Exceptions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

class TApplication : public QObject {
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override; // destroys the forms it still owns

    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &e)>;
    void SetOnException(ExceptionHandler handler) { m_onException = std::move(handler); }
    bool HasExceptionHandler() const { return bool(m_onException); }

    // DBSync's first step: modal forms and message boxes need a running GUI application.
    void CreateHandle();
    bool HandleAllocated() const { return m_handleCreated; }

    // Takes ownership of a form; the first one taken while there is no main form becomes it. A form
    // with a creation handler gets it run once it is fully built (see TForm::AfterConstruction).
    template <class T, class... Args> T *CreateForm(Args &&...args)
    {
        T *form = new T(std::forward<Args>(args)...);
        Own(form, true);
        if constexpr (requires { form->AfterConstruction(); })
            form->AfterConstruction();
        return form;
    }
    // Owns a form created directly (the load step's forms: they never become the main form).
    void Own(QWidget *form, bool mayBecomeMain = false);
    QWidget *MainForm() const { return m_mainForm; }
    int OwnedCount() const;

    // Runs a handler: a silent abort is swallowed, anything else goes to HandleException.
    template <class F> void Guard(QObject *sender, F &&handler)
    {
        try {
            handler();
        } catch (...) {
            HandleException(sender, std::current_exception());
        }
    }
    void HandleException(QObject *sender, std::exception_ptr error);

    // A failure of the exception handler itself ends the innermost modal loop; the code that ran that
    // loop rethrows it here.
    void RethrowPending();
    bool HasPending() const { return bool(m_pending); }

private:
    void showDefault(const QString &message);

    ExceptionHandler m_onException;
    QList<QPointer<QWidget>> m_forms;
    QPointer<QWidget> m_mainForm;
    std::exception_ptr m_pending;
    bool m_handleCreated = false;
};

// The process-wide application object of the library; exists between load and unload.
extern TApplication *Application;
