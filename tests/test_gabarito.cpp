// The final classification template end to end: the demo sheet printed and scanned page by page, the
// page header's logo and user, refreshing, printing and cancelling, bad codes and database failures,
// and the export with its clock check.
#include "forms/U_Preview.h"
#include "library/Library.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "platform/report/DisplayList.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "reports/GabaritoQuery.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "standin/StandinServer.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {
// The bytes the program holds from the allocator.
qint64 allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer puts its own allocator in place of malloc, so the C library's figures
    // would not describe this heap.
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // The fields of mallinfo2 are size_t; the older mallinfo has int fields, which wrap on a large
    // heap.
    return qint64(mallinfo2().uordblks);
#endif
}
} // namespace

// Qt Test runs init and cleanup around each test and each data row, so library, database, handlers
// and clocks start anew for every one. The output folder and the print counter belong to the
// object and last through them all. What a button click throws ends up in m_errors through the
// application's exception handler, which is why the tests look there after a click and not for an
// exception.
class TestGabarito : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void demoSheetScansPageByPage();
    void thirtyOneCodesSpillOneCode();
    void onlyTheCommandLeft();
    void logoBox_data();
    void logoBox();
    void printTwiceShowsFreshData();
    void previewTwiceShowsFreshData();
    void cancelledPrintPrintsNothing();
    void badCodeIsReportedOthersPrint();
    void databaseFailureReleasesButtons();
    void modalClockCheck_data();
    void modalClockCheck();
    void modelessIgnoresClocks();
    void closingModelessHidesIt();
    void showsKeepNothing();

private:
    // Prints the template through "&Imprime" with the print dialog answered: to a PDF, or cancelled.
    QString printThroughButton(TF_RGabaritoClassificacaoFinal &form, bool confirm = true);
    // Codes (as a reader returns them) per page, as the query lays them out: 30 a page, a group a page.
    QList<QStringList> expectedPages();

    std::unique_ptr<LoadedLibrary> m_lib;
    std::unique_ptr<DemoDb> m_demo;
    QTemporaryDir m_out;
    QStringList m_errors;
    // Not reset in init: the tests share m_out, so a number used twice could let a PDF from an
    // earlier print satisfy QFile::exists.
    int m_printed = 0;
};

void TestGabarito::init()
{
    m_lib = std::make_unique<LoadedLibrary>();
    m_demo = std::make_unique<DemoDb>();
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    Library_DBSync(m_demo->Handle());
    m_errors.clear();
    // The handler adds to the list and returns, so a test can count the reports, read their text
    // and go on using the same form.
    Application->SetOnException([this](QObject *, const std::exception &e) { m_errors << ExceptionMessage(e); });
}

void TestGabarito::cleanup()
{
    // The handlers hold references to locals of the finished test, so they are taken out before
    // anything can call them again.
    PrintDialog::SetHandler({});
    Dialogs::SetHandler({});
    // Both clocks are set program-wide; a value left here would carry over into the next test's
    // check.
    Clock::SetSource({});
    StandinServer::SetFixedClock({});
    StandinServer::SetClockOffset(0);
    // The library goes before the demo database, whose handle it was given in init; its unloading
    // also destroys the forms still open.
    m_lib.reset();
    m_demo.reset();
}

QString TestGabarito::printThroughButton(TF_RGabaritoClassificacaoFinal &form, bool confirm)
{
    const QString pdf = m_out.filePath(QString("impresso-%1.pdf").arg(++m_printed));
    // Captured by reference: the dialog is answered inside click(), while pdf and confirm still
    // exist. Each call installs a new handler with its own file name.
    PrintDialog::SetHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return confirm;
    });
    form.B_Imprime->click();
    // The path comes back even if the print was cancelled or failed, so the caller has to check
    // that the file exists.
    return pdf;
}

// Reads the database at the time of the call, so a test must change its data first and then both
// print and call this. It relies on the query returning the rows of a group together: a group that
// came back later would open another page here.
QList<QStringList> TestGabarito::expectedPages()
{
    TQuery q;
    q.SQL().Assign(GabaritoQuerySQL());
    q.Open();
    QList<QStringList> pages;
    QString group;
    for (; !q.Eof(); q.Next()) {
        const QString g = q.FieldByName("CODIGO_GRUPO").AsString();
        // On the first row the list is empty and pages.last() must not be reached: the group's
        // code differs from the empty start value, which settles the condition first. This needs a
        // first group code that is not empty. A group of 31 rows gives a page of 30, then the 31st
        // row opens a page of 1.
        if (g != group || pages.last().size() == 30) {
            pages.append(QStringList());
            group = g;
        }
        // The query's codes start with a small x (xF109# in the bad code's message), while the
        // scan returns capitals.
        pages.last().append(q.FieldByName("COD_BARRA").AsString().toUpper());
    }
    return pages;
}

void TestGabarito::demoSheetScansPageByPage()
{
    TF_RGabaritoClassificacaoFinal form;
    const QString pdf = printThroughButton(form);
    QVERIFY(m_errors.isEmpty());
    const QList<QStringList> expected = expectedPages();
    QCOMPARE(expected.size(), 8); // seven groups, the addresses over two pages
    QCOMPARE(PdfTools::PageCount(pdf), expected.size());
    const QStringList images = PdfTools::Rasterize(pdf, 300, m_out.filePath("demo"));
    QCOMPARE(images.size(), expected.size());
    for (int p = 0; p < images.size(); ++p) {
        // Both lists are sorted because the order in which codes are found in the image is not
        // under test; a code missing, extra or doubled still fails.
        QStringList scanned = PdfTools::ScanCode39(images[p]);
        QStringList want = expected[p];
        scanned.sort();
        want.sort();
        QCOMPARE(scanned, want);
    }
    QCOMPARE(expected[0], QStringList({"XF51", "XF510", "XF511", "XF52"})); // 1, 10, 11, 2
    QCOMPARE(expected.last(), QStringList({"XSAVE"}));
    QCOMPARE(expected[5].size(), 30);
    // every page carries the user's name in its footer and its number
    const auto words = PdfTools::Words(pdf);
    // The match is case-sensitive, so the title's "Classificação" does not count. The sum over all
    // pages is compared, eight for eight pages.
    int users = 0;
    for (const auto &w : words)
        users += w.text.startsWith("CLASSIFICAD");
    QCOMPARE(users, expected.size());
}

void TestGabarito::thirtyOneCodesSpillOneCode()
{
    // Leaves 31 addresses, one more than a page holds.
    m_demo->Exec("delete from talma_mat.endereco_almoxarifado where id_endereco_almoxarifado between 32 and 35");
    TF_RGabaritoClassificacaoFinal form;
    const QString pdf = printThroughButton(form);
    const QList<QStringList> expected = expectedPages();
    QCOMPARE(expected[5].size(), 30);
    // Text order puts 1, 10 to 19, 2, 20 to 29, 3, 30, 31 before 4 to 9, so the identifier 9 is
    // the 31st and goes over to the next page.
    QCOMPARE(expected[6], QStringList({"XF119"})); // the last of 31 in text order
    QStringList spilled = PdfTools::ScanCode39(PdfTools::Rasterize(pdf, 300, m_out.filePath("spill"))[6]);
    QCOMPARE(spilled, QStringList({"XF119"}));
    // alone at the left of the first row: its human-readable text under the first column's code
    for (const auto &w : PdfTools::Words(pdf)) {
        // Words counts pages from 1, the image list from 0: page 7 here is index 6 above.
        if (w.page == 7 && w.text == "XF119") {
            // The limits add up to 38.693 from the left and, below, 59.003 from the top; text in a
            // second column or a second row would start beyond them.
            QVERIFY2(w.box.left() < 6.35 + 2.117 + 30.226, qPrintable(QString::number(w.box.left())));
            QVERIFY2(w.box.top() < 6.35 + 19.315 + 9.525 + 23.813, qPrintable(QString::number(w.box.top())));
            return;
        }
    }
    QFAIL("the spilled code's text is not on page 7");
}

void TestGabarito::onlyTheCommandLeft()
{
    // With these six groups empty, the seventh remains, whose code does not come from any of these
    // tables. An empty group must not print a blank page, hence the single page expected.
    for (const char *t : {"talma_pec.especie_gado", "talma_pec.tipificacao_gado", "talma_pec.tipificacao_carcaca",
                          "talma_pec.qualidade_carcaca", "talma_pec.idade", "talma_mat.endereco_almoxarifado"})
        m_demo->Exec(QString("delete from %1").arg(t));
    TF_RGabaritoClassificacaoFinal form;
    const QString pdf = printThroughButton(form);
    QCOMPARE(PdfTools::PageCount(pdf), 1);
    QCOMPARE(PdfTools::ScanCode39(PdfTools::Rasterize(pdf, 300, m_out.filePath("only"))[0]), QStringList({"XSAVE"}));
}

void TestGabarito::logoBox_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("company with a logo") << 1 << true;
    QTest::newRow("company without one") << 2 << false;
}

void TestGabarito::logoBox()
{
    QFETCH(int, company);
    QFETCH(bool, drawn);
    m_demo->Exec(QString("select \"talma.pkg_talma.set_empresa\"(%1)").arg(company));
    TF_RGabaritoClassificacaoFinal form;
    // Generate is called directly here, without the button, so the data is refreshed by hand after
    // the company has been chosen.
    form.RefreshData();
    auto run = form.ppReport1->Generate();
    const int dpi = 100;
    const QImage page = ReportDevices::RenderPage(*run, 1, dpi);
    const double px = dpi / 25.4;
    // Sizes in millimetres turned into pixels, at 100 / 25.4 = 3.937 a millimetre: left 7.144
    // gives 28, top 6.35 gives 25, width 42.069 gives 166, height 17.198 gives 68. One pixel is
    // taken off each side so that ink on the edge does not count: 164 by 66 pixels from (29, 26).
    const QRect box(qRound((6.35 + 0.794) * px) + 1, qRound(6.35 * px) + 1, qRound(42.069 * px) - 2,
                    qRound(17.198 * px) - 2);
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 200;
    // Works both ways: a single dark pixel fails the company without a logo, and an empty box
    // fails the one with it.
    QCOMPARE(dark > 0, drawn);
    // the title is there either way
    int titleInk = 0;
    // Without this check a wholly blank page would pass for the company without a logo. The area
    // is x 576 to 796 and y 76 to 98 in pixels.
    for (int y = qRound((6.35 + 12.965) * px); y < qRound((6.35 + 18.8) * px); ++y)
        for (int x = qRound((6.35 + 140) * px); x < qRound((6.35 + 196) * px); ++x)
            titleInk += qGray(page.pixel(x, y)) < 128;
    QVERIFY(titleInk > 50);
}

void TestGabarito::printTwiceShowsFreshData()
{
    TF_RGabaritoClassificacaoFinal form;
    const QString first = printThroughButton(form);
    m_demo->Exec("update talma_pec.especie_gado set descricao = 'TOURO REPRODUTOR' where id_especie_gado = 1");
    const QString second = printThroughButton(form);
    // Words yields single words, so the new description is looked for by its second word, not as
    // the whole phrase.
    auto has = [](const QString &pdf, const QString &word) {
        for (const auto &w : PdfTools::Words(pdf))
            if (w.text == word)
                return true;
        return false;
    };
    QVERIFY(has(first, "MACHO"));
    QVERIFY(!has(first, "REPRODUTOR"));
    QVERIFY(has(second, "REPRODUTOR"));
    QVERIFY(!has(second, "MACHO"));
}

void TestGabarito::previewTwiceShowsFreshData()
{
    struct Shown {
        int page = 0;
        QStringList texts; // the text items of the page on show
        int ink = 0;       // dark pixels of the page area on screen
        int lastPage = 0;
        QString status;
    };
    QList<Shown> previews;
    // Runs while the button's click is still held in the modal preview. It records what it sees
    // and leaves the checks for later, since a failing QVERIFY in here would leave just the lambda
    // and not the test.
    ModalAnswer answer([&](QWidget *modal) {
        auto *preview = qobject_cast<TF_Preview *>(modal);
        // A wrong window or a preview not ready in time adds no entry, and the count of previews
        // below then fails.
        if (!preview || !QTest::qWaitFor([&] { return preview->Executed; }))
            return;
        TppViewer *viewer = preview->ppViewer1;
        Shown shown;
        shown.page = viewer->AbsolutePageNo();
        for (const PageItem &item : viewer->CurrentPage()->items)
            if (item.kind == PageItem::Kind::Text)
                shown.texts << item.text;
        const QImage screen = viewer->viewport()->grab().toImage();
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                shown.ink += qGray(screen.pixel(x, y)) < 64;
        // Moves to the last page, so the first page's texts and ink have to be collected before
        // this click.
        preview->SpeedButton6->click();
        shown.lastPage = viewer->AbsolutePageNo();
        shown.status = preview->L_Status->text();
        previews << shown;
        // Closes the preview, which lets the click on B_Visualiza return and the test go on.
        preview->B_Sair->click();
    });
    TF_RGabaritoClassificacaoFinal form;
    form.B_Visualiza->click();
    m_demo->Exec("update talma_pec.especie_gado set descricao = 'TOURO REPRODUTOR' where id_especie_gado = 1");
    form.B_Visualiza->click();
    QCOMPARE(answer.Answered(), QStringList({"F_Preview", "F_Preview"}));
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(previews.size(), 2);
    for (const Shown &shown : previews) {
        QCOMPARE(shown.page, 1);
        QVERIFY(shown.texts.contains("GÊNERO"));
        QVERIFY(shown.texts.contains("Gabarito Classificação Final"));
        QVERIFY2(shown.ink > 2000, qPrintable(QString::number(shown.ink))); // bars and text drawn
        QCOMPARE(shown.lastPage, 8);
        QCOMPARE(shown.status, QString("Página 8 de 8"));
    }
    QVERIFY(previews[0].texts.contains("MACHO"));
    QVERIFY(!previews[0].texts.contains("TOURO REPRODUTOR"));
    QVERIFY(previews[1].texts.contains("TOURO REPRODUTOR"));
    QVERIFY(!previews[1].texts.contains("MACHO"));
    QVERIFY(!form.BotaoClicado);
}

void TestGabarito::cancelledPrintPrintsNothing()
{
    TF_RGabaritoClassificacaoFinal form;
    const QString pdf = printThroughButton(form, false);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m_errors.isEmpty());
    QVERIFY(!form.BotaoClicado); // ready for the next click
    QVERIFY(QFile::exists(printThroughButton(form)));
}

void TestGabarito::badCodeIsReportedOthersPrint()
{
    // a doctored identifier: Code 39 has no '#' (the key constraint goes, so the text can get in)
    m_demo->Exec("create table talma_pec.idade_nova (id_idade INTEGER, descricao VARCHAR2(60), ativo INTEGER)");
    m_demo->Exec("insert into talma_pec.idade_nova select * from talma_pec.idade");
    m_demo->Exec("drop table talma_pec.idade");
    m_demo->Exec("alter table talma_pec.idade_nova rename to idade");
    m_demo->Exec("insert into talma_pec.idade values ('9#', 'IDADE ADULTERADA', 1)");
    TF_RGabaritoClassificacaoFinal form;
    const QString pdf = printThroughButton(form);
    QCOMPARE(m_errors.size(), 1);
    // The message must name both the whole code, xF10 followed by the identifier 9#, and the
    // character at fault.
    QVERIFY2(m_errors[0].contains("xF109#") && m_errors[0].contains("'#'"), qPrintable(m_errors[0]));
    const QStringList images = PdfTools::Rasterize(pdf, 300, m_out.filePath("bad"));
    QCOMPARE(images.size(), 8);
    // Index 4 is the ages' page: the bad code is left out, and its five neighbours still scan.
    QStringList ages = PdfTools::ScanCode39(images[4]);
    ages.sort();
    QCOMPARE(ages, QStringList({"XF101", "XF102", "XF103", "XF104", "XF105"}));
    QVERIFY(!form.BotaoClicado);
}

void TestGabarito::databaseFailureReleasesButtons()
{
    TF_RGabaritoClassificacaoFinal form;
    // The form is already built, so the failure comes from the click, when the data is read.
    // Renaming the table back lets the same form print again.
    m_demo->Exec("alter table talma_pec.idade rename to idade_fora");
    printThroughButton(form);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].contains("idade", Qt::CaseInsensitive));
    QVERIFY(!form.BotaoClicado);
    m_demo->Exec("alter table talma_pec.idade_fora rename to idade");
    QVERIFY(QFile::exists(printThroughButton(form)));
    // Still the one error from before: the second print added none.
    QCOMPARE(m_errors.size(), 1);
}

void TestGabarito::modalClockCheck_data()
{
    QTest::addColumn<int>("serverAheadSeconds");
    QTest::addColumn<bool>("shown");
    QTest::newRow("2 h 59 min ahead") << (2 * 3600 + 59 * 60) << true;
    // The limit of 3 hours, 10,800 seconds, is itself accepted in both directions; one minute
    // more, 10,860, is refused.
    QTest::newRow("exactly 3 h ahead") << 3 * 3600 << true;
    QTest::newRow("exactly 3 h behind") << -3 * 3600 << true;
    QTest::newRow("3 h 1 min ahead") << (3 * 3600 + 60) << false;
    QTest::newRow("3 h 1 min behind") << -(3 * 3600 + 60) << false;
}

void TestGabarito::modalClockCheck()
{
    QFETCH(int, serverAheadSeconds);
    QFETCH(bool, shown);
    // Both clocks stand still at the same moment, so the difference is exactly the row's offset
    // however slowly the test runs.
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
    Clock::SetSource([local] { return local; });
    StandinServer::SetFixedClock(local);
    StandinServer::SetClockOffset(serverAheadSeconds);
    QStringList warnings;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        warnings << r.text;
        return int(Dialogs::Ok);
    });
    bool seen = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TF_RGabaritoClassificacaoFinal *>(w) && w->isVisible() && w->isModal()) {
                seen = true;
                w->close();
            }
        }
    });
    // Started before the call, because a modal show does not return until the form closes; the
    // timer fires in the form's own event loop. In the refused rows it finds nothing to close and
    // seen stays false.
    closer.start(5);
    const int before = Application->OwnedCount();
    Library_ExGabarito(true);
    closer.stop();
    QCOMPARE(seen, shown);
    QCOMPARE(warnings,
             shown ? QStringList() : QStringList({"Data/hora do servidor é muito diferente do computador local."}));
    QCOMPARE(Application->OwnedCount(), before); // destroyed in both outcomes
    QVERIFY(!F_RGabaritoClassificacaoFinal);
}

void TestGabarito::modelessIgnoresClocks()
{
    // Five days, far over the 3 hours that stop the modal show.
    StandinServer::SetClockOffset(5 * 86400);
    QStringList warnings;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        warnings << r.text;
        return int(Dialogs::Ok);
    });
    Library_ExGabarito(false);
    TF_RGabaritoClassificacaoFinal *first = F_RGabaritoClassificacaoFinal;
    QVERIFY(first && first->isVisible());
    Library_ExGabarito(false);
    QVERIFY(F_RGabaritoClassificacaoFinal != first); // each call a new instance
    QVERIFY(first->isVisible());
    QVERIFY(warnings.isEmpty());
    // The second form does not take over as main form.
    QCOMPARE(Application->MainForm(), first);
}

void TestGabarito::closingModelessHidesIt()
{
    int lastClosed = 0;
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [&] { ++lastClosed; });
    Library_ExGabarito(false);
    // A QPointer turns null when its object is destroyed, so the test can tell a hidden form from
    // a deleted one.
    QPointer<TF_RGabaritoClassificacaoFinal> form = F_RGabaritoClassificacaoFinal;
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->close();
    // Gives the event loop a turn, so that a deletion or a lastWindowClosed signal put off until
    // then would show up in the checks below.
    QTest::qWait(10);
    QVERIFY(form); // still alive: the application object destroys it at unload
    QVERIFY(form->isHidden());
    QCOMPARE(lastClosed, 0); // the host's loop goes on
    // Unloads early, within the test; the reset in cleanup then finds an empty pointer and does
    // nothing.
    m_lib.reset();
    QVERIFY(!form);
}

// A host keeps the library loaded all shift and shows the template hundreds of times: once its form
// is gone, a show keeps nothing.
void TestGabarito::showsKeepNothing()
{
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Each show blocks until its window is closed, so this one timer has to run through all 220 of
    // them.
    closer.start(5);
    auto show = [](int times) {
        for (int i = 0; i < times; ++i)
            Library_ExGabarito(true);
    };
    show(20); // what is made once: the fonts, the pictures of the buttons
    const qint64 before = allocatedBytes();
    // The limit of 64 bytes a show is 12,800 over 200 shows: a small single growth is spread thin
    // and passes, while a block of 64 bytes or more kept by every show fails.
    const int shows = 200;
    show(shows);
    const double perShow = double(allocatedBytes() - before) / shows;
    qInfo("memory kept per show: %.1f bytes", perShow);
    QVERIFY2(perShow < 64, qPrintable(QString("%1 bytes kept per show").arg(perShow)));
    // A show that failed early would keep little memory and pass the limit, so errors are ruled
    // out too.
    QVERIFY(m_errors.isEmpty());
}

QTEST_MAIN(TestGabarito)
#include "test_gabarito.moc"
