#include "platform/app/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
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

// A box is as wide as its title needs in the window manager's title bar, where window managers write
// it in bold beside an icon and up to three buttons; a box sized to its text alone showed
// ".:: Processo Concluído ::." cut. The box's own sizing keeps its layout's minimum width.
void keepTitleWhole(QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(box.windowTitle()) + 4 * (fm.height() + 8);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                      grid->columnCount()); // across the first row, under its contents: it only holds the width
}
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
    keepTitleWhole(box);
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
