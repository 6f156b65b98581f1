#pragma once
// What every form of the library shares: modal and modeless showing with a modal result, deferred
// release, creation and show handlers, key preview, and event handlers that always run through the
// application object's guard (a failure never crosses Qt's event loop).
#include "platform/app/Application.h"
#include "platform/ui/TAlignLayout.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>

class QKeyEvent;
class QMenu;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Shows the form modally; returns its modal result (closing the window gives mrCancel).
    int ShowModal();
    // Ends the modal display with this result.
    void SetModalResult(int result) { done(result); }
    // Destroys the form once pending events have been processed.
    void Release() { deleteLater(); }

    // Runs the creation handler once the whole form is built; a failure in it goes to the
    // application's exception handling and the form stays created.
    void AfterConstruction();

    // The form sees every key before the focused control.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on);

    // Binds a click (or a menu item) to a handler run through the guard; a new binding replaces the
    // old one, as setting a component's click event does.
    template <class F> void OnClick(QAbstractButton *button, F handler)
    {
        disconnect(button, &QAbstractButton::clicked, this, nullptr);
        connect(button, &QAbstractButton::clicked, this, [button, handler] { Application->Guard(button, handler); });
    }
    template <class F> void OnClick(QAction *item, F handler)
    {
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this, [item, handler] { Application->Guard(item, handler); });
    }

    // The docking layout of the client area.
    void Align(QWidget *child, TAlign align, int size = 0) { m_layout->AddWidget(child, align, size); }
    TAlignLayout *AlignLayout() const { return m_layout; }

    // The form's context menu, popped up by a right click anywhere a control has none of its own.
    QMenu *PopupMenu = nullptr;

    void reject() override; // the window's close box: a cancel result
    void setVisible(bool visible) override;

protected:
    virtual void FormCreate(QObject *) {}
    virtual void FormShow(QObject *) {}
    // A key seen before the focused control; true swallows it.
    virtual bool FormKeyPress(QObject *, QKeyEvent *) { return false; }

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Centres the form on the screen (its stored position), within the screen's available area.
    void CenterOnScreen();

private:
    void focusActiveControl();

    TAlignLayout *m_layout;
    bool m_keyPreview = false;
    bool m_centered = false;
};
