// The template sheet as it prints: the footer's texts whole and apart on the rendered page, the logo
// (a bitmap cut short is none, unchanged bytes are decoded once), the outline of groups and pages and
// the PDF's bookmarks, codes too long for their column, and descriptions with line breaks.
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "library/SystemBrand.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "reports/GabaritoQuery.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/DemoDb.h"
#include "tests/support/ReportFixture.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestGabaritoPrint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void footerPrintsWhole_data();
    void footerPrintsWhole();
    void truncatedLogoIsNoLogo_data();
    void truncatedLogoIsNoLogo();
    void unchangedLogoDecodedOnce();
    void outlineOfTheSheet();
    void pdfCarriesTheOutline();
    void longCodeReportedOthersPrint();
    void descriptionLineBreaks_data();
    void descriptionLineBreaks();

private:
    void open(const QByteArray &user = {});
    // The template written to a PDF; the run's messages (raised by Print once the file is written) into *errors.
    QString printPdf(const QString &name, QString *errors = nullptr);
    // Groups of the sheet as the query returns them: title and first page, a group a page, 30 codes a page.
    QList<QPair<QString, QList<int>>> expectedGroups();

    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
    QTemporaryDir m_out;
};

void TestGabaritoPrint::init() { open(); }

void TestGabaritoPrint::open(const QByteArray &user)
{
    m_demo.reset();
    m_lib.reset();
    if (!user.isEmpty())
        qputenv("TALMA_DATABASE_USER_NAME", user);
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    qunsetenv("TALMA_DATABASE_USER_NAME");
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    Library_DBSync(m_demo->Handle());
}

void TestGabaritoPrint::cleanup()
{
    Clock::SetSource({});
    m_lib.reset();
    m_demo.reset();
}

QString TestGabaritoPrint::printPdf(const QString &name, QString *errors)
{
    const QString pdf = m_out.filePath(name);
    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    form.ppReport1->DeviceType = QStringLiteral("PDFFile");
    form.ppReport1->TextFileName = pdf;
    try {
        form.ppReport1->Print();
    } catch (const Exception &e) {
        if (!errors)
            throw;
        *errors = e.Message();
    }
    return pdf;
}

QList<QPair<QString, QList<int>>> TestGabaritoPrint::expectedGroups()
{
    TQuery q;
    q.SQL().Assign(GabaritoQuerySQL());
    q.Open();
    QList<QPair<QString, QList<int>>> groups;
    int page = 0, onPage = 0;
    QString group;
    for (; !q.Eof(); q.Next()) {
        const QString g = q.FieldByName("CODIGO_GRUPO").AsString();
        if (g != group) {
            groups.append({q.FieldByName("DESCRICAO_GRUPO").AsString(), {++page}});
            group = g;
            onPage = 0;
        } else if (onPage == 30) {
            groups.last().second.append(++page);
            onPage = 0;
        }
        ++onPage;
    }
    return groups;
}

void TestGabaritoPrint::footerPrintsWhole_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::newRow("the demo's user") << QByteArray("CLASSIFICADOR");
    QTest::newRow("a user name wider than the room before Emissão")
        << QByteArray("OPERADOR_DA_CLASSIFICACAO_FINAL_CAMARA_FRIA");
}

// Every footer text prints whole (its ink reaches the end of its last letter on the rendered page),
// a space apart from its neighbours, and nothing else: no time zone after the time.
void TestGabaritoPrint::footerPrintsWhole()
{
    QFETCH(QByteArray, user);
    open(user);
    const QDateTime printed(QDate(2026, 12, 15), QTime(14, 35, 7));
    Clock::SetSource([printed] { return printed; });
    const QString pdf = printPdf("rodape.pdf");

    constexpr double footerTop = 297 - 6.35 - 6.35;
    QList<PdfTools::Word> footer;
    for (const PdfTools::Word &w : PdfTools::Words(pdf))
        if (w.page == 1 && w.box.top() > footerTop)
            footer.append(w);
    std::sort(footer.begin(), footer.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const auto &w : footer)
        texts << QString(w.text).replace(QChar(0xFB01), "fi"); // the reader gives the "fi" ligature as one letter
    const QStringList expected =
        SystemBrand().split(' ') +
        QStringList{QString::fromLatin1(user), "Emissão:", "15/12/2026", "14:35:07", "Pag.:", "1"};
    QCOMPARE(texts, expected);

    const QImage page(PdfTools::Rasterize(pdf, 300, m_out.filePath("rodape"))[0]);
    const double px = 300 / 25.4;
    for (int i = 0; i < footer.size(); ++i) {
        const QRectF box = footer[i].box;
        if (i + 1 < footer.size())
            QVERIFY2(footer[i + 1].box.left() - box.right() >= 0.5,
                     qPrintable(QString("%1 ends at %2 mm, %3 starts at %4 mm")
                                    .arg(texts[i])
                                    .arg(box.right())
                                    .arg(texts[i + 1])
                                    .arg(footer[i + 1].box.left())));
        // the ink of the word: a cut text stops short of where its last letter ends
        int first = -1, last = -1;
        for (int x = qRound((box.left() - 0.3) * px); x <= qRound((box.right() + 0.3) * px); ++x)
            for (int y = qRound(box.top() * px); y <= qRound(box.bottom() * px); ++y)
                if (qGray(page.pixel(x, y)) < 160) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        QVERIFY2(first >= 0, qPrintable(texts[i]));
        QVERIFY2(
            last / px >= box.right() - 0.8,
            qPrintable(QString("%1: ink ends %2 mm before the word's end").arg(texts[i]).arg(box.right() - last / px)));
        QVERIFY2(first / px <= box.left() + 0.8, qPrintable(texts[i]));
    }
}

void TestGabaritoPrint::truncatedLogoIsNoLogo_data()
{
    QTest::addColumn<int>("cut"); // bytes taken off the end of the demo's logo (216,774 bytes)
    QTest::addColumn<bool>("logo");
    QTest::newRow("whole") << 0 << true;
    QTest::newRow("one byte short") << 1 << false;
    QTest::newRow("half the rows") << 108000 << false;
    QTest::newRow("headers only") << 216774 - 54 << false;
    QTest::newRow("file header only") << 216774 - 14 << false;
}

// A logo cut short is no logo: the box prints blank (no rows of whatever memory held) on every page.
void TestGabaritoPrint::truncatedLogoIsNoLogo()
{
    QFETCH(int, cut);
    QFETCH(bool, logo);
    m_demo->Exec(
        "update talma_fis.empresa set logotipo = substr(logotipo, 1, length(logotipo) - ?) where codigo_empresa = 1",
        {cut});
    const std::unique_ptr<QImage> fetched = GetLogotipoEmpresa();
    QCOMPARE(bool(fetched), logo);

    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    auto run = form.ppReport1->Generate();
    const int dpi = 100;
    const double px = dpi / 25.4;
    const QRect box(qRound((6.35 + 0.794) * px) + 1, qRound(6.35 * px) + 1, qRound(42.069 * px) - 2,
                    qRound(17.198 * px) - 2);
    for (int n : {1, 2}) {
        const QImage page = ReportDevices::RenderPage(*run, n, dpi);
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += page.pixel(x, y) != qRgb(255, 255, 255);
        QCOMPARE(ink > 0, logo);
    }
}

// The page header fetches the logo on every page; equal bytes give the picture already decoded,
// new bytes a new picture.
void TestGabaritoPrint::unchangedLogoDecodedOnce()
{
    const std::unique_ptr<QImage> first = GetLogotipoEmpresa();
    const std::unique_ptr<QImage> second = GetLogotipoEmpresa();
    QVERIFY(first && second);
    QCOMPARE(second->cacheKey(), first->cacheKey());

    QImage green(40, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(green.save(&buffer, "BMP"));
    m_demo->Exec("update talma_fis.empresa set logotipo = ? where codigo_empresa = 1", {bytes});
    const std::unique_ptr<QImage> changed = GetLogotipoEmpresa();
    QVERIFY(changed);
    QVERIFY(changed->cacheKey() != first->cacheKey());
    QCOMPARE(changed->size(), QSize(40, 20));
    QCOMPARE(changed->pixel(5, 5), qRgb(0, 255, 0));
}

// A node per group where it starts, named as its header, and under it a node per page it covers.
void TestGabaritoPrint::outlineOfTheSheet()
{
    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    auto run = form.ppReport1->Generate();
    QStringList expected;
    for (const auto &group : expectedGroups()) {
        expected << QString("0 %1 → %2").arg(group.first).arg(group.second.first());
        for (int page : group.second)
            expected << QString("1 Página %1 → %1").arg(page);
    }
    QCOMPARE(expected.size(), 7 + 8); // seven groups, the addresses over two pages
    QStringList outline;
    for (const OutlineEntry &e : run->Outline())
        outline << QString("%1 %2 → %3").arg(e.level).arg(e.title).arg(e.page);
    QCOMPARE(outline, expected);
    QVERIFY(outline.contains("0 ENDERECO → 6"));
    QVERIFY(outline.contains("1 Página 7 → 7"));
}

// The PDF's bookmarks, read back by qpdf: the same tree as the run's outline, each going to its page.
void TestGabaritoPrint::pdfCarriesTheOutline()
{
    const QString pdf = printPdf("marcadores.pdf");
    QProcess qpdf;
    qpdf.start("qpdf", {"--json", "--json-key=outlines", pdf});
    QVERIFY(qpdf.waitForFinished(60000));
    const QJsonArray outlines =
        QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object().value("outlines").toArray();
    QStringList expected;
    for (const auto &group : expectedGroups()) {
        expected << QString("%1 → %2").arg(group.first).arg(group.second.first());
        for (int page : group.second)
            expected << QString("  Página %1 → %1").arg(page);
    }
    QStringList read;
    for (const QJsonValue &node : outlines) {
        read << QString("%1 → %2").arg(node["title"].toString()).arg(node["destpageposfrom1"].toInt());
        for (const QJsonValue &kid : node["kids"].toArray())
            read << QString("  %1 → %2").arg(kid["title"].toString()).arg(kid["destpageposfrom1"].toInt());
    }
    QCOMPARE(read, expected);
}

// A code too wide to print with its quiet zone inside its column prints marked, without bars; the
// run names it, and every other code still scans.
void TestGabaritoPrint::longCodeReportedOthersPrint()
{
    m_demo->Exec("insert into talma_pec.idade values (1234567890, 'IDADE DE CÓDIGO LONGO', 1)");
    QString errors;
    const QString pdf = printPdf("longo.pdf", &errors);
    QVERIFY2(errors.contains("\"xF101234567890\"") && !errors.contains('\n'), qPrintable(errors));
    QStringList ages = PdfTools::ScanCode39(PdfTools::Rasterize(pdf, 300, m_out.filePath("longo"))[4]);
    ages.sort();
    QCOMPARE(ages, QStringList({"XF101", "XF102", "XF103", "XF104", "XF105"}));
    bool shown = false;
    for (const auto &w : PdfTools::Words(pdf))
        shown = shown || (w.page == 5 && w.text == "xF101234567890");
    QVERIFY(shown); // its text still prints, for the plant to see which code it is
}

void TestGabaritoPrint::descriptionLineBreaks_data()
{
    QTest::addColumn<QString>("breakSql");
    QTest::newRow("LF") << "char(10)";
    QTest::newRow("CR LF") << "char(13) || char(10)";
    QTest::newRow("CR") << "char(13)";
}

// The description box is one line: a line break prints as a space.
void TestGabaritoPrint::descriptionLineBreaks()
{
    QFETCH(QString, breakSql);
    m_demo->Exec(
        QString(
            "update talma_pec.especie_gado set descricao = 'LINHA UM' || %1 || 'LINHA DOIS' where id_especie_gado = 1")
            .arg(breakSql));
    const QString pdf = printPdf("linhas.pdf");
    QList<PdfTools::Word> line;
    for (const auto &w : PdfTools::Words(pdf))
        if (w.page == 1 && (w.text.contains("LINHA") || w.text == "UM" || w.text == "DOIS"))
            line.append(w);
    QStringList texts;
    for (const auto &w : line)
        texts << w.text;
    QCOMPARE(texts, QStringList({"LINHA", "UM", "LINHA", "DOIS"}));
    for (const auto &w : line)
        QVERIFY(qAbs(w.box.top() - line[0].box.top()) < 0.1); // one line
}

QTEST_MAIN(TestGabaritoPrint)
#include "test_gabarito_print.moc"
