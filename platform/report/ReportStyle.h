#pragma once
// How the reports built in code style their texts: a font by family, size and weight, and a text
// element set to it in black on a transparent ground.
#include "platform/report/TppComponents.h"

#include <QFont>

namespace ReportStyle {

inline QFont Font(const char *family, int points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

template <class T> T *Text(T *element, const QFont &font, TppAlignment alignment = TppAlignment::taLeftJustified)
{
    element->Font = font;
    element->FontColor = Qt::black;
    element->Transparent = true;
    element->Alignment = alignment;
    return element;
}

} // namespace ReportStyle
