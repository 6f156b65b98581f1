// The preview window driven by keys and mouse offscreen over a three-page sheet: opening, going to a
// typed page, the page-edit keys, the shortcuts, zoom items, a failing page number, and the painted page.
#include "forms/NumEdit.h"
#include "forms/PreviewOutline.h"
#include "forms/PreviewThumbnails.h"
#include "forms/U_Preview.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/report/PageGenerator.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/TppBDEPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opening();
    void typedPage();
    void clampedPageShownInBox_data();
    void clampedPageShownInBox();
    void deleteInPageBox();
    void sizedToContents_data();
    void sizedToContents();
    void pageUpDown();
    void endKeys_data();
    void endKeys();
    void shortcuts_data();
    void shortcuts();
    void normalSizeIs100();
    void pastedNonNumber();
    void activationMovesNoPage_data();
    void activationMovesNoPage();
    void failingPageWordedOnce();
    void paintsPages();
    void outlineAndThumbnails();
    void panesLeavePageOneAlone();
    void statusCountsThePages();

private:
    // Runs checks inside the modal loop of Execute, then closes the window if it is still open;
    // before runs on the window before Execute.
    void inPreview(const std::function<void(TF_Preview &)> &checks,
                   const std::function<void(TF_Preview &)> &before = {});
    // The sheet's rows in two groups that start a page each: 40 codes (two pages), then 35 (two pages).
    void groupSheet();

    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<MemoryData> m_data;
    std::unique_ptr<TppBDEPipeline> m_pipeline;
    std::unique_ptr<TppReport> m_report;
};

void TestPreview::initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }

void TestPreview::cleanupTestCase() { m_library.reset(); }

void TestPreview::init()
{
    m_data = std::make_unique<MemoryData>(QStringList{});
    m_data->Query(CodeSheet::Rows(75)); // three pages
    m_pipeline = std::make_unique<TppBDEPipeline>();
    m_pipeline->DataSource = m_data->Source();
    m_report = std::make_unique<TppReport>();
    CodeSheet::Build(*m_report, *m_pipeline);
    m_report->DeviceType = QStringLiteral("Screen");
}

void TestPreview::cleanup()
{
    Application->SetOnException({});
    PrintDialog::SetHandler({});
    m_report.reset();
    m_pipeline.reset();
    m_data.reset();
}

void TestPreview::inPreview(const std::function<void(TF_Preview &)> &checks,
                            const std::function<void(TF_Preview &)> &before)
{
    TF_Preview form;
    if (before)
        before(form);
    QTimer::singleShot(0, &form, [&] {
        if (QTest::qWaitForWindowActive(&form) && QTest::qWaitFor([&] { return form.Executed; }))
            checks(form);
        else
            QTest::qFail("the preview did not open", __FILE__, __LINE__);
        if (form.isVisible())
            form.close();
    });
    form.Execute(m_report.get());
}

void TestPreview::opening()
{
    inPreview([](TF_Preview &f) {
        QVERIFY(f.isMaximized());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        QCOMPARE(f.ppViewer1->ZoomSetting(), TppViewer::TppZoomSetting::zsPageWidth);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("1"));
        QVERIFY(f.NumEdit1->hasFocus());
        QCOMPARE(f.L_Status->text(), f.ppViewer1->Status());
        QCOMPARE(f.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(f.AdrockComboBox1->count(), 9);
        // the focus coming back does not generate the pages again
        f.AdrockComboBox1->setFocus();
        f.ppViewer1->NextPage();
        f.NumEdit1->setFocus();
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 2);
    });
}

void TestPreview::typedPage()
{
    inPreview([](TF_Preview &f) {
        QCOMPARE(f.NumEdit1->selectedText(), QStringLiteral("1"));
        QTest::keyClick(f.NumEdit1, Qt::Key_3);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        const int beeps = Dialogs::BeepCount();
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 3);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("3"));
        QCOMPARE(Dialogs::BeepCount(), beeps + 1); // the edit refuses the Enter itself
        QVERIFY(f.NumEdit1->hasFocus());
    });
}

// A typed page outside the report shows the nearest page, and the box says which one.
void TestPreview::clampedPageShownInBox_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter"); // else the focus leaves the box
    QTest::addColumn<int>("shown");
    QTest::newRow("99 from page 1, Enter") << 1 << "99" << true << 3;
    QTest::newRow("99 on the last page, Enter") << 3 << "99" << true << 3;
    QTest::newRow("99 on the last page, leaving") << 3 << "99" << false << 3;
    QTest::newRow("0 from page 2, Enter") << 2 << "0" << true << 1;
    QTest::newRow("0 on the first page, Enter") << 1 << "0" << true << 1;
    QTest::newRow("0 on the first page, leaving") << 1 << "0" << false << 1;
}

void TestPreview::clampedPageShownInBox()
{
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(int, shown);
    inPreview([&](TF_Preview &f) {
        f.ppViewer1->GotoPage(from);
        QCOMPARE(f.NumEdit1->selectedText(), QString::number(from));
        QTest::keyClicks(f.NumEdit1, typed);
        QCOMPARE(f.NumEdit1->text(), typed);
        if (byEnter)
            QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        else
            f.AdrockComboBox1->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), shown);
        QCOMPARE(f.NumEdit1->text(), QString::number(shown));
        QCOMPARE(f.NumEdit1->PaintedText(), QString::number(shown));
    });
}

// X11's Delete ("\x7f") deletes in the page box as in any edit.
void TestPreview::deleteInPageBox()
{
    inPreview([](TF_Preview &f) {
        f.NumEdit1->setCursorPosition(0);
        const int beeps = Dialogs::BeepCount();
        QTest::sendKeyEvent(QTest::Click, f.NumEdit1, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
        QCOMPARE(f.NumEdit1->text(), QString());
        QCOMPARE(Dialogs::BeepCount(), beeps);
        QTest::keyClick(f.NumEdit1, Qt::Key_2);
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 2);
    });
}

void TestPreview::sizedToContents_data()
{
    QTest::addColumn<double>("page");
    QTest::addColumn<QString>("status");
    QTest::newRow("page 7") << 7.0 << "Página 7 de 9";
    QTest::newRow("page 104") << 104.0 << "Página 104 de 104";
    QTest::newRow("page 1,007") << 1007.0 << "Gerando páginas...";
    QTest::newRow("page 100,000") << 100000.0 << "Página 100000 de 100000";
}

// The status line, the page box and the zoom list show their whole texts; the page box grows and the
// controls after it move along.
void TestPreview::sizedToContents()
{
    QFETCH(double, page);
    QFETCH(QString, status);
    inPreview([&](TF_Preview &f) {
        QCOMPARE(f.L_Status->text(), f.ppViewer1->Status());
        f.L_Status->setText(status);
        QVERIFY(f.L_Status->contentsRect().width() >= f.L_Status->fontMetrics().horizontalAdvance(status));
        QCOMPARE(f.L_Status->x(), 11);

        f.ppViewer1->setFocus(); // the box paints its formatted number while unfocused
        f.NumEdit1->SetValue(page);
        QTRY_VERIFY(f.SpeedButton5->x() > f.NumEdit1->geometry().right()); // laid out again
        const QFontMetrics fm(f.NumEdit1->font());
        QStyleOptionFrame option;
        option.initFrom(f.NumEdit1);
        const QRect text = f.NumEdit1->style()->subElementRect(QStyle::SE_LineEditContents, &option, f.NumEdit1);
        QVERIFY2(text.width() - 4 >= fm.horizontalAdvance(f.NumEdit1->PaintedText()),
                 qPrintable(QString("%1 px for %2").arg(text.width()).arg(f.NumEdit1->PaintedText())));
        QVERIFY(f.NumEdit1->width() >= 34);
        QVERIFY(f.Panel3->x() > f.Panel2->geometry().right());

        QStyleOptionComboBox combo;
        combo.initFrom(f.AdrockComboBox1);
        const QRect field = f.AdrockComboBox1->style()->subControlRect(QStyle::CC_ComboBox, &combo,
                                                                       QStyle::SC_ComboBoxEditField, f.AdrockComboBox1);
        for (int i = 0; i < f.AdrockComboBox1->count(); ++i)
            QVERIFY2(field.width() >=
                         f.AdrockComboBox1->fontMetrics().horizontalAdvance(f.AdrockComboBox1->itemText(i)),
                     qPrintable(f.AdrockComboBox1->itemText(i)));
        QVERIFY(f.AdrockComboBox1->width() >= 124);
    });
}

void TestPreview::pageUpDown()
{
    inPreview([](TF_Preview &f) {
        // a page taller than the view at any window size (the offscreen screen is small)
        f.ppViewer1->SetZoomPercentage(100);
        QScrollBar *v = f.ppViewer1->verticalScrollBar();
        QVERIFY(v->maximum() > 10 * v->singleStep());
        QTest::keyClick(f.NumEdit1, Qt::Key_PageDown);
        QCOMPARE(v->value(), 10 * v->singleStep());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        v->setValue(v->maximum());
        QTest::keyClick(f.NumEdit1, Qt::Key_PageDown); // at the bottom: top of the next page
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 2);
        QCOMPARE(v->value(), 0);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("2"));
        QTest::keyClick(f.NumEdit1, Qt::Key_PageUp); // at the top: bottom of the previous page
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        QCOMPARE(v->value(), v->maximum());
        QTest::keyClick(f.NumEdit1, Qt::Key_PageUp);
        QCOMPARE(v->value(), v->maximum() - 10 * v->singleStep());
        QTest::keyClick(f.NumEdit1, Qt::Key_Up);
        QCOMPARE(v->value(), v->maximum() - 11 * v->singleStep());
        QTest::keyClick(f.NumEdit1, Qt::Key_Home);
        QCOMPARE(v->value(), 0);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
    });
}

void TestPreview::endKeys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("atBottom");
    QTest::newRow("Ctrl+End") << int(Qt::ControlModifier) << 3 << false;
    QTest::newRow("End") << int(Qt::NoModifier) << 1 << true;
    QTest::newRow("Ctrl+Shift+End") << int(Qt::ControlModifier | Qt::ShiftModifier) << 1 << true;
}

void TestPreview::endKeys()
{
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(bool, atBottom);
    inPreview([&](TF_Preview &f) {
        QTest::keyClick(f.NumEdit1, Qt::Key_End, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), page);
        QCOMPARE(f.NumEdit1->text(), QString::number(page));
        QScrollBar *v = f.ppViewer1->verticalScrollBar();
        QCOMPARE(v->value() == v->maximum(), atBottom);
        if (page == 3) {
            QTest::keyClick(f.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        }
    });
}

void TestPreview::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("open");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << "AdrockComboBox1" << false << true;
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << "NumEdit1" << false << true;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "" << true << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "" << false << false;
}

// Sent to the page edit and, for the menu's own keys, to the zoom list: they work anywhere.
void TestPreview::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(bool, printed);
    QFETCH(bool, open);
    int dialogs = 0;
    PrintDialog::SetHandler([&](QPrinter &) {
        ++dialogs;
        return false;
    });
    inPreview([&](TF_Preview &f) {
        const Qt::KeyboardModifiers mods = key == Qt::Key_Escape ? Qt::NoModifier : Qt::ControlModifier;
        QWidget *from = key == Qt::Key_G ? static_cast<QWidget *>(f.AdrockComboBox1) : f.NumEdit1;
        from->setFocus();
        QTRY_VERIFY(from->hasFocus());
        QTest::keyClick(from, Qt::Key(key), mods);
        QCOMPARE(dialogs, printed ? 1 : 0);
        if (!focused.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(f.isVisible(), open);
    });
}

void TestPreview::normalSizeIs100()
{
    inPreview([](TF_Preview &f) {
        auto choose = [&](const QString &text) {
            const int i = f.AdrockComboBox1->findText(text);
            f.AdrockComboBox1->setCurrentIndex(i);
            emit f.AdrockComboBox1->activated(i);
            return f.ppViewer1->ZoomPercentage();
        };
        QCOMPARE(choose(QStringLiteral("Página Inteira")) < 100, true);
        QCOMPARE(f.ppViewer1->ZoomSetting(), TppViewer::TppZoomSetting::zsWholePage);
        QCOMPARE(choose(QStringLiteral("Tamanho Normal")), 100);
        QCOMPARE(choose(QStringLiteral("150%")), 150);
        QCOMPARE(choose(QStringLiteral("100%")), 100);
        QCOMPARE(f.ppViewer1->ZoomSetting(), TppViewer::TppZoomSetting::zsPercentage);
        QVERIFY(f.NumEdit1->hasFocus());
    });
}

// A pasted number no page number can hold fails in the conversion; the failure goes to the
// application's exception presentation and the window stays open.
void TestPreview::pastedNonNumber()
{
    QStringList reported;
    Application->SetOnException([&](QObject *, const std::exception &e) { reported.append(ExceptionMessage(e)); });
    inPreview([&](TF_Preview &f) {
        // digits only, as typing could give them, but beyond any page number
        QGuiApplication::clipboard()->setText(QStringLiteral("999999999999999999999"));
        f.NumEdit1->selectAll();
        QTest::keyClick(f.NumEdit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("999999999999999999999"));
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(QStringLiteral("not a valid integer")), qPrintable(reported.first()));
        QVERIFY(f.isVisible());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        // a text typing would refuse does not arrive at all
        QGuiApplication::clipboard()->setText(QStringLiteral("9999999999x99999999999"));
        f.NumEdit1->selectAll();
        QTest::keyClick(f.NumEdit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("999999999999999999999"));
    });
}

void TestPreview::activationMovesNoPage_data()
{
    QTest::addColumn<QString>("away");
    QTest::newRow("another program's window") << "window";
    QTest::newRow("a message box") << "message";
}

// A page typed but not confirmed stays typed while another window has the activation: the window
// coming back goes to no page and generates nothing again; Enter then goes there.
void TestPreview::activationMovesNoPage()
{
    QFETCH(QString, away);
    inPreview([&](TF_Preview &f) {
        QTest::keyClick(f.NumEdit1, Qt::Key_3);
        if (away == QLatin1String("window")) {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            ModalAnswer ok([](QWidget *box) { box->close(); });
            QMessageBox::information(&f, QStringLiteral("Aviso"), QStringLiteral("Uma mensagem"));
            QCOMPARE(ok.Answered().size(), 1);
        }
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_VERIFY(f.NumEdit1->hasFocus());
        QTest::qWait(50);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("3"));
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 3);
    });
}

// A page number the preview cannot go to, with the library bound: the exception form has the
// server word the failure once, and the preview stays open.
void TestPreview::failingPageWordedOnce()
{
    DemoDb db;
    Library_DBSync(db.Handle()); // failures go to F_Erro
    const auto unbind = qScopeGuard([] { DataModule_Library->Database1->SetHandle(nullptr); });
    QStringList presented;
    inPreview([&](TF_Preview &f) {
        ModalAnswer close([&](QWidget *modal) {
            presented << modal->objectName();
            modal->close();
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("999999999999999999999"));
        f.NumEdit1->selectAll();
        QTest::keyClick(f.NumEdit1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(f.NumEdit1, Qt::Key_Return);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::qWait(100);
        QVERIFY(f.isVisible());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
    });
    QCOMPARE(presented, QStringList{"F_Erro"});
}

void TestPreview::paintsPages()
{
    inPreview([](TF_Preview &f) {
        f.ppViewer1->NextPage();
        const QImage shot = f.grab().toImage();
        const QRect area(f.ppViewer1->mapTo(&f, QPoint(0, 0)), f.ppViewer1->viewport()->size());
        int paper = 0, ink = 0;
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                paper += c == f.ppViewer1->PageColor;
                ink += qGray(c.rgb()) < 64;
            }
        QVERIFY(paper > area.width() * area.height() / 16);
        QVERIFY(ink > 100);
    });
}

void TestPreview::groupSheet()
{
    m_data->Query(QStringLiteral("SELECT CASE WHEN i <= 40 THEN 'PRIMEIRO' ELSE 'SEGUNDO' END AS GRUPO, * FROM ("
                                 "SELECT CAST(substr(COD_BARRA, 4) AS INTEGER) AS i, * FROM (%1)) ORDER BY i")
                      .arg(CodeSheet::Rows(75)));
    TppGroup *group = m_report->AddGroup(QStringLiteral("GRUPO"));
    group->NewPage = true;
    group->HeaderBand.Height = 9525;
    group->HeaderBand.Add<TppDBText>(QStringLiteral("ppDBText1"), 1852, 2381, 45508, 4191)->DataField =
        QStringLiteral("GRUPO");
}

// Beside the pages: the outline, a node per group and under it a node per page, and a thumbnail
// strip, the page on show marked in both; clicking either goes to the page.
void TestPreview::outlineAndThumbnails()
{
    groupSheet();
    inPreview([](TF_Preview &f) {
        auto *outline = f.findChild<PreviewOutline *>();
        auto *thumbnails = f.findChild<PreviewThumbnails *>();
        QVERIFY(outline && thumbnails);
        QVERIFY(outline->isVisible() && outline->width() > 50 && outline->height() > 50);
        QVERIFY(thumbnails->isVisible() && thumbnails->width() > 50 && thumbnails->height() > 50);
        QTRY_VERIFY(f.ppViewer1->Run()->Complete());
        QTRY_COMPARE(outline->topLevelItemCount(), 2);
        QStringList tree;
        for (int g = 0; g < outline->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = outline->topLevelItem(g);
            tree << group->text(0);
            for (int p = 0; p < group->childCount(); ++p)
                tree << QStringLiteral("  ") + group->child(p)->text(0);
        }
        QCOMPARE(tree, QStringList({"PRIMEIRO", "  Página 1", "  Página 2", "SEGUNDO", "  Página 3", "  Página 4"}));
        QCOMPARE(outline->currentItem()->text(0), QStringLiteral("Página 1"));
        QCOMPARE(thumbnails->model()->rowCount(), 4);
        QCOMPARE(thumbnails->currentIndex().row(), 0);

        QTreeWidgetItem *page4 = outline->topLevelItem(1)->child(1);
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(page4).center());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 4);
        QCOMPARE(f.NumEdit1->text(), QStringLiteral("4"));
        QCOMPARE(thumbnails->currentIndex().row(), 3);

        const QModelIndex second = thumbnails->model()->index(1, 0);
        thumbnails->scrollTo(second);
        QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, thumbnails->visualRect(second).center());
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 2);
        QCOMPARE(outline->currentItem()->text(0), QStringLiteral("Página 2"));
        QVERIFY(f.NumEdit1->hasFocus()); // the keys stay with the page edit

        // a drawn thumbnail is the page in small: paper with ink on it
        QImage thumbnail;
        QTRY_VERIFY(!(thumbnail = thumbnails->model()->data(second, Qt::DecorationRole).value<QImage>()).isNull());
        QCOMPARE(thumbnail.width(), PreviewThumbnails::ThumbnailWidth);
        int ink = 0;
        for (int y = 0; y < thumbnail.height(); ++y)
            for (int x = 0; x < thumbnail.width(); ++x)
                ink += qGray(thumbnail.pixel(x, y)) < 128;
        QVERIFY(ink > 50);
        const QString shot = QStringLiteral(TALMA_BINARY_DIR "/preview-panes.png");
        QVERIFY(f.grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    });
}

// Page 1 shows before the panes lay out the rest of the run, and only the thumbnails in view are
// drawn.
void TestPreview::panesLeavePageOneAlone()
{
    m_data->Query(CodeSheet::Rows(3000)); // 100 pages
    int knownAtFirstPage = -1;
    inPreview(
        [&](TF_Preview &f) {
            QCOMPARE(knownAtFirstPage, 2); // page 1 laid out, page 2 known to exist
            QTRY_VERIFY_WITH_TIMEOUT(f.ppViewer1->Run()->Complete(), 120000);
            auto *thumbnails = f.findChild<PreviewThumbnails *>();
            QTRY_COMPARE(thumbnails->model()->rowCount(), 100);
            QCOMPARE(f.findChild<PreviewOutline *>()->topLevelItemCount(), 100);
            QVERIFY2(thumbnails->Drawn() > 0 && thumbnails->Drawn() < 20,
                     qPrintable(QString::number(thumbnails->Drawn())));
            QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        },
        [&](TF_Preview &f) {
            connect(f.ppViewer1, &TppViewer::PageChange, &f, [&] {
                if (knownAtFirstPage < 0)
                    knownAtFirstPage = f.ppViewer1->Run()->KnownPages();
            });
        });
}

// The status line names the page total as soon as the run knows it (the panes lay the pages out
// while the window is idle), without the user moving from page 1.
void TestPreview::statusCountsThePages()
{
    inPreview([](TF_Preview &f) {
        QTRY_VERIFY(f.ppViewer1->Run()->Complete());
        QTRY_COMPARE(f.L_Status->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(f.ppViewer1->AbsolutePageNo(), 1);
        f.ppViewer1->NextPage();
        QCOMPARE(f.L_Status->text(), QStringLiteral("Página 2 de 3"));
    });
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
