// Report archives and the print dialog's outputs: the template archived and read back draws the same
// pages (display lists, pictures, PDF rasters and text) and keeps the same outline as the run that
// wrote it, through the archive device, the print dialog's archive choice, the preview and gabarito;
// a file of the first format still reads; damaged, foreign and hostile files (fonts, geometry and
// sizes out of bounds) are refused with a clear error, and a run an archive cannot hold is not
// written; the dialog's file defaults; a full disk or a special file as the dialog's file choice
// fails with its reason, the older file kept.
#include "forms/NumEdit.h"
#include "forms/PreviewOutline.h"
#include "forms/U_Preview.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/DemoDb.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Programs.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TargetFiles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QtEndian>
#include <cerrno>
#include <limits>

namespace {

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return QString();
}

// Every field of two display lists, their pictures and their fonts.
void comparePages(PageSource &original, PageSource &archived)
{
    QCOMPARE(archived.PageCount(), original.PageCount());
    QCOMPARE(archived.PageSize(), original.PageSize());
    QCOMPARE(archived.Fonts().Count(), original.Fonts().Count());
    for (int i = 0; i < original.Fonts().Count(); ++i)
        QCOMPARE(archived.Fonts().At(i), original.Fonts().At(i));
    for (int n = 1; n <= original.PageCount(); ++n) {
        const auto a = original.PageAt(n);
        const auto b = archived.PageAt(n);
        QCOMPARE(b->number, a->number);
        QCOMPARE(b->items.size(), a->items.size());
        for (int i = 0; i < a->items.size(); ++i) {
            const PageItem &x = a->items[i];
            const PageItem &y = b->items[i];
            QCOMPARE(int(y.kind), int(x.kind));
            QCOMPARE(y.align, x.align);
            QCOMPARE(y.font, x.font);
            QCOMPARE(y.color, x.color);
            QCOMPARE(y.box, x.box);
            QCOMPARE(y.text, x.text);
            QCOMPARE(y.value, x.value);
            QCOMPARE(y.humanReadable, x.humanReadable);
        }
        QCOMPARE(b->images.size(), a->images.size());
        for (int i = 0; i < a->images.size(); ++i)
            QVERIFY(b->images[i] == a->images[i]);
        QVERIFY2(ReportDevices::RenderPage(archived, n, 100) == ReportDevices::RenderPage(original, n, 100),
                 qPrintable(QString("page %1 draws differently").arg(n)));
    }
}

// Two PDF files as poppler reads them: the same words in the same places, the same pixels.
void comparePdfs(const QString &expected, const QString &actual, const QString &scratch)
{
    const QList<PdfTools::Word> a = PdfTools::Words(expected);
    const QList<PdfTools::Word> b = PdfTools::Words(actual);
    QCOMPARE(b.size(), a.size());
    QVERIFY(!a.isEmpty());
    for (int i = 0; i < a.size(); ++i) {
        QCOMPARE(b[i].page, a[i].page);
        QCOMPARE(b[i].text, a[i].text);
        QVERIFY(qAbs(b[i].box.left() - a[i].box.left()) < 0.01 && qAbs(b[i].box.top() - a[i].box.top()) < 0.01);
    }
    const QStringList ra = PdfTools::Rasterize(expected, 72, scratch + "/expected");
    const QStringList rb = PdfTools::Rasterize(actual, 72, scratch + "/actual");
    QCOMPARE(rb.size(), ra.size());
    for (int i = 0; i < ra.size(); ++i)
        QVERIFY2(QImage(ra[i]) == QImage(rb[i]), qPrintable(QString("page %1 of the PDFs differs").arg(i + 1)));
}

// In English, as the library's session here.
ProgramRun gabarito(const QStringList &args) { return RunProgram("gabarito", QStringList{"--lang", "3"} + args); }

QStringList described(const ReportOutline &outline)
{
    QStringList lines;
    for (const OutlineEntry &e : outline)
        lines << QStringLiteral("%1 %2 -> %3").arg(e.level).arg(e.title).arg(e.page);
    return lines;
}

// The template over the demo database, laid out and archived into a file.
struct ArchivedTemplate {
    explicit ArchivedTemplate(const QString &file)
    {
        form.RefreshData();
        run = form.ppReport1->Generate();
        ReportArchive::Write(*run, "A4", "Report", file);
    }
    TF_RGabaritoClassificacaoFinal form;
    std::shared_ptr<PageGenerator> run;
};

// The sample archive's model, to change and write again with a good checksum.
ArchiveModel sampleModel(const QString &scratch)
{
    WriteSampleArchive(scratch);
    return ArchiveModel::Parse(FileBytes(scratch));
}

// What opening an archive and printing it (to PDF, and to a picture as the preview does) raises.
QString printed(const QString &file, const QString &pdf)
{
    return errorOf([&] {
        ArchivedReport archive(file);
        ReportDevices::WritePdf(archive, archive.DocumentName(), pdf);
        for (int n = 1; archive.HasPage(n); ++n)
            ReportDevices::RenderPage(archive, n, 20);
    });
}

} // namespace

class TestReportArchive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTripDrawsTheSamePages();
    void archiveDevice();
    void printDialogArchiveChoice();
    void previewShowsArchive();
    void damagedRefused_data();
    void damagedRefused();
    void fontsOutOfBounds_data();
    void fontsOutOfBounds();
    void geometryAtTheLimits_data();
    void geometryAtTheLimits();
    void sizesOutOfBounds_data();
    void sizesOutOfBounds();
    void runTooLargeIsNotWritten();
    void outlineTravelsWithTheArchive();
    void readsTheFirstFormat();
    void commandLine();
    void fileDefaults_data();
    void fileDefaults();
    void realDialogOffersDefaults();
    void dialogFileFailuresKeepOlderFile_data();
    void dialogFileFailuresKeepOlderFile();

private:
    // "&Imprime" with the dialog's file choice set to file; the failures the form raised.
    QStringList printToFile(const QString &file);

    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
    QTemporaryDir m_out;
    QByteArray m_home;
    QByteArray m_configHome;
};

void TestReportArchive::initTestCase()
{
    m_home = qgetenv("HOME");
    m_configHome = qgetenv("XDG_CONFIG_HOME");
}

void TestReportArchive::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    // an English session: the messages below are checked in the code's own words (test_languages
    // checks them in each language)
    m_demo->HandOver({{QStringLiteral("LANGUAGE"), 3}});
    Library_DBSync(m_demo->Handle());
}

void TestReportArchive::cleanup()
{
    PrintDialog::SetHandler({});
    Application->SetOnException({});
    m_lib.reset();
    m_demo.reset();
    qputenv("HOME", m_home);
    if (m_configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_configHome);
}

// The template (eight pages, the company logo on each) archived from a run and read back: the same
// display lists and pictures, the same drawn pages, and the same PDF once printed.
void TestReportArchive::roundTripDrawsTheSamePages()
{
    TF_RGabaritoClassificacaoFinal form;
    form.RefreshData();
    TppReport &report = *form.ppReport1;
    const auto run = report.Generate();
    const QString file = m_out.filePath("gabarito.raf");
    ReportArchive::Write(*run, report.PrinterSetup.PaperName, report.PrinterSetup.DocumentName, file);
    QCOMPARE(run->PageCount(), 8);
    QVERIFY(!run->PageAt(1)->images.isEmpty()); // the logo travels too

    ArchivedReport archive(file);
    QCOMPARE(archive.PaperName(), QString("A4"));
    QCOMPARE(archive.DocumentName(), QString("Report"));
    comparePages(*run, archive);

    const QString original = m_out.filePath("original.pdf");
    const QString reprinted = m_out.filePath("reprinted.pdf");
    ReportDevices::WritePdf(*run, report.PrinterSetup.DocumentName, original);
    ReportDevices::WritePdf(archive, archive.DocumentName(), reprinted);
    comparePdfs(original, reprinted, m_out.path());
}

// The "ArchiveFile" device writes the run to TextFileName; a code Code 39 cannot carry is archived as
// its text and reported once the file is complete, as the other file devices do.
void TestReportArchive::archiveDevice()
{
    MemoryData data({});
    data.Query("SELECT 'Macho' AS DESCRICAO, 'xG1' AS COD_BARRA UNION ALL SELECT 'Fêmea', 'xG2ç'");
    TppBDEPipeline pipeline;
    pipeline.DataSource = data.Source();
    TppReport report;
    CodeSheet::Build(report, pipeline);
    report.DeviceType = "ArchiveFile";
    report.TextFileName = m_out.filePath("dispositivo.raf");
    const QString error = errorOf([&] { report.Print(); });
    QVERIFY2(error.contains("xG2ç"), qPrintable(error));
    ArchivedReport archive(report.TextFileName);
    QCOMPARE(archive.PageCount(), 1);
    QStringList texts;
    for (const PageItem &item : archive.PageAt(1)->items)
        texts << item.text;
    QVERIFY(texts.contains("XG1"));  // a bar code
    QVERIFY(texts.contains("xG2ç")); // the text in its place
}

// "&Imprime" with the archive chosen in the print dialog writes the archive, and no printer output.
void TestReportArchive::printDialogArchiveChoice()
{
    const QString file = m_out.filePath("escolhido.raf");
    const QStringList errors = printToFile(file);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    ArchivedReport archive(file);
    QCOMPARE(archive.PageCount(), 8);
}

// The preview opens an archive without a report: first page shown, navigation, and printing the
// archived pages to a PDF through the print dialog.
void TestReportArchive::previewShowsArchive()
{
    const QString file = m_out.filePath("visualizar.raf");
    const ArchivedTemplate archived(file);
    const auto &run = archived.run;
    const QString pdf = m_out.filePath("visualizar.pdf");
    PrintDialog::SetHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    TF_Preview preview;
    bool checked = false;
    QTimer::singleShot(0, &preview, [&] {
        if (QTest::qWaitForWindowActive(&preview) && QTest::qWaitFor([&] { return preview.Executed; })) {
            QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 1);
            QCOMPARE(preview.ppViewer1->CurrentPage()->items.size(), run->PageAt(1)->items.size());
            preview.ppViewer1->LastPage();
            QCOMPARE(preview.ppViewer1->AbsolutePageNo(), 8);
            QCOMPARE(preview.NumEdit1->text(), QString("8"));
            QCOMPARE(preview.ppViewer1->Status(), QString("Page 8 of 8"));
            preview.B_Imprime->click();
            checked = true;
        }
        preview.close();
    });
    preview.ExecuteArchive(file);
    QVERIFY(checked);
    QCOMPARE(PdfTools::PageCount(pdf), 8);
    const QString direct = m_out.filePath("direto.pdf");
    ReportDevices::WritePdf(*run, "Report", direct);
    comparePdfs(direct, pdf, m_out.path());
}

void TestReportArchive::damagedRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing"
                                  << "Cannot open the report archive";
    QTest::newRow("empty file") << "empty"
                                << "is not a report archive";
    QTest::newRow("a PDF file") << "pdf"
                                << "is not a report archive";
    QTest::newRow("cut short") << "cut"
                               << "is damaged";
    QTest::newRow("a byte changed in a page") << "page byte"
                                              << "is damaged: its checksum does not match";
    QTest::newRow("a byte changed in the checksum") << "digest byte"
                                                    << "is damaged: its checksum does not match";
    QTest::newRow("a newer format") << "version"
                                    << "format 3; this program reads format 2";
    QTest::newRow("format 0") << "version 0"
                              << "is damaged";
    QTest::newRow("flags set") << "flags"
                               << "is damaged: its flags are 4, and this program knows none";
    QTest::newRow("no pages") << "no pages"
                              << "is damaged: it holds no pages";
}

// A damaged or foreign file is refused with an error naming it, by the archive, the preview (before
// its window opens) and gabarito (which writes nothing).
void TestReportArchive::damagedRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    CodeSheet::Sheet sheet(40);
    const QString good = m_out.filePath("bom.raf");
    ReportArchive::Write(sheet.report, good);
    QByteArray bytes = FileBytes(good);
    QVERIFY(bytes.size() > 100);
    const QString file = m_out.filePath("estragado.raf");
    QFile::remove(file);
    if (damage == "empty")
        bytes.clear();
    else if (damage == "pdf")
        bytes = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    else if (damage == "cut")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "page byte")
        bytes[40] = char(bytes[40] ^ 0x10);
    else if (damage == "digest byte")
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x01);
    else if (damage == "version")
        bytes[8] = 3;
    else if (damage == "version 0")
        bytes[8] = 0;
    // the rest with a good checksum, which anyone can compute
    else if (damage == "flags") {
        ArchiveModel model = ArchiveModel::Parse(bytes);
        model.flags = 4;
        bytes = model.Bytes();
    } else if (damage == "no pages") {
        ArchiveModel model = ArchiveModel::Parse(bytes);
        model.pages.clear();
        model.outline.clear();
        bytes = model.Bytes();
    }
    if (damage != "missing")
        WriteFileBytes(file, bytes);

    const QString error = errorOf([&] { ArchivedReport archive(file); });
    QVERIFY2(error.contains(message) && error.contains(file), qPrintable(error));

    TF_Preview preview;
    QCOMPARE(errorOf([&] { preview.ExecuteArchive(file); }), error);
    QVERIFY(!preview.isVisible());

    const QString pdf = m_out.filePath("estragado.pdf");
    const ProgramRun r = gabarito({"--from-archive", file, "--pdf", pdf});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));
}

void TestReportArchive::fontsOutOfBounds_data()
{
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QString>("message"); // empty: the archive opens and prints
    QTest::newRow("a billion points") << QByteArray("DejaVu Sans,1e9")
                                      << "font 0 is not valid: its size is 1e+09 points";
    QTest::newRow("a billionth of a point")
        << QByteArray("DejaVu Sans,1e-9") << "font 0 is not valid: its size is 1e-09 points";
    QTest::newRow("99,999,999 points") << QByteArray("Arial,99999999") << "font 0 is not valid: its size is 1e+08";
    QTest::newRow("sized in pixels") << QByteArray("Arial,-1,50,5,400,0,0,0,0,0")
                                     << "font 0 is not valid: its size is -1 points";
    QTest::newRow("no family") << QByteArray(",10") << "font 0 is not valid";
    QTest::newRow("letters a kilometre apart")
        << QByteArray("Arial,10,-1,5,400,0,0,0,0,0,0,1,1e9,0,0,1") << "font 0 is not valid: its spacing";
    QTest::newRow("the largest size") << QByteArray("Arial,1000") << QString();
    QTest::newRow("the smallest size") << QByteArray("Arial,1") << QString();
}

// A font that Qt's font engine cannot load at its size (a crash in the PDF device) or that is no
// font is refused as damaged when the archive opens: by the reader, the preview and gabarito, which
// exits with an error and writes nothing. Sizes at the bounds print.
void TestReportArchive::fontsOutOfBounds()
{
    QFETCH(QByteArray, description);
    QFETCH(QString, message);
    ArchiveModel model = sampleModel(m_out.filePath("amostra.raf"));
    model.fonts[0] = description;
    const QString file = m_out.filePath("fonte.raf");
    WriteFileBytes(file, model.Bytes());
    const QString pdf = m_out.filePath("fonte.pdf");
    QFile::remove(pdf);
    const QString error = errorOf([&] { ArchivedReport archive(file); });
    const ProgramRun r = gabarito({"--from-archive", file, "--pdf", pdf});
    if (message.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(PdfTools::PageCount(pdf), 3);
        return;
    }
    QVERIFY2(error.contains("is damaged: " + message), qPrintable(error));
    TF_Preview preview;
    QCOMPARE(errorOf([&] { preview.ExecuteArchive(file); }), error);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));
}

void TestReportArchive::geometryAtTheLimits_data()
{
    QTest::addColumn<int>("item"); // of the sample's page 1: 2 a text, 4 a bar code
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message"); // empty: prints
    constexpr int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    const QString beyond = "page 1 has an item with a coordinate or size beyond 100 m";
    QTest::newRow("a text at the largest x") << 2 << "x" << intMax << beyond;
    QTest::newRow("a text at the smallest y") << 2 << "y" << intMin << beyond;
    QTest::newRow("a text as wide as an int") << 2 << "width" << intMax << beyond;
    QTest::newRow("a bar code at the largest x") << 4 << "x" << intMax - 1 << beyond;
    QTest::newRow("a bar code as tall as an int") << 4 << "height" << intMax << beyond;
    QTest::newRow("a bar code of the most negative height") << 4 << "height" << intMin + 1 << beyond;
    QTest::newRow("bars half an int wide") << 4 << "value" << intMax / 2 << "page 1 has a bar code wider than 100 m";
    QTest::newRow("bars of no width") << 4 << "value" << 0 << "page 1 has a bar code of narrow width 0 µm";
    QTest::newRow("a text 100 m away") << 2 << "x" << 100000000 << QString();
    QTest::newRow("a bar code 100 m below") << 4 << "y" << 100000000 << QString();
}

// An item whose place, size or bar widths pass the integers the painters compute with is refused as
// damaged when its page is read (printing or previewing it), not wrapped round; within the bounds,
// the page prints.
void TestReportArchive::geometryAtTheLimits()
{
    QFETCH(int, item);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, message);
    ArchiveModel model = sampleModel(m_out.filePath("amostra.raf"));
    PageRecordModel page = PageRecordModel::Parse(model.pages[0]);
    PageRecordModel::Item &changed = page.items[item];
    (field == "x"       ? changed.x
     : field == "y"     ? changed.y
     : field == "width" ? changed.width
     : field == "value" ? changed.value
                        : changed.height) = value;
    model.pages[0] = page.Bytes();
    const QString file = m_out.filePath("limites.raf");
    WriteFileBytes(file, model.Bytes());
    const QString error = printed(file, m_out.filePath("limites.pdf"));
    if (message.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.contains("is damaged: " + message), qPrintable(error));
}

void TestReportArchive::sizesOutOfBounds_data()
{
    QTest::addColumn<QString>("bomb");
    QTest::addColumn<QString>("message");
    QTest::newRow("a page that states 300 MB") << "page states 300 MB"
                                               << "a block would decompress to 314572800 bytes (at most 16777216)";
    QTest::newRow("a page that inflates past what it states")
        << "page inflates past"
        << "a block does not decompress to the 100 bytes it states";
    QTest::newRow("100,001 items") << "items"
                                   << "page 3 has 100001 items (at most 100000)";
    QTest::newRow("a text of 64 KiB and a byte") << "text"
                                                 << "page 1 has a text of 65537 bytes (at most 65536)";
    QTest::newRow("a picture of 4096 x 4097 pixels") << "picture"
                                                     << "a picture takes 67125248 bytes (at most 67108864)";
    QTest::newRow("a paper name of 64 KiB and a byte") << "name"
                                                       << "a text of 65537 bytes (at most 65536)";
}

// What a page may inflate to, and what a text, an item list, a picture may hold, are bounded: past
// the bound the archive is refused as damaged, before the memory is taken.
void TestReportArchive::sizesOutOfBounds()
{
    QFETCH(QString, bomb);
    QFETCH(QString, message);
    ArchiveModel model = sampleModel(m_out.filePath("amostra.raf"));
    if (bomb == "page states 300 MB") {
        QByteArray block = ArchiveModel::Block(QByteArray(1, '\0'));
        qToBigEndian(quint32(300) << 20, block.data());
        model.storedPages.insert(0, block);
    } else if (bomb == "page inflates past") {
        QByteArray block = ArchiveModel::Block(QByteArray(4096, '\0'));
        qToBigEndian(quint32(100), block.data());
        model.storedPages.insert(0, block);
    } else if (bomb == "items") {
        PageRecordModel page = PageRecordModel::Parse(model.pages[2]);
        page.items = QList<PageRecordModel::Item>(100001, page.items.last());
        model.pages[2] = page.Bytes();
    } else if (bomb == "text") {
        PageRecordModel page = PageRecordModel::Parse(model.pages[0]);
        page.items[2].text = QByteArray(65537, 'A');
        model.pages[0] = page.Bytes();
    } else if (bomb == "picture") {
        // width, height, format, dots per metre, no colours and no rows: refused before the rows
        QByteArray record;
        QDataStream s(&record, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s << qint32(4096) << qint32(4097) << quint32(QImage::Format_ARGB32) << qint32(0) << qint32(0) << quint32(0)
          << quint32(0);
        model.pictures[0] = record;
    } else if (bomb == "name") {
        model.paperName = QByteArray(65537, 'A');
    }
    const QString file = m_out.filePath("bomba.raf");
    WriteFileBytes(file, model.Bytes());
    const QString error = printed(file, m_out.filePath("bomba.pdf"));
    QVERIFY2(error.contains("is damaged: " + message), qPrintable(error));
}

// A run with more than an archive holds (a text longer than 64 KiB) is refused with an error saying
// so, and the archive it was to replace stays as it was.
void TestReportArchive::runTooLargeIsNotWritten()
{
    CodeSheet::Sheet sheet("SELECT replace(hex(zeroblob(35000)), '0', 'x') AS DESCRICAO, 'xF51' AS COD_BARRA");
    const QString file = m_out.filePath("grande.raf");
    WriteFileBytes(file, "earlier archive");
    const QString error = errorOf([&] { ReportArchive::Write(sheet.report, file); });
    QVERIFY2(error.contains("The report archive " + file +
                            " cannot hold this report: page 1 has a text of 70000 bytes (at most 65536)"),
             qPrintable(error));
    QCOMPARE(FileBytes(file), QByteArray("earlier archive"));
}

// The template's outline (a node per group, under it a node per page) travels with the archive: the
// archive holds the run's outline, a reprint by gabarito carries the same bookmarks as a PDF of the
// run, and the archive's preview shows it in its outline pane.
void TestReportArchive::outlineTravelsWithTheArchive()
{
    const QString file = m_out.filePath("marcadores.raf");
    const ArchivedTemplate archived(file);
    const auto &run = archived.run;
    const ReportOutline outline = run->Outline();
    QCOMPARE(outline.size(), 15); // seven groups over eight pages
    ArchivedReport archive(file);
    QCOMPARE(described(archive.KnownOutline()), described(outline));

    const QString original = m_out.filePath("original.pdf");
    ReportDevices::WritePdf(*run, "Report", original);
    const QString reprinted = m_out.filePath("reimpresso.pdf");
    const ProgramRun r = gabarito({"--from-archive", file, "--pdf", reprinted});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList bookmarks = PdfTools::Bookmarks(original);
    QCOMPARE(bookmarks.size(), outline.size());
    QCOMPARE(PdfTools::Bookmarks(reprinted), bookmarks);

    TF_Preview preview;
    QStringList shown;
    QTimer::singleShot(0, &preview, [&] {
        if (QTest::qWaitForWindowActive(&preview) && QTest::qWaitFor([&] { return preview.Executed; })) {
            QDir().mkpath(TALMA_BINARY_DIR "/screenshots");
            preview.grab().save(TALMA_BINARY_DIR "/screenshots/preview-archive-outline.png");
            if (auto *pane = preview.findChild<PreviewOutline *>("PreviewOutline"))
                for (QTreeWidgetItemIterator it(pane); *it; ++it)
                    shown << QStringLiteral("%1 %2 -> %3")
                                 .arg((*it)->parent() ? 1 : 0)
                                 .arg((*it)->text(0))
                                 .arg((*it)->data(0, Qt::UserRole).toInt());
        }
        preview.close();
    });
    preview.ExecuteArchive(file);
    QCOMPARE(shown, described(outline));
}

// A file of the first format (written by that format's writer: tests/golden/archive-format-1.raf,
// the sample pages) still reads: the same pages, pictures and fonts, and no outline. Archived again
// it takes the current format and keeps its pages.
void TestReportArchive::readsTheFirstFormat()
{
    const QString golden = TALMA_SOURCE_DIR "/tests/golden/archive-format-1.raf";
    QCOMPARE(ArchiveModel::Parse(FileBytes(golden)).version, quint16(1));
    SamplePages sample;
    ArchivedReport first(golden);
    QCOMPARE(first.DocumentName(), QString("Amostra"));
    comparePages(sample, first);
    QVERIFY(first.KnownOutline().isEmpty());
    const QString pdf = m_out.filePath("formato1.pdf");
    ReportDevices::WritePdf(first, first.DocumentName(), pdf);
    QVERIFY(PdfTools::Bookmarks(pdf).isEmpty());

    const QString again = m_out.filePath("formato-atual.raf");
    ReportArchive::Write(first, first.PaperName(), first.DocumentName(), again);
    QCOMPARE(ArchiveModel::Parse(FileBytes(again)).version, ReportArchive::FormatVersion);
    ArchivedReport current(again);
    comparePages(sample, current);
}

// gabarito archives the sheet from the database, and prints the archive later with the database gone.
void TestReportArchive::commandLine()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("db");
    QCOMPARE(RunProgram("talma-host", {"--create-demo", db}).code, 0);
    const QString file = dir.filePath("gabarito.raf");
    ProgramRun r = gabarito({"--db", db, "--archive", file});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(QDir(db).removeRecursively());

    const QString pdf = dir.filePath("reimpresso.pdf");
    r = gabarito({"--from-archive", file, "--pdf", pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(PdfTools::PageCount(pdf), 8);
    ArchivedReport archive(file);
    const QString expected = dir.filePath("esperado.pdf");
    ReportDevices::WritePdf(archive, archive.DocumentName(), expected);
    comparePdfs(expected, pdf, dir.path());
    const QStringList page1 = PdfTools::Rasterize(pdf, 300, dir.filePath("p"));
    QVERIFY(!PdfTools::ScanCode39(page1.first()).isEmpty());

    r = RunProgram("gabarito", {"--from-archive", file}); // no --lang
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("--from-archive: --pdf ARQUIVO"),
             qPrintable(r.err)); // Portuguese, the default session language
}

// Output to a file defaults to Report.pdf in the documents folder, or in the home folder when there
// is no documents folder; the archive to ReportArchive.raf beside it.
void TestReportArchive::fileDefaults_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

void TestReportArchive::fileDefaults()
{
    QFETCH(bool, documents);
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    if (documents)
        QVERIFY(QDir(home.path()).mkpath("Documents"));
    const QString folder = documents ? home.filePath("Documents") : home.path();
    QCOMPARE(PrintDialog::DefaultFolder(), folder);
    QCOMPARE(PrintDialog::DefaultPdfFile(), folder + "/Report.pdf");
    QCOMPARE(PrintDialog::DefaultArchiveFile(), folder + "/ReportArchive.raf");

    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("printers are installed: the printer stays the default output");
    // no printer: a confirmed dialog prints to the default file, as a PDF, with nothing typed
    QString offered;
    PrintDialog::SetHandler([&](QPrinter &printer) {
        offered = printer.outputFileName();
        return printer.outputFormat() == QPrinter::PdfFormat;
    });
    CodeSheet::Sheet sheet(4);
    sheet.report.DeviceType = "Printer";
    sheet.report.Print();
    QCOMPARE(offered, folder + "/Report.pdf");
    QCOMPARE(PdfTools::PageCount(offered), 1);
}

// The platform's dialog as the user sees it: the file field holds the default name, and the archive
// tab offers ReportArchive.raf; ticking it makes the archive the output.
void TestReportArchive::realDialogOffersDefaults()
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QVERIFY(QDir(home.path()).mkpath("Documents"));
    QString fileField;
    QString archiveField;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog && QTest::qWaitFor([&] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); }))
            dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *field = dialog->findChild<QLineEdit *>("filename"))
            fileField = field->text();
        if (auto *field = dialog->findChild<QLineEdit *>("ArchiveFile"))
            archiveField = field->text();
        if (auto *box = dialog->findChild<QCheckBox *>("ArchiveChosen")) {
            box->setChecked(true);
            if (auto *tabs = qobject_cast<QTabWidget *>(box->parentWidget()->parentWidget()->parentWidget()))
                tabs->setCurrentWidget(box->parentWidget());
        }
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text().startsWith("&Options") || b->text().startsWith("Options"))
                b->click();
        QDir().mkpath(TALMA_BINARY_DIR "/screenshots");
        dialog->grab().save(TALMA_BINARY_DIR "/screenshots/print-dialog-archive.png");
        dialog->accept();
    });
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(PrintDialog::Execute(printer, nullptr));
    QCOMPARE(fileField, home.filePath("Documents/Report.pdf"));
    QCOMPARE(archiveField, home.filePath("Documents/ReportArchive.raf"));
    QVERIFY(PrintDialog::ArchiveChosen(printer));
    QCOMPARE(printer.outputFileName(), home.filePath("Documents/ReportArchive.raf"));
}

QStringList TestReportArchive::printToFile(const QString &file)
{
    PrintDialog::SetHandler([&](QPrinter &printer) {
        if (file.endsWith(".pdf"))
            printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    QStringList errors;
    Application->SetOnException([&](QObject *, const std::exception &e) { errors << ExceptionMessage(e); });
    TF_RGabaritoClassificacaoFinal form;
    form.B_Imprime->click();
    return errors;
}

// The print dialog's file choices, a PDF or an archive, on a disk without room for its last block, or
// naming a FIFO or a device: the print fails with the file and the reason, and what was there stays.
void TestReportArchive::dialogFileFailuresKeepOlderFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("target"); // "disk", "fifo", "device"
    for (const char *suffix : {"pdf", "raf"})
        for (const char *target : {"disk", "fifo", "device"})
            QTest::addRow("%s, %s", suffix, target) << suffix << target;
}

void TestReportArchive::dialogFileFailuresKeepOlderFile()
{
    QFETCH(QString, suffix);
    QFETCH(QString, target);
    SmallDisk disk;
    QTemporaryDir plain;
    if (target == "disk" && !disk.IsMounted())
        QSKIP(qPrintable(disk.Error()));
    const QString folder = target == "disk" ? disk.Path() : plain.path();
    const QString file = folder + "/relatorio." + suffix;
    const QByteArray older("o relatório de ontem");
    QString reason;
    if (target == "disk") {
        const QString sample = m_out.filePath("amostra." + suffix);
        QVERIFY(printToFile(sample).isEmpty());
        WriteFileBytes(file, older);
        disk.LeaveRoom((QFileInfo(sample).size() - 512) / SmallDisk::Block * SmallDisk::Block);
        reason = QString("Cannot write %1: %2").arg(file, qt_error_string(ENOSPC));
    } else {
        if (!MakeSpecialFile(file, target == "fifo"))
            QSKIP("no device nodes can be made here");
        reason = QString("%1 is not a regular file; it is left as it is").arg(file);
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(printToFile(file), QStringList{reason});
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
    if (target == "disk")
        QCOMPARE(FileBytes(file), older);
    else
        QVERIFY(IsSpecialFile(file, target == "fifo"));
}

QTEST_MAIN(TestReportArchive)
#include "test_report_archive.moc"
