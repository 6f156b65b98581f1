// Finding a text in the preview, offscreen: Ctrl+F and the menu item open the find bar above the status
// line, Esc closes it alone, Enter, F3 and the buttons go round the matches with the count, the
// case and accent rules and the exact check box, a new text stopping the old search, the match
// highlighted and brought into view with the outline following, and the counts on the demo sheet and
// on a report of the print form held to pdftotext's reading of the same report; an archive too.
#include "demo/talma-demo/SupplierReport.h"
#include "forms/NumEdit.h"
#include "forms/PreviewFindBar.h"
#include "forms/PreviewOutline.h"
#include "forms/PreviewThumbnails.h"
#include "forms/U_Preview.h"
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Lower case without the accents of Portuguese, letter by letter: the tests' own reading of the rule.
QString plain(const QString &text)
{
    static const QString accented = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñ");
    static const QString bare = QStringLiteral("aaaaaeeeeiiiiooooouuuucn");
    QString out = text.toLower();
    for (QChar &c : out)
        if (const qsizetype i = accented.indexOf(c); i >= 0)
            c = bare.at(i);
    return out;
}

// How often needle occurs, letter case and accents aside, in the text pdftotext reads from a PDF,
// line by line (a match never spans two lines of a page).
int countInPdf(const QString &pdf, const QString &needle)
{
    const QString text =
        PdfTools::Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString wanted = plain(needle);
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString l = plain(line);
        for (qsizetype at = l.indexOf(wanted); at >= 0; at = l.indexOf(wanted, at + wanted.size()))
            ++count;
    }
    return count;
}

// Pixels of the page on view in a highlighter's colour: the current match's, or the others'.
int marked(TppViewer *viewer, bool current)
{
    const QImage shot = viewer->viewport()->grab().toImage();
    const QColor want = current ? QColor(255, 150, 40) : QColor(255, 235, 90);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += qAbs(c.red() - want.red()) < 12 && qAbs(c.green() - want.green()) < 12 &&
                 qAbs(c.blue() - want.blue()) < 12;
        }
    return n;
}

// Keys and clicks, by name: Enter, Shift+Enter, F3, Shift+F3 (to the focused control), Next and
// Previous (the bar's buttons), Esc.
void press(TF_Preview &f, const QString &what)
{
    QWidget *to = QApplication::focusWidget();
    if (what == QLatin1String("Next"))
        f.FindBar->FindNext->click();
    else if (what == QLatin1String("Previous"))
        f.FindBar->FindPrevious->click();
    else if (what == QLatin1String("Enter"))
        QTest::keyClick(to, Qt::Key_Return);
    else if (what == QLatin1String("Shift+Enter"))
        QTest::keyClick(to, Qt::Key_Return, Qt::ShiftModifier);
    else if (what == QLatin1String("F3"))
        QTest::keyClick(to, Qt::Key_F3);
    else if (what == QLatin1String("Shift+F3"))
        QTest::keyClick(to, Qt::Key_F3, Qt::ShiftModifier);
    else if (what == QLatin1String("Esc"))
        QTest::keyClick(to, Qt::Key_Escape);
    else
        QTest::qFail(qPrintable(QStringLiteral("no such key: ") + what), __FILE__, __LINE__);
}

// The line that holds the current match.
QString currentLine(TF_Preview &f)
{
    const PageTextSearch *search = f.FindBar->Search();
    const TextMatch m = *search->Current();
    return *PageText::Shown(search->Run()->PageAt(m.page)->items.at(m.item));
}

} // namespace

class TestPreviewFind : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensAboveTheStatusLine();
    void escClosesTheBarOnly();
    void moves_data();
    void moves();
    void rules_data();
    void rules();
    void newTextStopsTheOldSearch();
    void highlightedInViewOutlineFollows();
    void archivePreview();
    void reportCounts_data();
    void reportCounts();

private:
    // Opens the preview by open (which returns once it closes), runs checks in it once its pages are
    // generated, then closes it if still open.
    void inPreview(const std::function<void()> &open, const std::function<void(TF_Preview &)> &checks);
    // The sheet's preview (Execute) with the checks inside.
    void inSheetPreview(const std::function<void(TF_Preview &)> &checks);
    // Types text in the open bar and presses Enter, then waits for every page to be searched.
    static void findAll(TF_Preview &f, const QString &text);
    // The library bound to a fresh demo database, company 1.
    void bindDemo();

    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<CodeSheet::Sheet> m_sheet;
    std::unique_ptr<DemoDb> m_demo;
};

void TestPreviewFind::init()
{
    m_library = std::make_unique<LoadedLibrary>();
    m_sheet = std::make_unique<CodeSheet::Sheet>(75); // three pages: Item 1 to 30, 31 to 60, 61 to 75
    m_sheet->report.DeviceType = QStringLiteral("Screen");
}

void TestPreviewFind::cleanup()
{
    Application->SetOnException({});
    m_sheet.reset();
    m_library.reset(); // before the database it was bound to
    m_demo.reset();
}

void TestPreviewFind::bindDemo()
{
    m_demo = std::make_unique<DemoDb>();
    m_demo->Exec("select \"talma.pkg_talma.set_empresa\"(1)");
    Library_DBSync(m_demo->Handle());
}

void TestPreviewFind::inPreview(const std::function<void()> &open, const std::function<void(TF_Preview &)> &checks)
{
    bool shown = false;
    ModalAnswer answer([&](QWidget *modal) {
        auto *preview = qobject_cast<TF_Preview *>(modal);
        if (!preview)
            return;
        shown = true;
        if (QTest::qWaitForWindowActive(preview) && QTest::qWaitFor([&] { return preview->Executed; }))
            checks(*preview);
        else
            QTest::qFail("the preview did not open", __FILE__, __LINE__);
        if (preview->isVisible())
            preview->close();
    });
    open();
    QVERIFY(shown);
}

void TestPreviewFind::inSheetPreview(const std::function<void(TF_Preview &)> &checks)
{
    inPreview(
        [&] {
            TF_Preview form;
            form.Execute(&m_sheet->report);
        },
        checks);
}

void TestPreviewFind::findAll(TF_Preview &f, const QString &text)
{
    if (f.FindBar->isHidden())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    f.FindBar->FindText->setText(text);
    QTest::keyClick(f.FindBar->FindText, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return f.FindBar->Search() && f.FindBar->Search()->Complete(); }, 120000));
}

// Ctrl+F (or the menu's last item) shows the bar above the status line, the focus in its text; the
// tool bar and the menu's own items stay as they were.
void TestPreviewFind::opensAboveTheStatusLine()
{
    inSheetPreview([](TF_Preview &f) {
        QVERIFY(f.FindBar->isHidden());
        QCOMPARE(f.ToolBar1->Controls(), (QList<QWidget *>{f.B_Sair, f.B_Imprime, f.ToolButton7, f.Panel4}));
        QStringList items;
        for (QAction *a : f.PopupMenu1->actions())
            items << a->objectName();
        QCOMPARE(items, (QStringList{"Imprime1", "N1", "Irparapgina1", "Zoom1", "N3", "Sair1", "N4", "Localizar1"}));
        QCOMPARE(f.Localizar1->text(), QStringLiteral("Localizar"));
        QCOMPARE(f.Localizar1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));

        QTest::keyClick(f.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.FindBar->isVisible());
        QTRY_VERIFY(f.FindBar->FindText->hasFocus());
        QCOMPARE(f.FindBar->geometry().bottom() + 1, f.Panel1->geometry().top());
        QCOMPARE(f.FindBar->geometry().top(), f.ppViewer1->parentWidget()->geometry().bottom() + 1);
        QVERIFY(f.FindBar->FindCount->text().isEmpty());

        // closed, then opened from the menu: the text is kept, selected for typing over
        f.FindBar->FindText->setText(QStringLiteral("item"));
        f.FindBar->Close();
        f.Localizar1->trigger();
        QVERIFY(f.FindBar->isVisible());
        QCOMPARE(f.FindBar->FindText->selectedText(), QStringLiteral("item"));
    });
}

// Esc in the bar closes the bar, takes the highlight off and gives the page edit the focus; the next
// Esc closes the window, as before.
void TestPreviewFind::escClosesTheBarOnly()
{
    inSheetPreview([](TF_Preview &f) {
        findAll(f, QStringLiteral("item 7"));
        QTRY_VERIFY(marked(f.ppViewer1, true) > 0);
        QTest::keyClick(f.FindBar->FindText, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QVERIFY(f.FindBar->isHidden());
        QVERIFY(!f.FindBar->Search());
        QTRY_VERIFY(f.NumEdit1->hasFocus());
        QCOMPARE(marked(f.ppViewer1, true), 0);
        QTest::keyClick(f.NumEdit1, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    });
}

void TestPreviewFind::moves_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("count"); // the count once every page is searched
    QTest::addColumn<QString>("line");  // that holds the match
    QTest::addColumn<int>("page");
    // "item 7": Item 7 on page 1, Item 70 to 75 on page 3
    QTest::newRow("Enter") << "Enter"
                           << "1 de 7"
                           << "Item 7" << 1;
    QTest::newRow("Enter twice") << "Enter Enter"
                                 << "2 de 7"
                                 << "Item 70" << 3;
    QTest::newRow("Shift+Enter: the last") << "Shift+Enter"
                                           << "7 de 7"
                                           << "Item 75" << 3;
    QTest::newRow("past the last: the first") << "Enter F3 F3 F3 F3 F3 F3 F3"
                                              << "1 de 7"
                                              << "Item 7" << 1;
    QTest::newRow("forth and back") << "Enter Enter Shift+F3"
                                    << "1 de 7"
                                    << "Item 7" << 1;
    QTest::newRow("buttons") << "Next Next Next Previous"
                             << "2 de 7"
                             << "Item 70" << 3;
}

// Enter and F3 (in the bar or anywhere in the window) go to the next match, Shift+Enter and Shift+F3
// to the previous one, round the ends; the page shows the match, the page edit its number.
void TestPreviewFind::moves()
{
    QFETCH(QString, keys);
    QFETCH(QString, count);
    QFETCH(QString, line);
    QFETCH(int, page);
    inSheetPreview([&](TF_Preview &f) {
        QTest::keyClick(f.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(f.FindBar->FindText, QStringLiteral("item 7"));
        const QStringList steps = keys.split(QLatin1Char(' '));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i].contains(QLatin1String("F3")) && i % 2 == 1)
                f.NumEdit1->setFocus(); // F3 works away from the bar too
            press(f, steps[i]);
            QTRY_VERIFY(f.FindBar->Search() && f.FindBar->Search()->Current());
        }
        QTRY_VERIFY(f.FindBar->Search()->Complete());
        QTRY_COMPARE(f.FindBar->FindCount->text(), count);
        QCOMPARE(currentLine(f), line);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), page);
        QCOMPARE(f.NumEdit1->text(), QString::number(page));
        QVERIFY(marked(f.ppViewer1, true) > 0);
    });
}

void TestPreviewFind::rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("exactCount"); // the check box ticked (or cleared) afterwards
    QTest::newRow("capitals") << "ITEM 7" << false << "1 de 7"
                              << "Nenhuma ocorrência";
    QTest::newRow("as printed, exact") << "Item 7" << true << "1 de 7"
                                       << "1 de 7";
    QTest::newRow("an accent left out") << "codigos" << false << "1 de 3"
                                        << "Nenhuma ocorrência";
    QTest::newRow("the accent, exact") << "códigos" << true << "1 de 3"
                                       << "1 de 3";
    QTest::newRow("the text under the codes") << "xf57" << false << "1 de 7"
                                              << "Nenhuma ocorrência";
    QTest::newRow("nothing like it") << "gancho" << false << "Nenhuma ocorrência"
                                     << "Nenhuma ocorrência";
}

// Letter case and accents are ignored unless the check box asks for an exact match; ticking it
// searches again. The title, the descriptions, the text under the codes and the footers are found.
void TestPreviewFind::rules()
{
    QFETCH(QString, text);
    QFETCH(bool, exact);
    QFETCH(QString, count);
    QFETCH(QString, exactCount);
    inSheetPreview([&](TF_Preview &f) {
        QTest::keyClick(f.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        f.FindBar->FindExact->setChecked(exact);
        findAll(f, text);
        QTRY_COMPARE(f.FindBar->FindCount->text(), count);
        f.FindBar->FindExact->setChecked(true);
        QVERIFY(QTest::qWaitFor([&] { return f.FindBar->Search() && f.FindBar->Search()->Complete(); }));
        QTRY_COMPARE(f.FindBar->FindCount->text(), exactCount);
    });
}

// Typing while a search runs stops it at once; the next one counts its own text only.
void TestPreviewFind::newTextStopsTheOldSearch()
{
    m_sheet = std::make_unique<CodeSheet::Sheet>(9000); // 300 pages
    m_sheet->report.DeviceType = QStringLiteral("Screen");
    inSheetPreview([](TF_Preview &f) {
        QTest::keyClick(f.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(f.FindBar->FindText, QStringLiteral("item 89"));
        QTest::keyClick(f.FindBar->FindText, Qt::Key_Return);
        QTRY_VERIFY(f.FindBar->Search()->Current()); // page 3
        QCOMPARE(currentLine(f), QStringLiteral("Item 89"));
        QVERIFY(!f.FindBar->Search()->Complete());
        QVERIFY(f.FindBar->FindCount->text().endsWith(QStringLiteral("(localizando...)")));
        QTest::keyClick(f.FindBar->FindText, Qt::Key_Backspace);
        QVERIFY(!f.FindBar->Search());
        QCOMPARE(f.FindBar->FindCount->text(), QString());
        QCOMPARE(marked(f.ppViewer1, false) + marked(f.ppViewer1, true), 0);
        // "item 8": 8 (page 1), 80 to 89 (page 3), 800 to 899, 8000 to 8999; from the page on view
        QTest::keyClick(f.FindBar->FindText, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return f.FindBar->Search()->Complete(); }, 120000));
        QCOMPARE(f.FindBar->FindCount->text(), QStringLiteral("2 de 1.111"));
        QCOMPARE(currentLine(f), QStringLiteral("Item 80"));
    });
}

// The match is highlighted where its characters are, its page shown and scrolled to it; the page
// edit, the outline and the thumbnails follow.
void TestPreviewFind::highlightedInViewOutlineFollows()
{
    m_sheet = std::make_unique<CodeSheet::Sheet>(
        QStringLiteral("SELECT CASE WHEN i <= 40 THEN 'PRIMEIRO' ELSE 'SEGUNDO' END AS GRUPO, * FROM ("
                       "SELECT CAST(substr(COD_BARRA, 4) AS INTEGER) AS i, * FROM (%1)) ORDER BY i")
            .arg(CodeSheet::Rows(75)));
    TppGroup *group = m_sheet->report.AddGroup(QStringLiteral("GRUPO"));
    group->NewPage = true;
    group->HeaderBand.Height = 9525;
    group->HeaderBand.Add<TppDBText>(QStringLiteral("ppDBText1"), 1852, 2381, 45508, 4191)->DataField =
        QStringLiteral("GRUPO");
    m_sheet->report.DeviceType = QStringLiteral("Screen");
    inSheetPreview([](TF_Preview &f) {
        f.ppViewer1->SetZoomPercentage(150); // the page taller than the view
        QTest::keyClick(f.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        // "70": Item 70 and the text under its code, on the last line of page 3 (Item 41 to 70), the
        // first page of the second group
        findAll(f, QStringLiteral("70"));
        QCOMPARE(f.FindBar->FindCount->text(), QStringLiteral("1 de 2"));
        QCOMPARE(currentLine(f), QStringLiteral("Item 70"));
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 3);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("3"));
        QVERIFY(f.ppViewer1->verticalScrollBar()->value() > 0);
        QTRY_COMPARE(f.findChild<PreviewOutline *>()->currentItem()->text(0), QStringLiteral("Página 3"));
        QCOMPARE(f.findChild<PreviewOutline *>()->currentItem()->parent()->text(0), QStringLiteral("SEGUNDO"));
        QCOMPARE(f.findChild<PreviewThumbnails *>()->currentIndex().row(), 2);
        // a strong mark on the match on show, a light one on the other match of the page
        QVERIFY(marked(f.ppViewer1, true) > 100);
        QVERIFY(marked(f.ppViewer1, false) > 100);
        const QString shot = QStringLiteral(TALMA_BINARY_DIR "/tests/screenshots/preview-find.png");
        QDir().mkpath(QFileInfo(shot).path());
        QVERIFY(f.grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    });
}

// The preview of a report archive finds the same texts, without the report or its data.
void TestPreviewFind::archivePreview()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("folha.raf"));
    ReportArchive::Write(m_sheet->report, file);
    inPreview(
        [&] {
            TF_Preview form;
            form.ExecuteArchive(file);
        },
        [](TF_Preview &f) {
            QVERIFY(!f.ppViewer1->Report());
            findAll(f, QStringLiteral("ITEM 7"));
            QCOMPARE(f.FindBar->FindCount->text(), QStringLiteral("1 de 7"));
            press(f, QStringLiteral("Shift+Enter"));
            QCOMPARE(f.FindBar->FindCount->text(), QStringLiteral("7 de 7"));
            QCOMPARE(f.ppViewer1->AbsolutePageNo(), 3);
            QVERIFY(marked(f.ppViewer1, true) > 0);
        });
}

void TestPreviewFind::reportCounts_data()
{
    QTest::addColumn<bool>("suppliers"); // else the template
    QTest::addColumn<QString>("text");
    QTest::newRow("template: a cold room, no accent") << false << "cam. 01";
    QTest::newRow("template: a group title") << false << "TIPIFICAÇÃO";
    QTest::newRow("template: the text under the codes") << false << "xf";
    QTest::newRow("template: the footer's user") << false << "classificador";
    QTest::newRow("template: the footer's label") << false << "emissao:";
    QTest::newRow("suppliers: a first name") << true << "joao";
    QTest::newRow("suppliers: a town") << true << "tres lagoas";
    QTest::newRow("suppliers: farms and names, an apostrophe") << true << "SANT'ANA";
    QTest::newRow("suppliers: a column title, once a page") << true << "Propriedade";
}

// The template over the demo database, and a report of the print form (the demo's cattle
// suppliers): each count equals what pdftotext reads from the same report printed to a PDF.
void TestPreviewFind::reportCounts()
{
    QFETCH(bool, suppliers);
    QFETCH(QString, text);
    bindDemo();
    std::unique_ptr<TF_Print_Form5> form;
    if (suppliers)
        form = std::make_unique<TF_RFornecedorGado>();
    else
        form = std::make_unique<TF_RGabaritoClassificacaoFinal>();
    int found = -1;
    inPreview([&] { form->B_Visualiza->click(); },
              [&](TF_Preview &f) {
                  findAll(f, text);
                  found = f.FindBar->Search()->Count();
              });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    ReportDevices::WritePdf(*form->findChild<TppReport *>(QStringLiteral("ppReport1")), pdf);
    const int expected = countInPdf(pdf, text);
    QVERIFY2(expected > 0, qPrintable(text));
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestPreviewFind)
#include "test_preview_find.moc"
