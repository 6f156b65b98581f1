#pragma once
// How the reports built in code set their page and style their texts: an A4 page, a font by family,
// size and weight, and a text element set to it in black on a transparent ground.
#include "platform/report/TppComponents.h"
#include "platform/report/TppReport.h"

#include <QFont>

namespace ReportStyle {

// A4 portrait with the same margin on every side; lengths in thousandths of a millimetre.
inline void A4Page(TppReport &report, int margin, const QString &documentName)
{
    TppPrinterSetup &page = report.PrinterSetup;
    page.PaperName = QStringLiteral("A4");
    page.PaperWidth = 210000;
    page.PaperHeight = 297000;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = margin;
    page.DocumentName = documentName;
}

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
