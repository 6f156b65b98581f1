// The forms as a user sees them on a 1366 x 768 screen at the scale this run is given (CTest runs it at
// QT_SCALE_FACTOR 1, 1.5 and 2): every window inside the screen's available area, title bar
// included; every text of every control whole in the font and language in use (measured here with
// the control's own font); message boxes as wide as their titles; and the preview's bar codes drawn
// with one width per bar class. Screenshots of each form in the three languages are saved to
// screenshots/scale-<factor>/<language>/ beside the test programs.
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/SupplierReport.h"
#include "forms/C_Print_Form5.h"
#include "library/Library.h"
#include "platform/app/Dialogs.h"
#include "platform/report/Code39.h"
#include "platform/report/TppViewer.h"
#include "reports/U_RGabaritoClassificacaoFinal.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

namespace {

// The scale this run is given, as CTest names it.
QString scaleName()
{
    const QString factor = QString::fromLocal8Bit(qgetenv("QT_SCALE_FACTOR"));
    return factor.isEmpty() ? QStringLiteral("1") : factor;
}

// A caption as drawn: one '&' marks the mnemonic, "&&" is a literal ampersand.
QString drawn(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QString named(const QWidget *w) { return QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName()); }

// The room a control gives its text against the text's width in the control's font; each entry
// names a control whose text does not fit.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    auto check = [&](const QWidget *w, const QString &text, int room, const QFont &font) {
        const int needed = QFontMetrics(font).horizontalAdvance(drawn(text));
        if (!text.isEmpty() && needed > room)
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(named(w), text).arg(needed).arg(room);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        QStyle *style = w->style();
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
            check(w, label->text(), label->contentsRect().width(), label->font());
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(box);
            opt.text = box->text();
            check(w, box->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).width(), box->font());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(radio);
            opt.text = radio->text();
            check(w, radio->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio).width(),
                  radio->font());
        } else if (auto *button = qobject_cast<QToolButton *>(w)) {
            // a tool button draws its caption centred inside its frame
            check(w, button->text(), button->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth),
                  button->font());
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(list);
            const int room =
                style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list).width();
            for (int i = 0; i < list->count(); ++i)
                check(w, list->itemText(i), room, list->font());
        } else if (auto *grid = qobject_cast<QTableView *>(w)) {
            // an item view elides a text wider than its cell less the focus frame's margins
            const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
            QAbstractItemModel *m = grid->model();
            const int first = qMax(0, grid->rowAt(0));
            const int last = grid->rowAt(grid->viewport()->height() - 1) < 0
                                 ? m->rowCount() - 1
                                 : grid->rowAt(grid->viewport()->height() - 1);
            QHeaderView *titles = grid->horizontalHeader();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (grid->isColumnHidden(c))
                    continue;
                // a title is elided to the label rectangle the style gives its section
                QStyleOptionHeader title;
                title.initFrom(titles);
                title.rect = QRect(0, 0, grid->columnWidth(c), titles->height());
                title.text = m->headerData(c, Qt::Horizontal).toString();
                check(w, title.text, style->subElementRect(QStyle::SE_HeaderLabel, &title, titles).width(),
                      titles->font());
                const int room = grid->columnWidth(c) - margins;
                for (int r = first; r <= last && r < m->rowCount(); ++r)
                    check(w, m->index(r, c).data().toString(), room, grid->font());
            }
        }
    }
    return cut;
}

// The window, its frame included, against the available area of its screen.
QString outsideScreen(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return QString();
    return QStringLiteral("%1: frame %2,%3 %4x%5 outside %6,%7 %8x%9")
        .arg(named(window))
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

// Dark runs along one row of pixels: (start, width).
QList<QPair<int, int>> darkRuns(const QImage &image, int y)
{
    QList<QPair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool dark = x < image.width() && qGray(image.pixel(x, y)) < 100;
        if (dark && start < 0)
            start = x;
        if (!dark && start >= 0) {
            runs.append({start, x - start});
            start = -1;
        }
    }
    return runs;
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void formsFitAndShowTheirTexts_data();
    void formsFitAndShowTheirTexts();
    void messageBoxShowsItsTitle_data();
    void messageBoxShowsItsTitle();
    void barsOnWholePixels_data();
    void barsOnWholePixels();

private:
    std::unique_ptr<LoadedLibrary> m_library;
};

void TestScreens::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    const QScreen *screen = QGuiApplication::primaryScreen();
    qInfo("screen %dx%d at %s: %dx%d logical pixels", qRound(screen->geometry().width() * screen->devicePixelRatio()),
          qRound(screen->geometry().height() * screen->devicePixelRatio()), qPrintable(scaleName()),
          screen->geometry().width(), screen->geometry().height());
}

void TestScreens::cleanupTestCase()
{
    Library_LibExit();
    m_library.reset();
}

void TestScreens::formsFitAndShowTheirTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("entry");
    for (int language = 1; language <= 3; ++language)
        for (const GalleryEntry &e : GalleryEntries())
            QTest::addRow("%s, language %d", e.name, language) << language << QString::fromLatin1(e.name);
}

// Each gallery entry opens its form as the system opens it; the report forms open their export
// dialog and preview too. Every window shown is checked and saved.
void TestScreens::formsFitAndShowTheirTexts()
{
    QFETCH(int, language);
    QFETCH(QString, entry);
    DemoDb db;
    const BoundSession session(db, language);
    const QString shots =
        QStringLiteral(TALMA_BINARY_DIR "/tests/screenshots/scale-%1/%2").arg(scaleName()).arg(language);
    QDir().mkpath(shots);
    QStringList problems;
    QStringList seen;
    auto inspect = [&](QWidget *window) {
        QTest::qWait(50);
        seen << window->objectName();
        if (const QString outside = outsideScreen(window); !outside.isEmpty())
            problems << outside;
        problems << cutTexts(window);
        window->grab().save(shots + "/" + window->objectName() + ".png");
    };
    Gallery g(QStringLiteral("session"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    inspect(&g);
    ModalAnswer answer([&](QWidget *shown) {
        inspect(shown);
        // the report forms' own windows: the export dialog and the preview
        if (auto *report = qobject_cast<TF_RFornecedorGado *>(shown)) {
            report->B_Exportar->click();
            report->B_Visualiza->click();
        } else if (auto *gabarito = qobject_cast<TF_RGabaritoClassificacaoFinal *>(shown)) {
            gabarito->B_Visualiza->click();
        }
        shown->close();
    });
    g.Open(*FindGalleryEntry(entry));
    QVERIFY2(!seen.isEmpty(), "no form showed");
    QVERIFY2(problems.isEmpty(), qPrintable(seen.join(", ") + ":\n" + problems.join('\n')));
}

void TestScreens::messageBoxShowsItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("workbook written") << ".:: Processo Concluído ::."
                                      << "Exportação concluída! \r\nDeseja visualizar a planilha?";
    QTest::newRow("no program for it") << ".:: Advertência ::."
                                       << "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                                          "algum destes softwares estão instalado!";
    QTest::newRow("short text") << "Information"
                                << "OK";
}

// A window manager writes the title in bold beside its buttons: the box leaves it room for both.
void TestScreens::messageBoxShowsItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    int width = 0;
    ModalAnswer answer([&](QWidget *box) {
        QTest::qWait(20);
        width = box->width();
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    Dialogs::MessageBox(nullptr, title, text, Dialogs::Icon::Information, Dialogs::Ok);
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + 3 * titleBar;
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

void TestScreens::barsOnWholePixels_data()
{
    QTest::addColumn<int>("percent"); // 0: the page's width, in a viewer of 1,100 pixels
    QTest::newRow("page width") << 0;
    QTest::newRow("100%") << 100;
    QTest::newRow("150%") << 150;
    QTest::newRow("200%") << 200;
}

// The viewer's raster of a sheet: along a line through the codes every narrow bar has one width in
// device pixels and every wide bar three times it, near the width laid out, and zbar reads the codes.
void TestScreens::barsOnWholePixels()
{
    QFETCH(int, percent);
    CodeSheet::Sheet sheet(9);
    sheet.report.DeviceType = QStringLiteral("Screen");
    TppViewer viewer;
    viewer.resize(1100, 500);
    viewer.SetReport(&sheet.report);
    if (percent > 0)
        viewer.SetZoomPercentage(percent);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    sheet.report.Print();
    const double pixelsPerMicron = percent > 0 ? percent / 100.0 * viewer.logicalDpiX() / 25400.0
                                               : double(viewer.viewport()->width() - 2 * viewer.PageBorder) /
                                                     sheet.report.PrinterSetup.PageSize().width();
    const double ratio = viewer.viewport()->devicePixelRatioF();
    const double exact = Code39::NarrowWidth * pixelsPerMicron * ratio; // a narrow bar in device pixels
    // the line of pixels through the first row of codes: the one crossing the most bars
    const QImage image = viewer.viewport()->grab().toImage();
    int y = 0;
    for (int row = 0; row < image.height(); ++row)
        if (darkRuns(image, row).size() > darkRuns(image, y).size())
            y = row;
    QVERIFY2(darkRuns(image, y).size() > 40, "no bar code in view");
    std::map<int, int> widths; // bars by width in device pixels
    for (const auto &run : darkRuns(image, y))
        ++widths[run.second];
    QStringList found;
    for (const auto &[width, count] : widths)
        found << QStringLiteral("%1 px x %2").arg(width).arg(count);
    const int narrow = widths.begin()->first;
    QVERIFY2(widths.size() == 2 && widths.rbegin()->first == 3 * narrow && narrow <= 1.1 * exact && narrow > exact / 2,
             qPrintable(QStringLiteral("a narrow bar of %1 device px: %2").arg(exact).arg(found.join(", "))));
    const QString folder = QStringLiteral(TALMA_BINARY_DIR "/tests/screenshots/scale-%1").arg(scaleName());
    QDir().mkpath(folder);
    const QString shot = folder + QStringLiteral("/bars-%1.png").arg(percent);
    QVERIFY(image.save(shot));
    QVERIFY2(PdfTools::ScanCode39(shot).contains(QStringLiteral("XF51")), qPrintable(shot));
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
