// The gallery of the library's forms, in-process and offscreen: every entry opens its form over a
// fresh demo database and closes, the log shows what the caller handed over and got back, and the
// gallery and Qt's own dialogs speak the session's language.
#include "demo/shared/ProgramText.h"
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/SupplierReport.h"
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"

#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <memory>

namespace {

const GalleryEntry &entry(const QString &name)
{
    const GalleryEntry *e = FindGalleryEntry(name);
    if (!e)
        qFatal("no gallery entry %s", qPrintable(name));
    return *e;
}

bool logHas(const Gallery &g, const QString &text)
{
    return std::any_of(g.Lines().begin(), g.Lines().end(), [&](const QString &line) { return line.contains(text); });
}

} // namespace

class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyEntryIsListed();
    void everyEntryOpensAndCloses_data();
    void everyEntryOpensAndCloses();
    void lookupsShowTheAcceptedValue_data();
    void lookupsShowTheAcceptedValue();
    void accountingFailureListsThenClears();
    void reportFormOpensItsExports();
    void speaksTheSessionLanguage_data();
    void speaksTheSessionLanguage();

private:
    void bind(int language);
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
    std::unique_ptr<BoundSession> m_session;
};

void TestGallery::initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }

void TestGallery::cleanupTestCase()
{
    Library_LibExit();
    m_library.reset();
}

void TestGallery::init() { m_db = std::make_unique<DemoDb>(); }

void TestGallery::cleanup()
{
    m_session.reset();
    m_db.reset();
}

// Binds the library as talma-demo does: hand-over rows with the language, then DBSync.
void TestGallery::bind(int language) { m_session = std::make_unique<BoundSession>(*m_db, language); }

void TestGallery::everyEntryIsListed()
{
    QStringList names;
    for (const GalleryEntry &e : GalleryEntries())
        names << QLatin1String(e.name);
    QCOMPARE(names, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                 "F_PesquisaGlobal5Report", "F_RGabaritoClassificacaoFinal", "F_Erro",
                                 "F_ProcessarContabilizacaoInconsistencia", "F_RFornecedorGado"}));
    bind(3);
    Gallery g(QStringLiteral("session"));
    const QList<QAction *> menu = g.menuBar()->actions().first()->menu()->actions();
    for (const QString &name : names)
        QVERIFY2(std::any_of(menu.begin(), menu.end(), [&](QAction *a) { return a->objectName() == name; }),
                 qPrintable(name));
}

void TestGallery::everyEntryOpensAndCloses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("modal");  // the form that shows first
    QTest::addColumn<QString>("title");  // its caption in English (session language 3); empty: not checked
    QTest::addColumn<QString>("logged"); // a line of the log once it closed
    QTest::newRow("first lookup") << "F_PesquisaGlobal"
                                  << "F_PesquisaGlobal"
                                  << ""
                                  << "returned: nothing (cancelled)";
    QTest::newRow("second lookup") << "F_PesquisaGlobal2"
                                   << "F_PesquisaGlobal2"
                                   << ""
                                   << "returned: nothing (cancelled)";
    QTest::newRow("fifth lookup") << "F_PesquisaGlobal5"
                                  << "F_PesquisaGlobal5"
                                  << ""
                                  << "OrderField = \"NOME\"";
    QTest::newRow("report search") << "F_PesquisaGlobal5Report"
                                   << "F_PesquisaGlobal5Report"
                                   << ""
                                   << "utilizaMultiplasSelecao = true";
    QTest::newRow("template") << "F_RGabaritoClassificacaoFinal"
                              << "F_RGabaritoClassificacaoFinal"
                              << ""
                              << "Opening Final classification template";
    // the server's wording of "no such table" (talma.erro_mensagem), not the raw text
    QTest::newRow("exception form") << "F_Erro"
                                    << "F_Erro"
                                    << ""
                                    << "the exception form showed: Tabela não encontrada no banco de dados.";
    QTest::newRow("inconsistencies") << "F_ProcessarContabilizacaoInconsistencia"
                                     << "F_ProcessarContabilizacaoInconsistencia"
                                     << ""
                                     << "postings the server could not book: 2";
    QTest::newRow("report form") << "F_RFornecedorGado"
                                 << "F_RFornecedorGado"
                                 << "Cattle Suppliers"
                                 << "closed";
}

void TestGallery::everyEntryOpensAndCloses()
{
    QFETCH(QString, name);
    QFETCH(QString, modal);
    QFETCH(QString, title);
    QFETCH(QString, logged);
    bind(3);
    Gallery g(QStringLiteral("session"));
    g.show();
    QString shownTitle;
    // each form as the user sees it, saved beside the test programs (screenshots/gallery-*.png)
    const QString shots = QString(TALMA_BINARY_DIR) + "/tests/screenshots";
    QDir().mkpath(shots);
    ModalAnswer answer([&](QWidget *shown) {
        if (shown->objectName() == modal) {
            shownTitle = shown->windowTitle();
            QTest::qWait(50);
            shown->grab().save(shots + "/gallery-" + name + ".png");
        }
        shown->close();
    });
    g.Open(entry(name));
    g.grab().save(shots + "/gallery.png");
    QVERIFY2(!answer.Answered().isEmpty(), "no form showed");
    QCOMPARE(answer.Answered().first(), modal);
    QVERIFY(!QApplication::activeModalWidget());
    if (!title.isEmpty())
        QCOMPARE(shownTitle, title);
    QVERIFY2(logHas(g, logged), qPrintable(g.Lines().join('\n')));
    QVERIFY2(g.Lines().last().contains("closed"), qPrintable(g.Lines().last()));
}

// The value the caller gets back is the one of the row the user accepted, as the grid showed it.
void TestGallery::lookupsShowTheAcceptedValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field"); // the result column
    QTest::newRow("first lookup, code") << "F_PesquisaGlobal"
                                        << "CODIGO";
    QTest::newRow("second lookup, name") << "F_PesquisaGlobal2"
                                         << "NOME";
    QTest::newRow("fifth lookup, code") << "F_PesquisaGlobal5"
                                        << "CODIGO";
}

void TestGallery::lookupsShowTheAcceptedValue()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    bind(3);
    Gallery g(QStringLiteral("session"));
    QString accepted;
    QString farm;
    ModalAnswer answer([&](QWidget *shown) {
        auto *lookup = qobject_cast<TF_PesquisaBase *>(shown);
        QVERIFY(lookup && lookup->Query->Active());
        lookup->Query->Next(); // the second row: not merely the first one
        accepted = lookup->Query->FieldByName(field).AsString();
        farm = lookup->Query->FieldByName("PROPRIEDADE").AsString();
        lookup->B_OK->click();
    });
    g.Open(entry(name));
    QVERIFY(!accepted.isEmpty());
    QVERIFY2(logHas(g, "returned: " + accepted), qPrintable(g.Lines().join('\n')));
    if (name == "F_PesquisaGlobal") // every column of the accepted row is there for the caller
        QVERIFY2(logHas(g, "column 3 of the accepted row: " + farm), qPrintable(g.Lines().join('\n')));
}

// The accounting failure lists what the server could not book, and the server's list is cleared
// once the form closes.
void TestGallery::accountingFailureListsThenClears()
{
    bind(1);
    Gallery g(QStringLiteral("session"));
    int listed = -1;
    ModalAnswer answer([&](QWidget *shown) {
        if (auto *f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(shown))
            listed = f->Q_Inconsistencia->RecordCount();
        shown->close();
    });
    g.Open(entry("F_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(listed, 2);
    QCOMPARE(m_db->Scalar("select count(*) from talma_fis.inconsistencia_pendente").toInt(), 0);
    QCOMPARE(m_db->Scalar("select count(*) from talma_fis.inconsistencia_contabilizacao").toInt(), 0);
}

// The report form's buttons reach the export dialog, the preview and the print dialog.
void TestGallery::reportFormOpensItsExports()
{
    bind(1);
    Gallery g(QStringLiteral("session"));
    ModalAnswer answer([&](QWidget *shown) {
        if (auto *form = qobject_cast<TF_RFornecedorGado *>(shown)) {
            for (QAbstractButton *button : {form->B_Exportar, form->B_Visualiza, form->B_Imprime}) {
                QVERIFY(button->isVisible());
                button->click(); // returns once the form it opened is closed
            }
        }
        shown->close();
    });
    g.Open(entry("F_RFornecedorGado"));
    QCOMPARE(answer.Answered().mid(0, 3), (QStringList{"F_RFornecedorGado", "F_RelatorioExportar", "F_Preview"}));
    QCOMPARE(answer.Answered().size(), 4); // and the print dialog
    QVERIFY(!QApplication::activeModalWidget());
}

void TestGallery::speaksTheSessionLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("printDialog"); // Qt's own print dialog, from Qt's translations
    QTest::newRow("Portuguese") << 1 << "Galeria dos formulários da biblioteca"
                                << "&Formulários"
                                << "Imprimir";
    QTest::newRow("Spanish") << 2 << "Galería de los formularios de la biblioteca"
                             << "&Formularios"
                             << "Imprimir";
    QTest::newRow("English") << 3 << "Gallery of the library's forms"
                             << "&Forms"
                             << "Print";
}

void TestGallery::speaksTheSessionLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, menu);
    QFETCH(QString, printDialog);
    bind(language);
    Gallery g(QStringLiteral("session"));
    QCOMPARE(g.windowTitle(), title);
    QCOMPARE(g.menuBar()->actions().first()->text(), menu);
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QCOMPARE(dialog.windowTitle(), printDialog);
}

QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
