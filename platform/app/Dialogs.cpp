#include "platform/app/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Dialogs {

namespace {
Handler &handler()
{
    static Handler h;
    return h;
}
int g_beeps = 0;
} // namespace

void SetHandler(Handler h) { handler() = std::move(h); }

int MessageBox(QWidget *parent, const QString &title, const QString &text, Icon icon, int buttons,
               const QHash<int, QString> &buttonTexts)
{
    if (handler())
        return handler()({parent, title, text, icon, buttons, buttonTexts});
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::None:
        break;
    }
    struct Choice {
        int flag;
        QMessageBox::StandardButton button;
    };
    const Choice choices[] = {
        {Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}};
    QMessageBox::StandardButtons set;
    for (const Choice &c : choices)
        if (buttons & c.flag)
            set |= c.button;
    box.setStandardButtons(set ? set : QMessageBox::StandardButtons(QMessageBox::Ok));
    for (const Choice &c : choices)
        if (buttonTexts.contains(c.flag) && box.button(c.button))
            box.button(c.button)->setText(buttonTexts.value(c.flag));
    const int result = box.exec();
    for (const Choice &c : choices)
        if (result == c.button)
            return c.flag;
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int BeepCount() { return g_beeps; }

} // namespace Dialogs
