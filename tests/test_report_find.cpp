// Finding a text on laid-out pages, without widgets: the match rules (letter case and accents ignored
// unless the match is exact), what a page shows (texts, footers, the text under codes), where a match
// lies on the page (held to pdftotext's words of the same page in a PDF), and the walk over a run:
// the first match found before any later page is laid out, every page laid out once, next and
// previous going round at the ends.
// It links the report engine alone: the search needs no widgets.
#include "platform/report/PageGenerator.h"
#include "platform/report/PageTextSearch.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "tests/support/ReportFixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// "start+length" of each span, comma-separated.
QString spans(const QVector<TextSpan> &found)
{
    QStringList out;
    for (const TextSpan &s : found)
        out << QStringLiteral("%1+%2").arg(s.start).arg(s.length);
    return out.join(QLatin1Char(','));
}

// The line that holds a match, and the part of it the match covers.
QString lineOf(PageSource &run, const TextMatch &m) { return *PageText::Shown(run.PageAt(m.page)->items.at(m.item)); }
QString matched(PageSource &run, const TextMatch &m) { return lineOf(run, m).mid(m.span.start, m.span.length); }
} // namespace

class TestReportFind : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void whatPagesShow();
    void boxesLieOnThePrintedWords_data();
    void boxesLieOnThePrintedWords();
    void firstMatchBeforeLaterPages_data();
    void firstMatchBeforeLaterPages();
    void nextAndPrevious_data();
    void nextAndPrevious();
};

void TestReportFind::rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("found");
    QTest::newRow("case and accents ignored") << "JOÃO DA SILVA"
                                              << "joao" << false << "0+4";
    QTest::newRow("an accented pattern finds plain text") << "JOAO"
                                                          << "João" << false << "0+4";
    QTest::newRow("cedilla and acute, twice") << "Açúcar e AÇÚCAR"
                                              << "acucar" << false << "0+6,9+6";
    QTest::newRow("exact: case counts") << "JOÃO"
                                        << "joão" << true << "";
    QTest::newRow("exact: accents count") << "JOAO"
                                          << "JOÃO" << true << "";
    QTest::newRow("exact: the same characters") << "O JOÃO"
                                                << "JOÃO" << true << "2+4";
    QTest::newRow("combining marks in the text") << QStringLiteral("JOA\u0303O") << "joão" << false << "0+5";
    QTest::newRow("a trailing mark goes with its letter") << QStringLiteral("CAFE\u0301 X") << "cafe" << false << "0+5";
    QTest::newRow("dotted capital I") << "İZMIR"
                                      << "izmir" << false << "0+5";
    QTest::newRow("after a surrogate pair") << QStringLiteral("\U0001D400 João") << "joao" << false << "3+4";
    QTest::newRow("no overlapping matches") << "aaaa"
                                            << "aa" << false << "0+2,2+2";
    QTest::newRow("spaces are characters") << "GANCHO 1  GANCHO 10"
                                           << "gancho 1" << false << "0+8,10+8";
    QTest::newRow("empty pattern") << "abc"
                                   << "" << false << "";
    QTest::newRow("only a combining mark") << "abc" << QStringLiteral("\u0301") << false << "";
}

void TestReportFind::rules()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, exact);
    QFETCH(QString, found);
    QCOMPARE(spans(TextPattern(pattern, exact).Find(text)), found);
}

// Lines of text and the text printed under a code are found; a code without its text, pictures and
// rules are not.
void TestReportFind::whatPagesShow()
{
    Page page;
    page.number = 7;
    auto add = [&](PageItem::Kind kind, const QString &text, bool humanReadable = false) {
        PageItem item;
        item.kind = kind;
        item.text = text;
        item.humanReadable = humanReadable;
        page.items.append(item);
    };
    add(PageItem::Kind::Text, QStringLiteral("Fornecedor JOÃO"));
    add(PageItem::Kind::Fill, QStringLiteral("joao"));
    add(PageItem::Kind::Image, QStringLiteral("joao"));
    add(PageItem::Kind::BarCode, QStringLiteral("XJOAO1"), true);
    add(PageItem::Kind::BarCode, QStringLiteral("XJOAO2"), false);
    add(PageItem::Kind::Text, QStringLiteral("Emitido por joão e João"));
    const QVector<TextMatch> found = PageText::Find(page, TextPattern(QStringLiteral("joao"), false));
    QCOMPARE(found, (QVector<TextMatch>{{7, 0, {11, 4}}, {7, 3, {1, 4}}, {7, 5, {12, 4}}, {7, 5, {19, 4}}}));
}

void TestReportFind::boxesLieOnThePrintedWords_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("matches"); // on page 2
    QTest::newRow("a right-aligned title, its last word") << "CODIGOS" << 1;
    QTest::newRow("the text under a code") << "xf545" << 1;
    QTest::newRow("two words of a description") << "item 45" << 1;
    QTest::newRow("descriptions") << "item" << 30;
}

// Each match's box covers the words pdftotext reads at that place of the same page in a PDF: the
// same text, from the first word's left edge to the last one's right edge.
void TestReportFind::boxesLieOnThePrintedWords()
{
    QFETCH(QString, pattern);
    QFETCH(int, matches);
    CodeSheet::Sheet sheet(75);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    ReportDevices::WritePdf(sheet.report, pdf);
    const QList<PdfTools::Word> words = PdfTools::Words(pdf);

    const std::shared_ptr<PageGenerator> run = sheet.report.Generate();
    const std::shared_ptr<const Page> page = run->PageAt(2);
    const QVector<TextMatch> found = PageText::Find(*page, TextPattern(pattern, false));
    QCOMPARE(found.size(), matches);
    for (const TextMatch &m : found) {
        const QRectF box(PageText::Box(*page, run->Fonts(), m));
        const QRectF mm(box.x() / 1000, box.y() / 1000, box.width() / 1000, box.height() / 1000);
        QStringList read;
        QRectF covered;
        for (const PdfTools::Word &w : words)
            if (w.page == 2 && mm.contains(w.box.center())) {
                read << w.text;
                covered = covered.isNull() ? w.box : covered.united(w.box);
            }
        const QString text = matched(*run, m);
        QCOMPARE(read.join(QLatin1Char(' ')), text);
        QVERIFY2(qAbs(covered.left() - mm.left()) < 0.3 && qAbs(covered.right() - mm.right()) < 0.3,
                 qPrintable(QStringLiteral("%1: pdftotext %2..%3 mm, box %4..%5 mm")
                                .arg(text)
                                .arg(covered.left())
                                .arg(covered.right())
                                .arg(mm.left())
                                .arg(mm.right())));
    }
}

void TestReportFind::firstMatchBeforeLaterPages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("first"); // the first match found
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("layoutsAtFirst"); // pages laid out when it is found
    QTest::addColumn<int>("layoutsInAll");
    QTest::addColumn<int>("ordinal"); // its place in page order once every page is searched
    // 300 pages of 30 codes; "Item 31" is on page 2 (31), 11 (310 to 319) and 104 to 107 (3100 to
    // 3199). Going to page n first lays out the n - 1 pages before it.
    QTest::newRow("from page 1") << 1 << "Item 31" << 2 << 2 << 300 << 1;
    QTest::newRow("from page 11") << 11 << "Item 310" << 11 << 10 + 1 << 10 + 300 << 2;
    // round the end: pages 1 to 199 have left the run's small cache and are laid out again
    QTest::newRow("from page 200, round the end") << 200 << "Item 31" << 2 << 199 + 101 + 2 << 199 + 300 << 1;
}

// The first match shows once its page is laid out, before any later page; the search lays out each
// page once (a page it finds in the run's cache, not at all).
void TestReportFind::firstMatchBeforeLaterPages()
{
    QFETCH(int, from);
    QFETCH(QString, first);
    QFETCH(int, firstPage);
    QFETCH(int, layoutsAtFirst);
    QFETCH(int, layoutsInAll);
    QFETCH(int, ordinal);
    CodeSheet::Sheet sheet(9000);
    int layouts = 0;
    sheet.report.HeaderBand.BeforePrint = [&] { ++layouts; };
    const std::shared_ptr<PageGenerator> run = sheet.report.Generate();
    QVERIFY(run->HasPage(from));
    PageTextSearch search(run, TextPattern(QStringLiteral("Item 31"), false), from);
    QVERIFY(!search.Go(PageTextSearch::Move::Next));
    while (!search.SearchNextPage())
        QVERIFY(!search.Complete());
    QCOMPARE(lineOf(*run, *search.Current()), first);
    QCOMPARE(search.Current()->page, firstPage);
    QCOMPARE(layouts, layoutsAtFirst);
    while (!search.Complete())
        search.SearchNextPage();
    QCOMPARE(layouts, layoutsInAll);
    QCOMPARE(search.Count(), 1 + 10 + 100);
    QCOMPARE(search.CurrentOrdinal(), ordinal);
}

void TestReportFind::nextAndPrevious_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("moves");    // N next, P previous
    QTest::addColumn<QString>("expected"); // after each move: the text found and its place (while searching)
    QTest::addColumn<int>("ordinal");      // the last one's place once every page is searched
    QTest::addColumn<int>("count");
    // four pages: Item 1 to 30, 31 to 60, 61 to 90, 91 to 100; "Item 9": 9 on page 1, 90 on page 3,
    // 91 to 99 on page 4
    QTest::newRow("next from page 1") << 1 << "item 9" << false << "NN"
                                      << "Item 9#1 Item 90#2" << 2 << 11;
    QTest::newRow("previous from page 1 waits for the end") << 1 << "item 9" << false << "P"
                                                            << "Item 99#11" << 11 << 11;
    QTest::newRow("next from page 3") << 3 << "item 9" << false << "N"
                                      << "Item 90#1" << 2 << 11;
    QTest::newRow("previous from page 3 goes round") << 3 << "item 9" << false << "P"
                                                     << "Item 9#1" << 1 << 11;
    QTest::newRow("next past the last goes round")
        << 1 << "item 9" << false << "NNNNNNNNNNNN"
        << "Item 9#1 Item 90#2 Item 91#3 Item 92#4 Item 93#5 Item 94#6 Item 95#7 Item 96#8 Item 97#9 Item 98#10 "
           "Item 99#11 Item 9#1"
        << 1 << 11;
    QTest::newRow("back and forth") << 3 << "item 9" << false << "NNPP"
                                    << "Item 90#1 Item 91#2 Item 90#1 Item 9#1" << 1 << 11;
    QTest::newRow("a single match, again and again") << 2 << "ITEM 45" << false << "NNP"
                                                     << "Item 45#1 Item 45#1 Item 45#1" << 1 << 1;
    QTest::newRow("exact finds none") << 1 << "item 9" << true << "NP"
                                      << "- -" << 0 << 0;
    QTest::newRow("empty pattern") << 1 << "" << false << "N"
                                   << "-" << 0 << 0;
}

// Each move is answered as soon as the pages searched allow it, the search going on page by page only
// while a move waits.
void TestReportFind::nextAndPrevious()
{
    QFETCH(int, from);
    QFETCH(QString, pattern);
    QFETCH(bool, exact);
    QFETCH(QString, moves);
    QFETCH(QString, expected);
    QFETCH(int, ordinal);
    QFETCH(int, count);
    CodeSheet::Sheet sheet(100);
    const std::shared_ptr<PageGenerator> run = sheet.report.Generate();
    QVERIFY(run->HasPage(from));
    PageTextSearch search(run, TextPattern(pattern, exact), from);
    QStringList seen;
    for (const QChar move : moves) {
        bool answered =
            search.Go(move == QLatin1Char('N') ? PageTextSearch::Move::Next : PageTextSearch::Move::Previous);
        while (!answered && search.Waiting())
            answered = search.SearchNextPage();
        seen << (answered ? QStringLiteral("%1#%2").arg(lineOf(*run, *search.Current())).arg(search.CurrentOrdinal())
                          : QStringLiteral("-"));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), expected);
    while (!search.Complete())
        search.SearchNextPage();
    QCOMPARE(search.CurrentOrdinal(), ordinal);
    QCOMPARE(search.Count(), count);
}

QTEST_MAIN(TestReportFind)
#include "test_report_find.moc"
