/*
 * Builds a fixed table of grid styles and two style sheets, then answers lookups by name. The
 * constructor turns each table row into a numbered style and fills the sheets, which refer to
 * styles by name rather than by pointer. A slot lookup therefore goes from sheet to style name to
 * style, and gives null when a step finds nothing. Nothing changes the lists after construction,
 * so returned pointers hold as long as the repository lives.
 */
#include "platform/ui/GridStyles.h"

namespace {
struct Row {
    const char *bg;
    const char *family; // nullptr: font not set
    // Size and weight are ignored when family is nullptr.
    int points;
    bool bold;
    const char *fg; // nullptr: text colour not set
};
// cxStyle1 .. cxStyle23, in order.
const Row kRows[] = {
    {"white", "Verdana", 8, false, "black"},   {"#F1F0ED", "Verdana", 8, false, "black"},
    {"white", "Verdana", 8, false, "black"},   {"#D4D0C8", "Verdana", 8, false, "black"},
    {"grey", "Verdana", 8, false, "#D4D0C8"},  {"#3A6EA5", "Verdana", 8, false, "white"},
    {"#DEDEBC", "Verdana", 8, false, nullptr}, {"#0A246A", "Verdana", 8, false, "white"},
    {"#D4D0C8", "Verdana", 8, false, "black"}, {"white", "Verdana", 8, false, "#0A246A"},
    {"#0A246A", "Verdana", 8, false, "white"}, {"#D4D0C8", "Tahoma", 10, false, "black"},
    {"white", "Tahoma", 10, false, "black"},   {"#D4D0C8", nullptr, 0, false, "black"},
    {"white", nullptr, 0, false, "black"},     {"#D4D0C8", "Tahoma", 10, false, "black"},
    {"grey", "Tahoma", 10, false, "#D4D0C8"},  {"#3A6EA5", "Tahoma", 10, true, "white"},
    {"#D4D0C8", "Tahoma", 10, true, "black"},  {"#0A246A", "Tahoma", 10, false, "white"},
    {"#D4D0C8", "Tahoma", 10, true, "black"},  {"white", "Tahoma", 10, false, "#0A246A"},
    {"#0A246A", "Tahoma", 10, false, "white"},
};

QColor colour(const char *name)
{
    // the component library's "grey" is RGB 128,128,128
    return qstrcmp(name, "grey") == 0 ? QColor(128, 128, 128) : QColor(QString::fromLatin1(name));
}
} // namespace

TcxStyleRepository::TcxStyleRepository()
{
    int n = 0;
    for (const Row &r : kRows) {
        TcxStyle s;
        // The name comes from the row's position, counted from 1. Inserting or moving a row
        // renames the styles after it and so changes what the sheets below point to.
        s.name = QStringLiteral("cxStyle%1").arg(++n);
        s.color = colour(r.bg);
        // Left empty for cxStyle14 and cxStyle15, whose grids then keep their own font; cxStyle7
        // likewise has no text colour.
        if (r.family) {
            QFont f(QString::fromLatin1(r.family));
            f.setPointSize(r.points);
            f.setBold(r.bold);
            s.font = f;
        }
        if (r.fg)
            s.textColor = colour(r.fg);
        m_styles.append(s);
    }
    // The names are plain strings: a misspelt one still compiles and shows up only as a null from
    // StyleFor().
    TcxStyleSheet def{QStringLiteral("Default"),
                      QStringLiteral("Windows Standard"),
                      {{QStringLiteral("Content"), QStringLiteral("cxStyle1")},
                       {QStringLiteral("ContentEven"), QStringLiteral("cxStyle2")},
                       {QStringLiteral("ContentOdd"), QStringLiteral("cxStyle3")},
                       {QStringLiteral("Inactive"), QStringLiteral("cxStyle8")},
                       {QStringLiteral("Selection"), QStringLiteral("cxStyle11")},
                       {QStringLiteral("Footer"), QStringLiteral("cxStyle4")},
                       {QStringLiteral("Group"), QStringLiteral("cxStyle5")},
                       {QStringLiteral("GroupByBox"), QStringLiteral("cxStyle6")},
                       {QStringLiteral("Header"), QStringLiteral("cxStyle7")},
                       {QStringLiteral("Indicator"), QStringLiteral("cxStyle9")},
                       {QStringLiteral("Preview"), QStringLiteral("cxStyle10")}}};
    // A copy, so Default2 has the same eleven slots plus BandHeader, and later edits to it leave
    // Default unchanged.
    TcxStyleSheet def2 = def;
    def2.name = QStringLiteral("Default2");
    def2.assignments.insert(QStringLiteral("BandHeader"), QStringLiteral("cxStyle12"));
    m_sheets = {def, def2};
}

// Names are compared exactly, including case.
const TcxStyle *TcxStyleRepository::Style(const QString &name) const
{
    for (const TcxStyle &s : m_styles)
        if (s.name == name)
            return &s;
    return nullptr;
}

const TcxStyleSheet *TcxStyleRepository::Sheet(const QString &name) const
{
    for (const TcxStyleSheet &s : m_sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

const TcxStyle *TcxStyleRepository::StyleFor(const QString &sheet, const QString &slot) const
{
    const TcxStyleSheet *s = Sheet(sheet);
    // "Default" and "Selection" give cxStyle11, white on #0A246A. "BandHeader" gives null in
    // Default but cxStyle12 in Default2.
    return s && s->assignments.contains(slot) ? Style(s->assignments.value(slot)) : nullptr;
}
