// The PDF device, read back by independent tools: the paper's exact size, fonts embedded as subsets
// and the bars as a Type 3 font written once that copies as no text, each picture once a file and
// once in a page's resources, bookmarks from an outline, codes that scan with their bar widths, and
// the PDF page equal to the same page painted by QPainter.
// It links the report engine alone: the engine builds and runs without widgets, and its file outputs
// are there by name while the widget clients' ("Screen", "Printer") are not.
#include "platform/Exceptions.h"
#include "platform/TextCatalogue.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSource.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/PageCompare.h"
#include "tests/support/ReportFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(OutlineEntry)

namespace {
constexpr int CompareDpi = 300;

// A picture with four coloured quarters, loaded afresh for every page (as handlers do).
// Pages made by hand, each with a font the pages before it did not use (the run's font table grows
// while earlier pages are being drawn), failing at page failAt when it is set; with a size, every
// page's text in that size.
class GrowingSource : public PageSource {
public:
    explicit GrowingSource(int pages, int failAt = 0, double size = 0) : m_pages(pages), m_failAt(failAt), m_size(size)
    {
    }
    std::shared_ptr<const Page> PageAt(int n) override
    {
        if (n == m_failAt)
            throw Exception(QStringLiteral("Falha ao montar a página %1").arg(n));
        auto page = std::make_shared<Page>();
        page->number = n;
        PageItem item;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(m_size > 0 ? m_size : 8 + n);
        item.font = m_fonts.Index(font);
        item.box = QRect(20000, 20000 + 3000 * n, 150000, 12000);
        item.text = QStringLiteral("Página %1").arg(n);
        page->items.append(item);
        return page;
    }
    bool HasPage(int n) override { return n <= m_pages; }
    int KnownPages() const override { return m_pages; }
    bool Complete() const override { return true; }
    int PageCount() override { return m_pages; }
    const FontTable &Fonts() const override { return m_fonts; }
    QSize PageSize() const override { return {210000, 297000}; }

private:
    int m_pages;
    int m_failAt;
    double m_size;
    FontTable m_fonts;
};

QImage quarters()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 10, Qt::red);
    p.fillRect(20, 0, 20, 10, Qt::blue);
    p.fillRect(0, 10, 20, 10, Qt::darkGreen);
    p.fillRect(20, 10, 20, 10, Qt::black);
    return image;
}

// A page of every element kind: labels aligned three ways, a clipped one, one on a coloured ground,
// data text and a memo, lines on all four sides, a picture, bar codes with and without their text,
// a code Code 39 cannot carry, the page number.
struct EveryKind {
    EveryKind()
        : data({}), query(data.Query(QStringLiteral("SELECT 'Descrição do item' AS DESCRICAO, 'xF5123' AS COD_BARRA, "
                                                    "'primeira linha\nsegunda linha' AS OBS, 'x#1' AS RUIM")))
    {
        pipeline.DataSource = data.Source();
        report.DataPipeline = &pipeline;
        TppBand &h = report.HeaderBand;
        h.Height = 60000;
        auto label = [&](int left, int top, int width, const QString &caption, TppAlignment align, const QFont &font) {
            auto *l = h.Add<TppLabel>(QStringLiteral("label"), left, top, width, 6000);
            l->Caption = caption;
            l->Alignment = align;
            l->Font = font;
            l->Transparent = true;
            return l;
        };
        label(0, 0, 90000, QStringLiteral("À esquerda, Arial 12"), TppAlignment::taLeftJustified,
              QFont(QStringLiteral("Arial"), 12));
        label(100000, 0, 90000, QStringLiteral("À direita, negrito"), TppAlignment::taRightJustified,
              QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        label(0, 8000, 190000, QStringLiteral("Centralizado em Courier New"), TppAlignment::taCentered,
              QFont(QStringLiteral("Courier New"), 10));
        label(0, 16000, 20000, QStringLiteral("Um texto largo demais para a caixa"), TppAlignment::taLeftJustified,
              QFont(QStringLiteral("Arial"), 10));
        auto *ground = label(30000, 16000, 60000, QStringLiteral("Fundo amarelo"), TppAlignment::taCentered,
                             QFont(QStringLiteral("Verdana"), 9));
        ground->Transparent = false;
        ground->Color = Qt::yellow;
        ground->FontColor = Qt::darkBlue;
        for (auto position :
             {TppLinePosition::lpTop, TppLinePosition::lpBottom, TppLinePosition::lpLeft, TppLinePosition::lpRight}) {
            auto *line = h.Add<TppLine>(QStringLiteral("line"), 100000, 16000, 90000, 20000);
            line->Position = position;
            line->Weight = 1.5;
            line->Color = position == TppLinePosition::lpTop ? QColor(Qt::red) : QColor(Qt::black);
        }
        picture = h.Add<TppImage>(QStringLiteral("picture"), 0, 26000, 40000, 20000);
        picture->Stretch = true;
        picture->MaintainAspectRatio = false;
        h.BeforePrint = [this] { picture->Picture = quarters(); };

        TppBand &d = report.DetailBand;
        d.Height = 50000;
        auto *text = d.Add<TppDBText>(QStringLiteral("text"), 0, 0, 90000, 5000);
        text->DataField = QStringLiteral("DESCRICAO");
        auto *memo = d.Add<TppDBMemo>(QStringLiteral("memo"), 100000, 0, 90000, 5000);
        memo->DataField = QStringLiteral("OBS");
        auto *code = d.Add<TppDBBarCode>(QStringLiteral("code"), 0, 12000, 60000, 15610);
        code->DataField = QStringLiteral("COD_BARRA");
        auto *bare = d.Add<TppDBBarCode>(QStringLiteral("bare"), 70000, 12000, 60000, 12000);
        bare->DataField = QStringLiteral("COD_BARRA");
        bare->PrintHumanReadable = false;
        bare->WideBarRatio = 2;
        auto *bad = d.Add<TppDBBarCode>(QStringLiteral("bad"), 140000, 12000, 50000, 15610);
        bad->DataField = QStringLiteral("RUIM");

        report.FooterBand.Height = 8000;
        auto *page = report.FooterBand.Add<TppSystemVariable>(QStringLiteral("page"), 150000, 2000, 40000, 5000);
        page->VarType = TppVarType::vtPageNo;
        page->Alignment = TppAlignment::taRightJustified;
    }
    MemoryData data;
    TQuery *query;
    TppBDEPipeline pipeline;
    TppReport report;
    TppImage *picture = nullptr;
};

// The file with its streams uncompressed and no object streams: objects readable as text.
QString uncompressed(const QString &pdf, QTemporaryDir &dir)
{
    const QString qdf = dir.filePath(QStringLiteral("qdf.pdf"));
    PdfTools::Output(QStringLiteral("qpdf"),
                     {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, qdf});
    QFile f(qdf);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("qpdf wrote nothing");
    return QString::fromLatin1(f.readAll());
}

QString writeSheet(int codes, QTemporaryDir &dir)
{
    CodeSheet::Sheet sheet(codes);
    sheet.report.DeviceType = QStringLiteral("PDFFile");
    sheet.report.TextFileName = dir.filePath(QStringLiteral("sheet.pdf"));
    sheet.report.Print();
    return sheet.report.TextFileName;
}

// Dark and light runs, in pixels, along the middle of the first code of a 300-dpi page.
QList<int> runsAcrossFirstCode(const QImage &page)
{
    const double px = 300 / 25.4;
    const int y = qRound((6.35 + CodeSheet::HeaderHeight / 1000.0 + CodeSheet::CodeTop / 1000.0 + 5) * px);
    const int from = qRound((6.35 + CodeSheet::CodeLeft / 1000.0 - 2) * px);
    const int to = qRound((6.35 + CodeSheet::ColumnWidth / 1000.0) * px);
    QList<int> runs;
    bool dark = false;
    int length = 0;
    for (int x = from; x < to; ++x) {
        const bool d = qGray(page.pixel(x, y)) < 128;
        if (d == dark) {
            ++length;
            continue;
        }
        if (length > 0 && !(runs.isEmpty() && !dark))
            runs.append(length);
        dark = d;
        length = 1;
    }
    return runs; // ends with the last bar
}
} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT
private slots:
    void exactPaperSize();
    void fontsAreEmbeddedSubsets();
    void barPatternsWrittenOnce();
    void pictureWrittenOnce();
    void picturePlacedTwiceNamedOnce();
    void barsCopyAsNoText();
    void outlineBookmarks_data();
    void outlineBookmarks();
    void sampledPagesScanWithTheirWidths();
    void printedEqualsPreviewed_data();
    void printedEqualsPreviewed();
    void comparisonSeesAMovedElement();
    void errorsBelongToTheRun();
    void writeFailure();
    void pagesKeepTheirOrderAndFonts();
    void layoutFailureMidwayRaises();
    void unusableFontRaises_data();
    void unusableFontRaises();
    void outputsByName_data();
    void outputsByName();
    void installedOutputTakesAndLeavesItsName();
};

// 210 x 297 mm, not rounded to whole points.
void TestReportPdf::exactPaperSize()
{
    QTemporaryDir dir;
    const QString info = PdfTools::Output(QStringLiteral("pdfinfo"), {writeSheet(30, dir)});
    const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    QVERIFY2(m.hasMatch(), qPrintable(info));
    QCOMPARE(qRound(m.captured(1).toDouble() * 25.4 / 72 * 100), 21000);
    QCOMPARE(qRound(m.captured(2).toDouble() * 25.4 / 72 * 100), 29700);
}

void TestReportPdf::fontsAreEmbeddedSubsets()
{
    QTemporaryDir dir;
    EveryKind page;
    page.report.DeviceType = QStringLiteral("PDFFile");
    page.report.TextFileName = dir.filePath(QStringLiteral("kinds.pdf"));
    QVERIFY_THROWS_EXCEPTION(Exception, page.report.Print()); // the bad code, once the file is complete
    const QStringList lines =
        PdfTools::Output(QStringLiteral("pdffonts"), {page.report.TextFileName}).split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QStringList types;
    QStringList files; // the font names without their subset tags
    for (const QString &line : lines.mid(2)) {
        // name, type words, encoding, then emb sub uni object generation
        const QStringList f = line.simplified().split(' ');
        QVERIFY2(f.size() >= 7, qPrintable(line));
        const QString type = line.mid(37, 17).trimmed();
        QCOMPARE(f.at(f.size() - 5), QString("yes")); // embedded
        if (type != QLatin1String("Type 3"))          // a Type 3 font is its own procedures, nothing to subset
            QCOMPARE(f.at(f.size() - 4), QString("yes"));
        types << type;
        if (type != QLatin1String("Type 3"))
            files << f.at(0).section('+', 1);
    }
    // one subset of each font file, whatever the sizes it is used at (Arial 12 and Arial 10 here)
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), files.size());
    QVERIFY2(types.contains("Type 3"), qPrintable(lines.join('\n'))); // the bars
    QVERIFY2(types.filter("TrueType").size() >= 3,
             qPrintable(lines.join('\n'))); // Arial, Arial bold, Courier New, Verdana
}

// A page of 30 codes: its content draws no bar of its own; the bar font defines each symbol once.
void TestReportPdf::barPatternsWrittenOnce()
{
    QTemporaryDir dir;
    const QString text = uncompressed(writeSheet(60, dir), dir);
    // qpdf's QDF form labels every page's content stream
    const auto contents =
        QRegularExpression(
            QStringLiteral(
                R"(%% Contents for page \d+\n%% Original object ID: [^\n]*\n\d+ 0 obj\n<<[^>]*>>\nstream\n(.*?)endstream)"),
            QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(text);
    int pages = 0;
    for (auto it = contents; it.hasNext();) {
        const QString content = it.next().captured(1);
        ++pages;
        const qsizetype rectangles = content.count(QRegularExpression(QStringLiteral(R"(\bre\b)")));
        QVERIFY2(rectangles < 10, qPrintable(QString::number(rectangles))); // the rule, not 30 x 50 bars
    }
    QCOMPARE(pages, 2);
    // one Type 3 font whose procedures are the symbols used: '*', 'X', 'F' and the digits
    QCOMPARE(text.count(QStringLiteral("/Subtype /Type3")), 1);
    QString procs = QRegularExpression(QStringLiteral(R"(/CharProcs\s*(<<.*?>>|\d+ 0 R))"),
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(text)
                        .captured(1);
    if (procs.endsWith(QLatin1String(" R"))) // a dictionary of its own
        procs = QRegularExpression(QStringLiteral(R"(\n%1 obj\n(<<.*?>>))").arg(procs.chopped(2)),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(text)
                    .captured(1);
    QVERIFY2(!procs.isEmpty(), "no character procedures");
    QCOMPARE(procs.count(QLatin1Char('/')), 3 + 10);
}

// The header's picture, loaded afresh for each of three pages, is one image in the file.
void TestReportPdf::pictureWrittenOnce()
{
    QTemporaryDir dir;
    CodeSheet::Sheet sheet(75);
    auto *logo = sheet.report.HeaderBand.Add<TppImage>(QStringLiteral("logo"), 0, 0, 40000, 15000);
    logo->Stretch = true;
    sheet.report.HeaderBand.BeforePrint = [logo] { logo->Picture = quarters(); };
    sheet.report.DeviceType = QStringLiteral("PDFFile");
    sheet.report.TextFileName = dir.filePath(QStringLiteral("logo.pdf"));
    sheet.report.Print();
    QCOMPARE(PdfTools::PageCount(sheet.report.TextFileName), 3);
    QCOMPARE(uncompressed(sheet.report.TextFileName, dir).count(QStringLiteral("/Subtype /Image")), 1);
}

// A picture placed twice on a page is named once in the page's resources (a second name would be a
// duplicated key, which qpdf reports), written once in the file, and drawn at both places as
// QPainter draws them.
void TestReportPdf::picturePlacedTwiceNamedOnce()
{
    QTemporaryDir dir;
    SamplePages pages; // page 1 places its picture twice; page 2 places it and another one
    const QString file = dir.filePath(QStringLiteral("twice.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        PdfDevice::Write(pages, out, {});
    }
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    QVERIFY(qpdf.waitForFinished(60000));
    const QString checked = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    QVERIFY2(qpdf.exitCode() == 0 && !checked.contains(QLatin1String("WARNING")), qPrintable(checked));
    QCOMPARE(uncompressed(file, dir).count(QStringLiteral("/Subtype /Image")), 2);
    const QStringList printed = PdfTools::Rasterize(file, CompareDpi, dir.filePath(QStringLiteral("page")));
    QCOMPARE(printed.size(), 3);
    const PageCompare::Difference d =
        PageCompare::Compare(QImage(printed.first()), ReportDevices::RenderPage(pages, 1, CompareDpi), CompareDpi);
    const QString detail = QStringLiteral("worst cell %1 at %2, mean %3").arg(d.worstCell).arg(d.worstAt).arg(d.mean);
    QVERIFY2(d.worstCell < 0.2 && d.mean < 0.01, qPrintable(detail));
}

// Bars are no text: the text a reader copies from a page is its labels and each code's
// human-readable line, without a replacement character for every bar glyph.
void TestReportPdf::barsCopyAsNoText()
{
    QTemporaryDir dir;
    SamplePages pages;
    const QString file = dir.filePath(QStringLiteral("codes.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        PdfDevice::Write(pages, out, {});
    }
    const QString text = PdfTools::Output(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY2(!text.contains(QChar(0xfffd)), qPrintable(text));
    QCOMPARE(text.simplified(), QStringLiteral("Gabarito Classificação Final Macho XF51 Fêmea – ñ € XSAVE Página 3"));
}

void TestReportPdf::outlineBookmarks_data()
{
    QTest::addColumn<ReportOutline>("outline");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");
    const ReportOutline twoLevels = {{QStringLiteral("GÊNERO"), 0, 1},   {QStringLiteral("Página 1"), 1, 1},
                                     {QStringLiteral("Página 2"), 1, 2}, {QStringLiteral("IDADE (meses)"), 0, 3},
                                     {QStringLiteral("Página 3"), 1, 3}, {QStringLiteral("Página 4"), 1, 4}};
    QTest::newRow("a node per group, under it a node per page")
        << twoLevels << 1 << 0 << QStringList{"0 GÊNERO -> 1",        "1 Página 1 -> 1", "1 Página 2 -> 2",
                                              "0 IDADE (meses) -> 3", "1 Página 3 -> 3", "1 Página 4 -> 4"};
    QTest::newRow("nested groups") << ReportOutline{{"A", 0, 1},        {"A1", 1, 1}, {"Página 1", 2, 1}, {"A2", 1, 2},
                                                    {"Página 2", 2, 2}, {"B", 0, 3},  {"Página 3", 1, 3}}
                                   << 1 << 0
                                   << QStringList{"0 A -> 1",        "1 A1 -> 1", "2 Página 1 -> 1", "1 A2 -> 2",
                                                  "2 Página 2 -> 2", "0 B -> 3",  "1 Página 3 -> 3"};
    // a page range: entries outside it go, pages count from the file's first page, and an entry whose
    // group started before the range goes to the top
    QTest::newRow("pages 2 to 3") << twoLevels << 2 << 3
                                  << QStringList{"0 Página 2 -> 1", "0 IDADE (meses) -> 2", "1 Página 3 -> 2"};
}

// Bookmarks from an outline, each going to its page.
void TestReportPdf::outlineBookmarks()
{
    QFETCH(ReportOutline, outline);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    CodeSheet::Sheet sheet(100); // four pages
    auto run = sheet.report.Generate();
    const QString file = dir.filePath(QStringLiteral("outline.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    PdfDevice::Write(*run, out, {QStringLiteral("Folha"), QStringLiteral("teste"), outline}, from, to);
    out.close();
    QCOMPARE(PdfTools::Bookmarks(file), expected);
}

// A 100-page sheet: every code of the first, a middle and the last page scans at 300 dpi, and the
// bars keep their widths: narrow 0.254 mm (3 px), wide 0.762 mm (9 px), the blank between characters
// 0.508 mm (6 px).
void TestReportPdf::sampledPagesScanWithTheirWidths()
{
    QTemporaryDir dir;
    const QString pdf = writeSheet(3000, dir);
    QCOMPARE(PdfTools::PageCount(pdf), 100);
    for (int page : {1, 50, 100}) {
        const QString prefix = dir.filePath(QStringLiteral("p%1").arg(page));
        PdfTools::Output(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"),
                          QString::number(page), QStringLiteral("-l"), QString::number(page),
                          QStringLiteral("-singlefile"), pdf, prefix});
        QStringList scanned = PdfTools::ScanCode39(prefix + QStringLiteral(".png"));
        QStringList expected;
        for (int n = (page - 1) * 30 + 1; n <= page * 30; ++n)
            expected << QStringLiteral("XF5%1").arg(n);
        scanned.sort();
        expected.sort();
        QCOMPARE(scanned, expected);
        const QList<int> runs = runsAcrossFirstCode(QImage(prefix + QStringLiteral(".png")));
        const QString code = QStringLiteral("*XF5%1*").arg((page - 1) * 30 + 1);
        QCOMPARE(runs.size(), code.size() * 10 - 1); // five bars, four spaces and a blank a character
        for (int i = 0; i < runs.size(); ++i) {
            const bool blank = i % 10 == 9;
            const int r = runs[i];
            QVERIFY2(blank ? qAbs(r - 6) <= 1 : (qAbs(r - 3) <= 1 || qAbs(r - 9) <= 1),
                     qPrintable(QStringLiteral("run %1 of page %2: %3 px").arg(i).arg(page).arg(r)));
        }
    }
}

void TestReportPdf::printedEqualsPreviewed_data()
{
    QTest::addColumn<bool>("everyKind");
    QTest::newRow("every element kind") << true;
    QTest::newRow("code sheet") << false;
}

// The PDF page rasterised by poppler against the same run's page painted by QPainter.
void TestReportPdf::printedEqualsPreviewed()
{
    QFETCH(bool, everyKind);
    QTemporaryDir dir;
    EveryKind kinds;
    CodeSheet::Sheet sheet(30);
    TppReport &report = everyKind ? kinds.report : sheet.report;
    auto run = report.Generate();
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        PdfDevice::Write(*run, out, {});
    }
    const QStringList pages = PdfTools::Rasterize(file, CompareDpi, dir.filePath(QStringLiteral("pdf")));
    QCOMPARE(pages.size(), 1);
    const QImage printed(pages.first());
    const QImage previewed = ReportDevices::RenderPage(*run, 1, CompareDpi);
    // poppler rounds the page's 1240.2 pixels up, QPainter's image to the nearest
    QVERIFY(qAbs(printed.width() - previewed.width()) <= 1 && qAbs(printed.height() - previewed.height()) <= 1);
    const PageCompare::Difference d = PageCompare::Compare(printed, previewed, CompareDpi);
    const QString detail = QStringLiteral("worst cell %1 at %2, mean %3").arg(d.worstCell).arg(d.worstAt).arg(d.mean);
    QVERIFY2(d.worstCell < 0.2, qPrintable(detail));
    QVERIFY2(d.mean < 0.01, qPrintable(detail)); // bar edges rounded to the raster's pixels by QPainter
}

// The comparison is not blind: the same page with one text moved by a millimetre fails it.
void TestReportPdf::comparisonSeesAMovedElement()
{
    EveryKind kinds;
    auto run = kinds.report.Generate();
    const QImage original = ReportDevices::RenderPage(*run, 1, CompareDpi);
    Page moved = *run->PageAt(1);
    for (PageItem &item : moved.items)
        if (item.kind == PageItem::Kind::Text && item.text == QStringLiteral("Descrição do item"))
            item.box.translate(1000, 0);
    QImage image(original.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PagePainter::Paint(painter, moved, run->Fonts(), CompareDpi / 25400.0);
    }
    const PageCompare::Difference d = PageCompare::Compare(original, image, CompareDpi);
    QVERIFY(d.worstCell >= 0.2);
}

// Each run has its own errors, raised once: laying a page out again does not raise them again, and
// a second run reports them afresh.
void TestReportPdf::errorsBelongToTheRun()
{
    EveryKind kinds;
    auto first = kinds.report.Generate();
    first->PageAt(1);
    QCOMPARE(first->Errors().size(), 1);
    QVERIFY(first->Errors().first().contains("x#1"));
    QVERIFY_THROWS_EXCEPTION(Exception, first->RaiseNewErrors());
    first->RaiseNewErrors(); // nothing new
    auto second = kinds.report.Generate();
    QVERIFY(second->Errors().isEmpty());
    second->PageAt(1);
    QCOMPARE(second->Errors(), first->Errors());
    QCOMPARE(first->Errors().size(), 1);
}

// A stream that refuses to be written: an error naming the failure, not a silent short file.
void TestReportPdf::writeFailure()
{
    CodeSheet::Sheet sheet(30);
    auto run = sheet.report.Generate();
    QBuffer closed; // never opened: every write fails
    QVERIFY_THROWS_EXCEPTION(Exception, PdfDevice::Write(*run, closed, {}));
}

// Pages are laid out while earlier ones are being written: every page lands in its place, with the
// font it was laid out with, though the font table grew meanwhile.
void TestReportPdf::pagesKeepTheirOrderAndFonts()
{
    const int pages = 24;
    GrowingSource source(pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("growing.pdf");
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    PdfDevice::Write(source, file, {});
    file.close();
    QCOMPARE(PdfTools::PageCount(pdf), pages);
    QMap<int, QString> text;
    QMap<int, double> height; // of the page's words, mm
    for (const PdfTools::Word &w : PdfTools::Words(pdf)) {
        text[w.page] += (text[w.page].isEmpty() ? "" : " ") + w.text;
        height[w.page] = w.box.height();
    }
    for (int n = 1; n <= pages; ++n) {
        QCOMPARE(text.value(n), QStringLiteral("Página %1").arg(n));
        // each page's font is a point larger than the page before's
        if (n > 1)
            QVERIFY2(height.value(n) > height.value(n - 1), qPrintable(QStringLiteral("page %1").arg(n)));
    }
}

// A page that cannot be laid out stops the file with that page's error (the drawing side, waiting
// for pages, is released), whether it is the first page or one in the middle.
void TestReportPdf::layoutFailureMidwayRaises()
{
    for (int failAt : {1, 2, 9}) {
        GrowingSource source(12, failAt);
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        try {
            PdfDevice::Write(source, out, {});
            QFAIL("a file was written past a page that failed");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Falha ao montar a página %1").arg(failAt));
        }
    }
}

// A font no font file can be loaded for (here a text a quarter of a point high) stops the file with an
// error naming it, never a crash. The error is raised on the drawing thread, in the session's
// language: with no catalogue installed (the engine alone) in the words of the code.
void TestReportPdf::unusableFontRaises_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no catalogue")
        << 0 << "The PDF cannot use the font Liberation Sans at 0.25 pt: no font can be loaded for it";
    QTest::newRow("Portuguese") << 1
                                << "O PDF não pode usar a fonte Liberation Sans em 0.25 pt: nenhuma fonte pode ser "
                                   "carregada para ela";
    QTest::newRow("Spanish") << 2
                             << "El PDF no puede usar la fuente Liberation Sans en 0.25 pt: no se puede cargar ninguna "
                                "fuente para ella";
    QTest::newRow("English") << 3
                             << "The PDF cannot use the font Liberation Sans at 0.25 pt: no font can be loaded for it";
}

void TestReportPdf::unusableFontRaises()
{
    QFETCH(int, language);
    QFETCH(QString, expected);
    TextCatalogue catalogue;
    if (language)
        catalogue.Install(language);
    GrowingSource source(3, 0, 0.25);
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    try {
        PdfDevice::Write(source, out, {});
        QFAIL("a file was written with a font that cannot be loaded");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), expected);
    }
}

void TestReportPdf::outputsByName_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("target");   // the report's TextFileName
    QTest::addColumn<QString>("file");     // the first file the output writes
    QTest::addColumn<QByteArray>("start"); // its first bytes; empty: the device is unknown here
    QTest::newRow("PDFFile") << "PDFFile"
                             << "sheet.pdf"
                             << "sheet.pdf" << QByteArray("%PDF-");
    QTest::newRow("PNGFile") << "PNGFile"
                             << "sheet.png"
                             << "sheet-1.png" << QByteArray("\x89PNG");
    QTest::newRow("ArchiveFile") << "ArchiveFile"
                                 << "sheet.raf"
                                 << "sheet.raf" << QByteArray("\x89RAF");
    QTest::newRow("Screen: a widget client") << "Screen"
                                             << "sheet.pdf" << QString() << QByteArray();
    QTest::newRow("Printer: a widget client") << "Printer"
                                              << "sheet.pdf" << QString() << QByteArray();
    QTest::newRow("no such device") << "Fax"
                                    << "sheet.pdf" << QString() << QByteArray();
}

// The report finds its output by name among those installed: the engine's own files are, the widget
// clients are not linked here, and an unknown name is refused, naming it.
void TestReportPdf::outputsByName()
{
    QFETCH(QString, device);
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    CodeSheet::Sheet sheet(3);
    sheet.report.DeviceType = device;
    sheet.report.TextFileName = dir.filePath(target);
    if (start.isEmpty()) {
        try {
            sheet.report.Print();
            QFAIL("a report printed to an unknown device");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), "Unknown report device: " + device);
        }
        QVERIFY(QDir(dir.path()).isEmpty());
        return;
    }
    sheet.report.Print();
    QFile written(dir.filePath(file));
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(QDir(dir.path()).entryList().join(", ")));
    QCOMPARE(written.read(start.size()), start);
}

// An output installed under a name is what Print uses for it, the engine's own included; it returns
// the one it replaces, and an empty one makes the name unknown again.
void TestReportPdf::installedOutputTakesAndLeavesItsName()
{
    CodeSheet::Sheet sheet(3);
    QStringList printed;
    const TppOutput counter = [&](TppReport &report) { printed << report.DeviceType; };
    const TppOutput pdf = TppReport::InstallOutput(QStringLiteral("PDFFile"), counter);
    QVERIFY(pdf);
    QVERIFY(!TppReport::InstallOutput(QStringLiteral("Teste"), counter));
    for (const QString device : {"PDFFile", "Teste"}) {
        sheet.report.DeviceType = device;
        sheet.report.Print();
    }
    QCOMPARE(printed, QStringList({"PDFFile", "Teste"}));
    QVERIFY(TppReport::InstallOutput(QStringLiteral("Teste"), {}));
    QVERIFY_THROWS_EXCEPTION(Exception, sheet.report.Print());
    TppReport::InstallOutput(QStringLiteral("PDFFile"), pdf);
    QTemporaryDir dir;
    QVERIFY(QFileInfo(writeSheet(3, dir)).size() > 0);
    QCOMPARE(printed.size(), 2);
}

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
