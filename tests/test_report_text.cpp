// One-line texts of a band: an auto-size text wider than its box grows away from its aligned edge up
// to a space before its neighbour's ink (the rule on plain rectangles, then in report runs), or prints
// smaller when even that is too narrow, down to 3.5 pt, and is cut there, an ellipsis marking the cut;
// the print time in the locale's short format with seconds.
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/TextFit.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/TppReport.h"

#include <QTest>

namespace {
const QString Wide = QStringLiteral("CLASSIFICADOR DA CÂMARA"); // about 42 mm in Arial 9

// The text items of a run's first page.
QList<PageItem> texts(PageGenerator &run)
{
    QList<PageItem> out;
    for (const PageItem &item : run.PageAt(1)->items)
        if (item.kind == PageItem::Kind::Text)
            out.append(item);
    return out;
}
} // namespace

using Neighbours = std::vector<TextFit::Neighbour>;
Q_DECLARE_METATYPE(Neighbours)

class TestReportText : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void grown_data();
    void grown();
    void autoSize_data();
    void autoSize();
    void autoSizeCutAtTheFloor_data();
    void autoSizeCutAtTheFloor();
    void printTime_data();
    void printTime();
};

void TestReportText::cleanup()
{
    Clock::SetSource({});
    SetFormatLocale(QLocale::system());
}

// The rule on its own: a box 20 mm wide on the line from 2 to 6 mm, a text 30 mm wide (40 mm where
// said), a space of 0.5 mm, the room 0 to 180 mm; what it grows into, worked out by hand.
void TestReportText::grown_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<int>("width");
    QTest::addColumn<Neighbours>("neighbours");
    QTest::addColumn<int>("left"); // of the span grown into
    QTest::addColumn<int>("right");
    const int l = int(TppAlignment::taLeftJustified), r = int(TppAlignment::taRightJustified),
              c = int(TppAlignment::taCentered);
    const auto onLeft = [](int left, int right, int top = 2000) {
        return TextFit::Neighbour{true, {left, right, top, top + 4000}};
    };
    const auto onRight = [](int left, int right, int top = 2000) {
        return TextFit::Neighbour{false, {left, right, top, top + 4000}};
    };
    QTest::newRow("left-aligned grows to the right") << l << 60000 << 30000 << Neighbours{} << 60000 << 90000;
    QTest::newRow("right-aligned grows to the left") << r << 100000 << 30000 << Neighbours{} << 90000 << 120000;
    QTest::newRow("centred grows both ways") << c << 80000 << 30000 << Neighbours{} << 74999 << 105001;
    QTest::newRow("neighbour on the right stops it a space before")
        << l << 60000 << 30000 << Neighbours{onRight(85000, 95000)} << 60000 << 84500;
    QTest::newRow("neighbour on the left stops it a space after")
        << r << 100000 << 30000 << Neighbours{onLeft(80000, 95000)} << 95500 << 120000;
    QTest::newRow("neighbour behind the aligned edge: no limit")
        << l << 60000 << 30000 << Neighbours{onLeft(40000, 59000)} << 60000 << 90000;
    QTest::newRow("nearest of two neighbours")
        << l << 60000 << 30000 << Neighbours{onRight(88000, 95000), onRight(86000, 87000)} << 60000 << 85500;
    QTest::newRow("neighbour on another line")
        << l << 60000 << 30000 << Neighbours{onRight(65000, 95000, 6000)} << 60000 << 90000;
    QTest::newRow("centred keeps its centre: the nearer limit both ways")
        << c << 80000 << 40000 << Neighbours{onLeft(70000, 78000)} << 78500 << 101500;
    QTest::newRow("room's right edge") << l << 160000 << 30000 << Neighbours{} << 160000 << 180000;
    QTest::newRow("room's left edge") << r << -5000 << 30000 << Neighbours{} << 0 << 15000;
    QTest::newRow("neighbour inside the box: the box is kept")
        << l << 60000 << 30000 << Neighbours{onRight(62000, 70000)} << 60000 << 80000;
}

void TestReportText::grown()
{
    QFETCH(int, alignment);
    QFETCH(int, boxLeft);
    QFETCH(int, width);
    QFETCH(Neighbours, neighbours);
    QFETCH(int, left);
    QFETCH(int, right);
    const TextFit::Span box{boxLeft, boxLeft + 20000, 2000, 6000};
    const TextFit::Span grown = TextFit::Grown(box, TppAlignment(alignment), width, 500, neighbours, 0, 180000);
    QCOMPARE(QList<int>({grown.left, grown.right, grown.top, grown.bottom}), QList<int>({left, right, 2000, 6000}));
}

void TestReportText::autoSize_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<int>("left");      // µm from the band's left edge, box 20 mm wide
    QTest::addColumn<int>("neighbour"); // left edge of a neighbouring label "Emissão:" (0: none)
    QTest::addColumn<bool>("smaller");  // printed in a smaller size
    const int left = int(TppAlignment::taLeftJustified), right = int(TppAlignment::taRightJustified),
              centre = int(TppAlignment::taCentered);
    QTest::newRow("left-aligned grows to the right") << left << true << 60000 << 0 << false;
    QTest::newRow("right-aligned grows to the left") << right << true << 100000 << 0 << false;
    QTest::newRow("centred grows both ways") << centre << true << 80000 << 0 << false;
    QTest::newRow("left-aligned, neighbour close: smaller") << left << true << 60000 << 90000 << true;
    QTest::newRow("left-aligned at the printable edge: smaller") << left << true << 170000 << 0 << true;
    QTest::newRow("right-aligned, neighbour on its left: smaller") << right << true << 100000 << 85000 << true;
}

void TestReportText::autoSize()
{
    QFETCH(int, alignment);
    QFETCH(bool, autoSize);
    QFETCH(int, left);
    QFETCH(int, neighbour);
    QFETCH(bool, smaller);
    TppReport report;
    report.HeaderBand.Height = 10000;
    auto *label = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel4"), left, 2000, 20000, 4000);
    label->Caption = Wide;
    label->Font = QFont(QStringLiteral("Arial"), 9);
    label->Alignment = TppAlignment(alignment);
    label->AutoSize = autoSize;
    if (neighbour > 0) {
        auto *next = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel5"), neighbour, 1500, 15000, 4000);
        next->Caption = QStringLiteral("Emissão:");
        next->Alignment = neighbour > left ? TppAlignment::taLeftJustified : TppAlignment::taRightJustified;
    }
    report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel6"), 0, 7000, 197300, 2000)->Caption =
        QStringLiteral("outra linha");

    auto run = report.Generate();
    const QList<PageItem> items = texts(*run);
    QCOMPARE(items.size(), neighbour > 0 ? 3 : 2);
    const PageItem &printed = items[0];
    QCOMPARE(printed.text, Wide);
    const QFont font = run->Fonts().At(printed.font);
    QCOMPARE(font.pointSizeF() < 9, smaller);
    // whole: the box holds the text, so nothing is cut
    QVERIFY2(TextMetrics::Width(font, printed.text) <= printed.box.width(),
             qPrintable(QString::number(printed.box.width())));
    // the text lies in its box: the box's edges bound its letters
    const int from = printed.box.left(), to = printed.box.left() + printed.box.width();
    const int margin = report.PrinterSetup.MarginLeft;
    QVERIFY(from >= margin && to <= report.PrinterSetup.PageSize().width() - report.PrinterSetup.MarginRight);
    // anchored at its aligned edge
    if (TppAlignment(alignment) == TppAlignment::taLeftJustified)
        QCOMPARE(printed.box.left(), margin + left);
    if (TppAlignment(alignment) == TppAlignment::taRightJustified)
        QCOMPARE(printed.box.left() + printed.box.width(), margin + left + 20000);
    // a space from the neighbour on the same line, whose letters start at its box's left edge (on the
    // right, left-aligned) or end at its right edge (on the left, right-aligned)
    if (neighbour > 0) {
        const int nLeft = items[1].box.left(), nRight = nLeft + items[1].box.width();
        const double space = TextMetrics::Width(label->Font, QStringLiteral(" "));
        QVERIFY2(neighbour > left ? to + space <= nLeft + 1 : nRight + space <= from + 1,
                 qPrintable(QString("%1-%2 and %3-%4").arg(from).arg(to).arg(nLeft).arg(nRight)));
    }
}

void TestReportText::autoSizeCutAtTheFloor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept"); // characters before the ellipsis, at most
    QTest::newRow("517 letters") << QString(517, QChar('W')) << 200;
    QTest::newRow("3,000 letters") << QString(3000, QChar('A')) << 200;
    // a character outside the basic plane is never cut in half
    QTest::newRow("astral characters") << QString::fromUtf8("🐂").repeated(400) << 400;
}

// A text too long for the room even at 3.5 pt: printed at 3.5 pt, cut to the room, the cut marked with an
// ellipsis, and a space away from its neighbour.
void TestReportText::autoSizeCutAtTheFloor()
{
    QFETCH(QString, text);
    QFETCH(int, kept);
    TppReport report;
    report.HeaderBand.Height = 10000;
    auto *label = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel4"), 60000, 2000, 20000, 4000);
    label->Caption = text;
    label->Font = QFont(QStringLiteral("Arial"), 9);
    label->AutoSize = true;
    auto *next = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel5"), 110000, 1500, 15000, 4000);
    next->Caption = QStringLiteral("Emissão:");
    auto run = report.Generate();
    const QList<PageItem> items = texts(*run);
    QCOMPARE(items.size(), 2);
    const PageItem &printed = items[0];
    const QFont font = run->Fonts().At(printed.font);
    QCOMPARE(font.pointSizeF(), 3.5);
    QVERIFY(printed.text.endsWith(QChar(0x2026)));
    const QString start = printed.text.chopped(1);
    QVERIFY(!start.isEmpty() && start.size() <= kept && text.startsWith(start));
    QVERIFY(!start.back().isHighSurrogate());
    QVERIFY(TextMetrics::Width(font, printed.text) <= printed.box.width());
    const int from = printed.box.left(), to = printed.box.left() + printed.box.width();
    const int nFrom = items[1].box.left(); // left-aligned: its letters start there
    const int nTo = nFrom + items[1].box.width();
    QVERIFY2(to + TextMetrics::Width(label->Font, QStringLiteral(" ")) <= nFrom + 1,
             qPrintable(QString("%1-%2 and %3-%4").arg(from).arg(to).arg(nFrom).arg(nTo)));
}

void TestReportText::printTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("time");
    QTest::newRow("pt_BR") << "pt_BR"
                           << "14:35:07";
    QTest::newRow("C") << "C"
                       << "14:35:07";
    QTest::newRow("en_US: hours and AM/PM kept") << "en_US"
                                                 << "2:35:07 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "14:35:07";
}

// The locale's short time format with seconds, and no time zone.
void TestReportText::printTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, time);
    SetFormatLocale(QLocale(locale));
    const QDateTime printed(QDate(2026, 12, 15), QTime(14, 35, 7));
    Clock::SetSource([printed] { return printed; });
    TppReport report;
    report.FooterBand.Height = 6000;
    report.FooterBand.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable6"), 0, 0, 13758, 3969)->VarType =
        TppVarType::vtPrintTime;
    auto run = report.Generate();
    const QList<PageItem> items = texts(*run);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].text, time);
}

QTEST_MAIN(TestReportText)
#include "test_report_text.moc"
