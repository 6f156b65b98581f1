// The printed list of accounting inconsistencies: A4 portrait, a header with the company and period
// lines and the column titles, one detail band a row (the description whole, over as many lines as
// it needs), and a footer with the date of printing and the page number. Lengths in µm.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "library/SystemBrand.h"

#include "platform/report/TppReport.h"

namespace {

// The last column title uses this as its right edge too, so a new value changes that title's width
// as well as the rules.
constexpr int kWidth = 202142; // the rules run across the printable width

QFont arial(int points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A line of text is as high as its font: 0.3528 mm a point, with a little leading.
int textHeight(const QFont &f) { return f.pointSize() * 441; }

// Places a transparent text element of type T, its height derived from the font: 8 points give 8 *
// 441 = 3528 µm. The pointer comes back typed, so the caller can go on to set what only that type
// has, such as Caption, DataField, Stretch or VarType.
template <class T> T *addText(TppBand &band, const QString &name, int left, int top, int width, const QFont &font,
                              TppAlignment alignment = TppAlignment::taLeftJustified)
{
    T *element = band.Add<T>(name, left, top, width, textHeight(font));
    element->Font = font;
    element->Transparent = true;
    element->Alignment = alignment;
    return element;
}

TppLabel *label(TppBand &band, const QString &name, int left, int top, int width, const QFont &font,
                const QString &caption, TppAlignment alignment = TppAlignment::taLeftJustified)
{
    TppLabel *l = addText<TppLabel>(band, name, left, top, width, font, alignment);
    l->Caption = caption;
    return l;
}

// Data fields sit at the top of their band in 8 points, so each is 3528 µm high and fits the 3704
// µm of the detail band.
TppDBText *field(TppBand &band, const QString &name, int left, int width, const QString &dataField,
                 TppAlignment alignment = TppAlignment::taLeftJustified)
{
    TppDBText *t = addText<TppDBText>(band, name, left, 0, width, arial(8), alignment);
    t->DataField = dataField;
    return t;
}

// The 265 µm height matches the weight: 0.75 of a point at 352.8 µm a point is about 265 µm.
void rule(TppBand &band, const QString &name, int left, int top)
{
    band.Add<TppLine>(name, left, top, kWidth, 265)->Weight = 0.75;
}

} // namespace

// Relatorio must exist before this runs, as it is dereferenced at once. Besides filling the bands,
// it sets pplbEmpresa and pplbPeriodo, which are not usable earlier.
void TF_ProcessarContabilizacaoInconsistencia::buildReport()
{
    TppReport &r = *Relatorio;
    r.PrinterSetup.PaperName = QStringLiteral("A4");
    r.PrinterSetup.PaperWidth = 210079;
    r.PrinterSetup.PaperHeight = 296863;
    r.PrinterSetup.MarginTop = 6350;
    r.PrinterSetup.MarginBottom = 19050;
    r.PrinterSetup.MarginLeft = 6350;
    r.PrinterSetup.MarginRight = 6350;
    r.PrinterSetup.DocumentName = QStringLiteral("Relatorio");

    TppBand &header = r.HeaderBand;
    // The lowest element is ppLine3, which ends at 37306 + 265 = 37571, just inside this height.
    header.Height = 38100;
    label(header, QStringLiteral("ppLabel1"), 99748, 11377, 97102, arial(14, true),
          QStringLiteral("Relação Inconsistências Contabilização"), TppAlignment::taRightJustified);
    rule(header, QStringLiteral("ppLine1"), 265, 18256);
    const QFont italic = arial(9, false, true);
    label(header, QStringLiteral("ppLabel2"), 794, 20638, 14023, italic, QStringLiteral("Empresa:"));
    // This label and pplbPeriodo are kept in members so that their text can be changed after the
    // layout is built; the dash stands until then.
    pplbEmpresa = label(header, QStringLiteral("pplbEmpresa"), 15610, 20638, 113242, italic, QStringLiteral("-"));
    label(header, QStringLiteral("ppLabel3"), 2117, 25400, 12700, italic, QStringLiteral("Período:"));
    pplbPeriodo = label(header, QStringLiteral("pplbPeriodo"), 15610, 25400, 67733, italic, QStringLiteral("-"));
    rule(header, QStringLiteral("ppLine2"), 0, 32808);
    // column titles at their left edges, each as wide as the gap to the next
    const QList<QPair<int, QString>> titles{
        {794, QStringLiteral("Empresa")},     {13229, QStringLiteral("Data")},
        {40217, QStringLiteral("Chave")},     {49477, QStringLiteral("Espécie")},
        {86519, QStringLiteral("Documento")}, {107950, QStringLiteral("Descrição")}};
    for (int i = 0; i < titles.size(); ++i) {
        // The last title has no neighbour, so it runs to kWidth. The first is 13229 - 794 = 12435
        // µm wide, the last 202142 - 107950 = 94192 µm.
        const int right = i + 1 < titles.size() ? titles[i + 1].first : kWidth;
        // The six titles take the names ppLabel4 to ppLabel9, between the three header labels
        // above and ppLabel10 in the footer. A seventh title would collide with that footer name.
        label(header, QStringLiteral("ppLabel%1").arg(4 + i), titles[i].first, 33338, right - titles[i].first, arial(8),
              titles[i].second);
    }
    rule(header, QStringLiteral("ppLine3"), 0, 37306);

    TppBand &detail = r.DetailBand;
    detail.Height = 3704;
    field(detail, QStringLiteral("ppDBText1"), 529, 11113, QStringLiteral("CODIGO_EMPRESA"),
          TppAlignment::taRightJustified);
    field(detail, QStringLiteral("ppDBText2"), 13229, 16933, QStringLiteral("DATA"));
    // Right-aligned, the key ends at 30956 + 17463 = 48419, short of the next field at 49213. Its
    // box starts well to the left of its title at 40217, to leave room for long values.
    field(detail, QStringLiteral("ppDBText3"), 30956, 17463, QStringLiteral("CHAVE"), TppAlignment::taRightJustified);
    field(detail, QStringLiteral("ppDBText4"), 49213, 35983, QStringLiteral("ESPECIE"));
    field(detail, QStringLiteral("ppDBText5"), 86519, 20638, QStringLiteral("DOCUMENTO"));
    // the whole description, not the grid's 250-character cut
    auto *descricao = addText<TppDBMemo>(detail, QStringLiteral("ppDBMemo1"), 107950, 0, 85461, arial(8));
    descricao->DataField = QStringLiteral("DESCRICAO_ERRO");
    // Without stretching, the memo would keep the 3528 µm height of a single line and cut longer
    // descriptions.
    descricao->Stretch = true;

    TppBand &footer = r.FooterBand;
    // Text starts at 529 and a 9 point line is 3969 µm high, so it ends at 4498, within the band.
    footer.Height = 5027;
    rule(footer, QStringLiteral("ppLine4"), 0, 0);
    const QFont small = arial(9);
    label(footer, QStringLiteral("ppLabel10"), 0, 529, 52652, small, SystemBrand());
    label(footer, QStringLiteral("ppLabel11"), 138377, 529, 14023, small, QStringLiteral("Emissão:"));
    addText<TppSystemVariable>(footer, QStringLiteral("ppSystemVariable1"), 153723, 529, 16404, small)->VarType =
        TppVarType::vtPrintDate;
    label(footer, QStringLiteral("ppLabel12"), 178859, 529, 7408, small, QStringLiteral("Pag.:"));
    // The box ends at 194998 + 1852 = 196850, the same right edge as the report title (99748 +
    // 97102), so keep the two in step.
    addText<TppSystemVariable>(footer, QStringLiteral("ppSystemVariable2"), 194998, 529, 1852, small,
                               TppAlignment::taRightJustified)
        ->VarType = TppVarType::vtPageNo;
}
