/*
 * Widens controls to fit their text and moves the rest of a row along by the width gained.
 */
#include "platform/ui/GrowToText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>

namespace GrowToText {

int Width(const QWidget *control)
{
    if (auto *list = qobject_cast<const QComboBox *>(control)) {
        // the longest item in the box the style draws around an item
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = qMax(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        QStyleOptionComboBox box;
        box.initFrom(list);
        return list->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &box, QSize(widest, list->fontMetrics().height()), list)
            .width();
    }
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control))
        return control->sizeHint().width();
    // Other kinds report their present width, so Grow() leaves them alone.
    return control->width();
}

int Grow(QWidget *control)
{
    // Never negative, so a control is not shrunk: 80 px needing 95 grows by 15, needing 60 by 0.
    const int growth = qMax(0, Width(control) - control->width());
    if (growth > 0)
        control->resize(control->width() + growth, control->height());
    return growth;
}

int Row(const QList<QWidget *> &controls)
{
    int shift = 0;
    for (QWidget *control : controls) {
        // Moved by the growth of those before it, so the list must run left to right.
        control->move(control->x() + shift, control->y());
        shift += Grow(control);
    }
    return shift;
}

} // namespace GrowToText
