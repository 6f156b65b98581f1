// Printing to a CUPS printer as a plant prints: the print dialog (answered offscreen) chooses a queue
// of a private print server, and what the queue's device received is read back: the document (page
// count, paper, fonts, every code scanned by zbar) and the job's name, copies and options. Stopped,
// refusing, missing and unreachable printers, and jobs that fail midway on either side, reach the user
// with the server's reason and leave nothing printed.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/U_Preview.h"
#include "library/Library.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/TppReport.h"
#include "reports/GabaritoQuery.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/PrintServer.h"
#include "tests/support/ReportFixture.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cups/ipp.h>
#include <memory>

class TestPrintJobs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sheetReachesThePrinter();
    void dialogChoicesTravelWithTheJob_data();
    void dialogChoicesTravelWithTheJob();
    void everyReportPrints_data();
    void everyReportPrints();
    void failuresReachTheUser_data();
    void failuresReachTheUser();
    void failureMidwayCancelsTheJob_data();
    void failureMidwayCancelsTheJob();

private:
    struct Choice {
        QString printer = QStringLiteral("Etiquetas");
        int copies = 1;
        bool collate = true;
        QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
        int from = 0, to = 0;           // a page range, when from > 0
        std::function<void()> beforeOk; // what happens while the dialog is open
    };
    // The print dialog answers with these choices, as a user would pick them.
    void answerDialog(Choice choice);
    // The job the last print sent, as the queue's device received it.
    PrintServer::Received lastJob();

    std::unique_ptr<PrintServer> m_server;
    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
    QTemporaryDir m_out;
    QStringList m_errors;
    int m_jobsBefore = 0;
    bool m_serverTouched = false; // a case took the server or a queue away
    bool m_printerChosen = false; // the dialog knew the queue (an unknown name would turn it into a file output)
};

void TestPrintJobs::initTestCase() { m_server = std::make_unique<PrintServer>(); }

void TestPrintJobs::cleanupTestCase() { m_server.reset(); }

void TestPrintJobs::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    Library_DBSync(m_demo->Handle());
    m_errors.clear();
    Application->SetOnException([this](QObject *, const std::exception &e) { m_errors << ExceptionMessage(e); });
    m_jobsBefore = m_server->LastJobId();
    m_printerChosen = false;
}

void TestPrintJobs::cleanup()
{
    PrintDialog::SetHandler({});
    m_lib.reset();
    m_demo.reset();
    if (m_serverTouched) {
        m_server->Stop();
        m_server->Start(); // with its queues as they began
        m_serverTouched = false;
    }
}

void TestPrintJobs::answerDialog(Choice choice)
{
    PrintDialog::SetHandler([this, choice](QPrinter &printer) {
        printer.setPrinterName(choice.printer);
        m_printerChosen = printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == choice.printer;
        printer.setCopyCount(choice.copies);
        printer.setCollateCopies(choice.collate);
        printer.setDuplex(choice.duplex);
        if (choice.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(choice.from, choice.to);
        }
        if (choice.beforeOk)
            choice.beforeOk();
        return true;
    });
}

PrintServer::Received TestPrintJobs::lastJob()
{
    const int job = m_server->LastJobId();
    if (job <= m_jobsBefore)
        throw Exception(QStringLiteral("no job reached the print server"));
    const std::optional<PrintServer::Received> received = m_server->Wait(job);
    if (!received)
        throw Exception(QStringLiteral("job %1 never reached the queue's device").arg(job));
    return *received;
}

// The template's "&Imprime" to a queue: the server receives the sheet as the PDF device draws it,
// unscaled on exact A4, with subset fonts and the bar font, and every code on it scans.
void TestPrintJobs::sheetReachesThePrinter()
{
    answerDialog({});
    TF_RGabaritoClassificacaoFinal form;
    form.B_Imprime->click();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QVERIFY(m_printerChosen);
    const PrintServer::Received job = lastJob();
    QCOMPARE(job.title, QString("Report"));
    QCOMPARE(job.options.value("print-scaling"), QString("none"));
    QCOMPARE(job.options.value("media"), QString("iso_a4_210x297mm"));
    QCOMPARE(job.options.value("document-format", "application/pdf"), QString("application/pdf"));

    const QString pdf = job.document;
    QCOMPARE(PdfTools::PageCount(pdf), 8);
    const auto size = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))
                          .match(PdfTools::Output(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY(size.hasMatch());
    QCOMPARE(qRound(size.captured(1).toDouble() * 25.4 / 72 * 100), 21000);
    QCOMPARE(qRound(size.captured(2).toDouble() * 25.4 / 72 * 100), 29700);
    // every font embedded, the outline fonts as subsets ("ABCDEF+Name"), the bars a Type 3 font
    const QStringList fonts =
        PdfTools::Output(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(fonts.size() >= 3);
    bool barFont = false;
    for (const QString &line : fonts) {
        const QStringList f = line.simplified().split(' ');
        QCOMPARE(f.at(f.size() - 5), QString("yes"));
        if (line.contains(QLatin1String("Type 3")))
            barFont = true;
        else
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")).match(f.at(0)).hasMatch(), qPrintable(line));
    }
    QVERIFY(barFont);

    // the codes the query gives, each read back from the printed pages
    QStringList expected;
    TQuery q;
    q.SQL().Assign(GabaritoQuerySQL());
    for (q.Open(); !q.Eof(); q.Next())
        expected << q.FieldByName("COD_BARRA").AsString().toUpper();
    QStringList scanned;
    for (const QString &page : PdfTools::Rasterize(pdf, 300, m_out.filePath("fila")))
        scanned << PdfTools::ScanCode39(page);
    expected.sort();
    scanned.sort();
    QCOMPARE(scanned, expected);
}

void TestPrintJobs::dialogChoicesTravelWithTheJob_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("duplex");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QString>("handling");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("firstPage");
    const QString collated = "separate-documents-collated-copies";
    const QString uncollated = "separate-documents-uncollated-copies";
    QTest::newRow("the whole sheet, one copy, one side")
        << 1 << true << int(QPrinter::DuplexNone) << 0 << 0 << "one-sided" << collated << 8 << 1;
    QTest::newRow("pages 2 to 4, three collated copies, both sides")
        << 3 << true << int(QPrinter::DuplexLongSide) << 2 << 4 << "two-sided-long-edge" << collated << 3 << 2;
    QTest::newRow("the last page, two uncollated copies, turned on the short edge")
        << 2 << false << int(QPrinter::DuplexShortSide) << 8 << 8 << "two-sided-short-edge" << uncollated << 1 << 8;
    QTest::newRow("both sides as the printer sees fit: portrait turns on the long edge")
        << 1 << true << int(QPrinter::DuplexAuto) << 0 << 0 << "two-sided-long-edge" << collated << 8 << 1;
}

// Copies, collation, duplex and the page range chosen in the dialog are the job's; the document holds
// just the pages of the range, so that a queue that passes documents through unfiltered prints them too.
void TestPrintJobs::dialogChoicesTravelWithTheJob()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, duplex);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, sides);
    QFETCH(QString, handling);
    QFETCH(int, pages);
    QFETCH(int, firstPage);
    Choice choice;
    choice.copies = copies;
    choice.collate = collate;
    choice.duplex = QPrinter::DuplexMode(duplex);
    choice.from = from;
    choice.to = to;
    answerDialog(choice);
    TF_RGabaritoClassificacaoFinal form;
    form.B_Imprime->click();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const PrintServer::Received job = lastJob();
    QCOMPARE(job.copies, copies);
    QCOMPARE(job.options.value("sides"), sides);
    QCOMPARE(job.options.value("multiple-document-handling"), handling);
    QCOMPARE(job.options.value("print-scaling"), QString("none"));
    QCOMPARE(PdfTools::PageCount(job.document), pages);
    // the first page printed is the sheet's page firstPage: its footer says so
    const QList<PdfTools::Word> words = PdfTools::Words(job.document);
    QString number;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i].page == 1 && words[i].text == QLatin1String("Pag.:"))
            number = words[i + 1].text;
    QCOMPARE(number, QString::number(firstPage));
}

void TestPrintJobs::everyReportPrints_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("pages");
    QTest::newRow("the template's Imprime") << "template"
                                            << "Report"
                                            << "Gabarito Classificação Final" << 8;
    QTest::newRow("the preview's Imprime") << "preview"
                                           << "Report"
                                           << "Gabarito Classificação Final" << 8;
    QTest::newRow("an archive printed from the preview") << "archive"
                                                         << "Report"
                                                         << "Gabarito Classificação Final" << 8;
    QTest::newRow("the inconsistency list's Imprime") << "inconsistencies"
                                                      << "Relatorio"
                                                      << "Relação Inconsistências Contabilização" << 1;
}

// Each way a report reaches the printer ends in the same job on the server.
void TestPrintJobs::everyReportPrints()
{
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(int, pages);
    answerDialog({});
    // the preview prints once its pages are there, then closes
    ModalAnswer previewPrints([](QWidget *modal) {
        if (auto *preview = dynamic_cast<TF_Preview *>(modal)) {
            if (QTest::qWaitFor([&] { return preview->Executed; }))
                preview->B_Imprime->click();
            preview->close();
        }
    });
    if (how == QLatin1String("template")) {
        TF_RGabaritoClassificacaoFinal form;
        form.B_Imprime->click();
    } else if (how == QLatin1String("preview")) {
        TF_RGabaritoClassificacaoFinal form;
        form.B_Visualiza->click();
    } else if (how == QLatin1String("archive")) {
        TF_RGabaritoClassificacaoFinal form;
        form.RefreshData();
        const QString file = m_out.filePath(QStringLiteral("reimpressao.raf"));
        ReportArchive::Write(*form.ppReport1, file);
        TF_Preview preview;
        preview.ExecuteArchive(file);
    } else {
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
            Application->CreateForm<TF_ProcessarContabilizacaoInconsistencia>());
        form->B_Imprime->click();
    }
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const PrintServer::Received job = lastJob();
    QCOMPARE(job.title, title);
    QCOMPARE(job.options.value("print-scaling"), QString("none"));
    QCOMPARE(job.options.value("media"), QString("iso_a4_210x297mm")); // the list's 210.079 x 296.863 mm too
    QCOMPARE(PdfTools::PageCount(job.document), pages);
    QStringList page1;
    for (const PdfTools::Word &w : PdfTools::Words(job.document))
        if (w.page == 1)
            page1 << w.text;
    QVERIFY2(page1.join(' ').contains(heading), qPrintable(page1.join(' ')));
}

void TestPrintJobs::failuresReachTheUser_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("message");
    // the session's language is the default one, Portuguese; the server's reason follows as it words it
    QTest::newRow("a stopped printer") << "Parada"
                                       << ""
                                       << "^A impressora \"Parada\" está parada: Sem papel na bandeja 2$";
    QTest::newRow("a printer not accepting jobs")
        << "Recusa"
        << ""
        << "^A impressora \"Recusa\" recusou o trabalho: .*\"Recusa\".*$"; // in the session's language
    QTest::newRow("a printer removed while the dialog was open")
        << "Etiquetas"
        << "remove"
        << "^A impressora \"Etiquetas\" não foi encontrada no servidor de impressão: .+$";
    QTest::newRow("the print server gone while the dialog was open")
        << "Etiquetas"
        << "stop"
        << "^Não foi possível contatar o servidor de impressão /.+/cups\\.sock: .+$";
}

// Each failure reaches the user as one message with the server's reason, and no job is left queued.
void TestPrintJobs::failuresReachTheUser()
{
    QFETCH(QString, printer);
    QFETCH(QString, meanwhile);
    QFETCH(QString, message);
    Choice choice;
    choice.printer = printer;
    choice.beforeOk = [this, meanwhile] {
        m_serverTouched = !meanwhile.isEmpty();
        if (meanwhile == QLatin1String("remove"))
            m_server->RemoveQueue(QStringLiteral("Etiquetas"));
        else if (meanwhile == QLatin1String("stop"))
            m_server->Stop();
    };
    answerDialog(choice);
    TF_RGabaritoClassificacaoFinal form;
    form.B_Imprime->click();
    QVERIFY(m_printerChosen);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(QRegularExpression(message).match(m_errors[0]).hasMatch(), qPrintable(m_errors[0]));
    // nothing queued, and the form ready for the next click
    if (meanwhile != QLatin1String("stop"))
        QVERIFY(m_server->LastJobId() <= m_jobsBefore);
    QVERIFY(!form.BotaoClicado);
}

void TestPrintJobs::failureMidwayCancelsTheJob_data()
{
    QTest::addColumn<bool>("onTheServer");
    QTest::addColumn<QString>("message");
    QTest::newRow("the report fails on page 4") << false << "^A consulta falhou na página 4$";
    QTest::newRow("an operator cancels the job on the server while page 4 is laid out")
        << true << "^A impressora \"Etiquetas\" não aceitou o trabalho \"Report\": .+$";
}

// A job that fails after it was created is cancelled on the server and never reaches the device; the
// print raises our own failure as it is, or the server's reason for its.
void TestPrintJobs::failureMidwayCancelsTheJob()
{
    QFETCH(bool, onTheServer);
    QFETCH(QString, message);
    CodeSheet::Sheet sheet(300); // ten pages
    int headers = 0;
    sheet.report.HeaderBand.BeforePrint = [&] {
        if (++headers != 4)
            return;
        if (!onTheServer)
            throw Exception(QStringLiteral("A consulta falhou na página 4"));
        m_server->CancelJobs(QStringLiteral("Etiquetas"));
    };
    answerDialog({});
    QString raised;
    try {
        PrinterDevice::Print(sheet.report, true);
    } catch (const Exception &e) {
        raised = e.Message();
    }
    QVERIFY2(QRegularExpression(message).match(raised).hasMatch(), qPrintable(raised));
    const QList<PrintServer::JobState> jobs = m_server->Jobs();
    QVERIFY(!jobs.isEmpty() && jobs.last().id > m_jobsBefore);
    QCOMPARE(jobs.last().state, int(IPP_JSTATE_CANCELED));
    QVERIFY(!m_server->Wait(jobs.last().id, 2000));
}

QTEST_MAIN(TestPrintJobs)
#include "test_print_jobs.moc"
