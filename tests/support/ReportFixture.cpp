/*
 * Supplies report tests with rows, a ready-made sheet and ways to read the PDF back. MemoryData
 * opens a private in-memory SQLite database and owns the queries on it; CodeSheet joins such a
 * query to a report through a data source and a pipeline. PdfTools runs command-line programs
 * through Output and parses what they print into words, bookmarks, page images or scanned codes.
 * The connection name ties the Qt connection, the TDatabase and the queries together, so it must
 * be unique within the process.
 */
#include "tests/support/ReportFixture.h"

#include "platform/Exceptions.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

MemoryData::MemoryData(const QStringList &setup)
{
    // Adding a connection under a name already in use would replace the earlier one, so the
    // counter gives successive fixtures their own: report-memory-1, then report-memory-2.
    static int counter = 0;
    m_connection = QStringLiteral("report-memory-%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // A :memory: database belongs to the one connection that opened it and vanishes when that
    // closes; the same name opened on another connection would be a different, empty database.
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    if (!m_db.open())
        throw EDatabaseError(m_db.lastError().text());
    for (const QString &sql : setup) {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            throw EDatabaseError(q.lastError().text() + QStringLiteral(": ") + sql);
    }
    m_database.SetDatabaseName(m_connection);
    // This is the address of a member, so the destructor takes it back before m_db is closed.
    m_database.SetHandle(&m_db);
}

MemoryData::~MemoryData()
{
    // The order matters: the queries go before the connection they run on, and m_db is replaced by
    // an empty object because removeDatabase expects no QSqlDatabase to hold the connection any
    // more.
    m_queries.clear();
    m_database.SetHandle(nullptr);
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

TQuery *MemoryData::Query(const QString &select)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = m_connection;
    q->SQL().SetText(select);
    q->Open();
    // The single data source follows the newest query; earlier ones stay owned until the fixture
    // ends, but Source() no longer leads to them.
    m_source.DataSet = q.get();
    m_queries.push_back(std::move(q));
    return m_queries.back().get();
}

namespace CodeSheet {

// Measures are thousandths of a millimetre: three columns of 65766 take 197.298 mm, just within
// the 197.3 mm that two 6.35 mm margins leave of an A4 width.
void Build(TppReport &report, TppBDEPipeline &pipeline)
{
    report.DataPipeline = &pipeline;
    report.Columns = 3;
    report.ColumnWidth = ColumnWidth;
    report.HeaderBand.Height = HeaderHeight;
    auto *title = report.HeaderBand.Add<TppLabel>(QStringLiteral("ppLabel2"), 130471, 12965, 66379, 5842);
    title->Caption = QStringLiteral("Folha de códigos");
    title->Font = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
    title->Alignment = TppAlignment::taRightJustified;
    title->Transparent = true;
    report.HeaderBand.Add<TppLine>(QStringLiteral("ppLine3"), 1058, 18521, 196586, 265);
    report.DetailBand.Height = DetailHeight;
    auto *description = report.DetailBand.Add<TppDBText>(QStringLiteral("ppDBText2"), 3440, 1588, 60325, 3704);
    description->DataField = QStringLiteral("DESCRICAO");
    description->Font = QFont(QStringLiteral("Arial"), 9);
    description->Transparent = true;
    // The box ends at 6085 + 15610 = 21695, which leaves 2118 free below it in a detail of 23813.
    auto *code =
        report.DetailBand.Add<TppDBBarCode>(QStringLiteral("ppDBBarCode2"), CodeLeft, CodeTop, CodeWidth, CodeHeight);
    code->DataField = QStringLiteral("COD_BARRA");
    report.FooterBand.Height = 6350;
    auto *page =
        report.FooterBand.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable5"), 184415, 1588, 8202, 4233);
    page->VarType = TppVarType::vtPageNo;
    page->Alignment = TppAlignment::taRightJustified;
    page->Transparent = true;
}

// The recursion starts from an unconditional row 1 and adds rows while i < n, so 3 gives Item 1 to
// Item 3 with xF51 to xF53, and 0 still gives one row. Ordering by the number puts Item 10 after
// Item 9.
QString Rows(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "SELECT 'Item ' || i AS DESCRICAO, 'xF5' || i AS COD_BARRA FROM n ORDER BY i")
        .arg(n);
}

Sheet::Sheet(int rows) : Sheet(Rows(rows)) {}

// The database gets no set-up statements, so rowsSql has to produce its rows by itself, as Rows
// does. The query is made from data, which therefore has to stay declared before it.
Sheet::Sheet(const QString &rowsSql) : data({}), query(data.Query(rowsSql))
{
    pipeline.DataSource = data.Source();
    Build(report, pipeline);
}

} // namespace CodeSheet

namespace PdfTools {

// Throws when the program cannot start, crashes or takes over 120 seconds. The exit code is not
// looked at: a program that ends normally with an error returns whatever it printed.
QString Output(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        throw Exception(program + QStringLiteral(" did not finish"));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Word> Words(const QString &pdf)
{
    const QString html = Output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The pattern matches either the start of a page or a whole word, so one pass in document
    // order can count pages and give each word the current number.
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // A point is 1/72 inch, so 72 points become 25.4 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<Word> words;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint,
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint);
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"));
        words.append({page, box, text});
    }
    return words;
}

int PageCount(const QString &pdf)
{
    // Without a Pages line the capture is empty and the count is 0.
    static const QRegularExpression re(QStringLiteral(R"(Pages:\s+(\d+))"));
    return re.match(Output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QStringList Rasterize(const QString &pdf, int dpi, const QString &prefix)
{
    Output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    // The pages are found by listing prefix-*.png in name order, so the prefix should be fresh:
    // older files that match would be returned too.
    const QFileInfo info(prefix);
    QStringList files;
    for (const QFileInfo &f :
         QDir(info.path()).entryInfoList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        files.append(f.filePath());
    return files;
}

namespace {
void readBookmarks(const QJsonArray &nodes, int depth, QStringList &read)
{
    // A node is written before its children, which gives the depth-first order; a node without
    // kids yields an empty array and ends the recursion. A top-level bookmark to page 3 reads "0
    // Title -> 3".
    for (const QJsonValue &node : nodes) {
        read << QStringLiteral("%1 %2 -> %3")
                    .arg(depth)
                    .arg(node[QLatin1String("title")].toString())
                    .arg(node[QLatin1String("destpageposfrom1")].toInt());
        readBookmarks(node[QLatin1String("kids")].toArray(), depth + 1, read);
    }
}
} // namespace

QStringList Bookmarks(const QString &pdf)
{
    const QJsonObject json =
        QJsonDocument::fromJson(
            Output(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf})
                .toUtf8())
            .object();
    QStringList read;
    readBookmarks(json.value(QLatin1String("outlines")).toArray(), 0, read);
    return read;
}

QStringList ScanCode39(const QString &image)
{
    // The options apply in order: all symbologies are switched off first, then Code 39 alone is
    // switched on. With --raw the lines hold just the decoded text, without the symbology's name.
    const QString out =
        Output(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Scode39.enable"), image});
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace PdfTools
