// The outline of a report run: a node where each group starts and, under it, a node per page the
// group covers; pages only as they are laid out, and the same nodes when a page is laid out again.
#include "platform/report/PageGenerator.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "tests/support/ReportFixture.h"

#include <QTest>

namespace {
// Margins 10 mm, so 277 mm of body: a group header of 10 mm and details of 50 mm, one column (five
// details under a group header fill a page). groups: "A:7 B:2 C:1" makes 7 rows of group A, ...
struct GroupedReport {
    GroupedReport(const QString &groups, bool grouped, bool newPage, const QString &outlineField = {}) : data({})
    {
        QStringList rows;
        for (const QString &g : groups.split(' ')) {
            const QString name = g.section(':', 0, 0);
            for (int i = 1; i <= g.section(':', 1).toInt(); ++i)
                rows << QStringLiteral("SELECT %1 AS N, '%2' AS GRUPO, 'Grupo %2' AS NOME_GRUPO, '%2%3' AS NOME")
                            .arg(rows.size())
                            .arg(name)
                            .arg(i);
        }
        data.Query(rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY N"));
        pipeline.DataSource = data.Source();
        report.DataPipeline = &pipeline;
        report.PrinterSetup.MarginTop = report.PrinterSetup.MarginBottom = 10000;
        if (grouped) {
            TppGroup *group = report.AddGroup(QStringLiteral("GRUPO"));
            group->NewPage = newPage;
            group->OutlineField = outlineField;
            group->HeaderBand.Height = 10000;
            group->HeaderBand.Add<TppDBText>(QStringLiteral("ppDBText1"), 0, 0, 50000, 5000)->DataField =
                QStringLiteral("GRUPO");
        }
        report.DetailBand.Height = 50000;
        report.DetailBand.Add<TppDBText>(QStringLiteral("ppDBText2"), 0, 0, 50000, 5000)->DataField =
            QStringLiteral("NOME");
    }
    MemoryData data;
    TppBDEPipeline pipeline;
    TppReport report;
};

QStringList described(const ReportOutline &outline)
{
    QStringList out;
    for (const OutlineEntry &e : outline)
        out << QStringLiteral("%1 %2 → %3").arg(e.level).arg(e.title).arg(e.page);
    return out;
}
} // namespace

class TestReportOutline : public QObject {
    Q_OBJECT
private slots:
    void outline_data();
    void outline();
    void growsAsPagesAreLaidOut();
};

void TestReportOutline::outline_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<QString>("outlineField");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a group a page") << "A:7 B:2 C:1" << true << true << QString()
                                    << QStringList{"0 A → 1",        "1 Página 1 → 1", "1 Página 2 → 2", "0 B → 3",
                                                   "1 Página 3 → 3", "0 C → 4",        "1 Página 4 → 4"};
    QTest::newRow("groups sharing a page")
        << "A:7 B:2 C:1" << true << false << QString()
        << QStringList{"0 A → 1",        "1 Página 1 → 1", "1 Página 2 → 2", "0 B → 2",
                       "1 Página 2 → 2", "0 C → 2",        "1 Página 2 → 2"};
    QTest::newRow("a group named by another field")
        << "A:2 B:1" << true << true << "NOME_GRUPO"
        << QStringList{"0 Grupo A → 1", "1 Página 1 → 1", "0 Grupo B → 2", "1 Página 2 → 2"};
    QTest::newRow("no groups: the pages")
        << "A:12" << false << false << QString() << QStringList{"0 Página 1 → 1", "0 Página 2 → 2", "0 Página 3 → 3"};
}

void TestReportOutline::outline()
{
    QFETCH(QString, groups);
    QFETCH(bool, grouped);
    QFETCH(bool, newPage);
    QFETCH(QString, outlineField);
    QFETCH(QStringList, expected);
    GroupedReport r(groups, grouped, newPage, outlineField);
    auto run = r.report.Generate();
    QCOMPARE(described(run->Outline()), expected);
    QCOMPARE(run->PageCount(), expected.last().section(' ', -1).toInt());
}

// The outline holds the pages laid out so far; a page laid out again after it left the cache of
// recent pages adds nothing.
void TestReportOutline::growsAsPagesAreLaidOut()
{
    GroupedReport r("A:140 B:3", true, true);
    auto run = r.report.Generate();
    run->PageAt(1);
    QCOMPARE(described(run->KnownOutline()), QStringList({"0 A → 1", "1 Página 1 → 1"}));
    QVERIFY(!run->Complete());
    const ReportOutline whole = run->Outline(); // A over 28 pages (five details a page), B on one
    QCOMPARE(run->PageCount(), 29);
    QCOMPARE(whole.size(), 1 + 28 + 1 + 1);
    QCOMPARE(described(whole).mid(27),
             QStringList({"1 Página 27 → 27", "1 Página 28 → 28", "0 B → 29", "1 Página 29 → 29"}));
    run->PageAt(1); // long gone from the cache: laid out again
    run->PageAt(29);
    QCOMPARE(described(run->Outline()), described(whole));
}

QTEST_MAIN(TestReportOutline)
#include "test_report_outline.moc"
