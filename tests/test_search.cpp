// The lookup dialogs of the first and second generation, driven offscreen: the modal Open is
// answered from inside its loop.
#include "errors/U_Erro.h"
#include "forms/TDBGrid.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/Dialogs.h"
#include "platform/db/TQuery.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "tests/support/DemoDb.h"
#include "tests/support/GridClicks.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

const QString kFornecedores = QStringLiteral(
    "select codigo_fornecedor \"CODIGO\", nome \"NOME\", propriedade \"PROPRIEDADE\" from talma_pec.fornecedor_gado");

// Keys act through shortcuts, which need the dialog to be the active window.
void activate(QWidget *dialog)
{
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
}

void key(QWidget *target, Qt::Key k) { QTest::keyClick(target, k); }

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // first generation
    void openListsEveryNonNullRow();
    void searchPattern_data();
    void searchPattern();
    void titleClicksToggleOrder();
    void callerOrderOnClickedColumnIsDropped();
    void badRewriteIsUndone();
    void acceptThenCancelKeepsResults();
    void gridKeys_data();
    void gridKeys();
    void withoutWordSearchTheAreaIsHidden();

    // second generation
    void predicado_data();
    void predicado();
    void searchCondition_data();
    void searchCondition();
    void valuesNeverChangeTheStatement_data();
    void valuesNeverChangeTheStatement();
    void searchAndSortKeepEachOther();
    void noColumnFailsAtTheDatabase();
    void singleStyleHidesSearch();
    void keysOfTheSecondDialog();
    void largeListOpensLazily();

private:
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
};

void TestSearch::initTestCase()
{
    m_library = std::make_unique<LoadedLibrary>();
    // created at load, hidden, owned by the application object
    QVERIFY(F_PesquisaGlobal && F_PesquisaGlobal2);
    QVERIFY(!F_PesquisaGlobal->isVisible() && !F_PesquisaGlobal2->isVisible());
    QVERIFY(Application->MainForm() != F_PesquisaGlobal && Application->MainForm() != F_PesquisaGlobal2);
}

void TestSearch::cleanupTestCase()
{
    const int owned = Application->OwnedCount();
    Library_LibExit();
    QVERIFY(!F_PesquisaGlobal && !F_PesquisaGlobal2);
    QCOMPARE(Application->OwnedCount(), owned - 4); // three dialogs and the exception form (the report search stays)
    Library_LibExit();
    m_library.reset();
}

void TestSearch::init()
{
    m_db = std::make_unique<DemoDb>();
    Library_DBSync(m_db->Handle());
}

void TestSearch::cleanup()
{
    Dialogs::SetHandler({});
    DataModule_Library->Database1->SetHandle(nullptr);
    m_db.reset();
}

void TestSearch::openListsEveryNonNullRow()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(propriedade) like :WordSearch")});
    f->ResultField = 1;
    f->WordSearch = true;
    int listed = -1;
    QString typed = QStringLiteral("unset");
    ModalAnswer answer([&](QWidget *) {
        typed = f->Word_Search->text();
        listed = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    f->Word_Search->setText(QStringLiteral("texto antigo"));
    QVERIFY(f->Open().isNull());
    QCOMPARE(typed, QString()); // emptied at every showing
    QCOMPARE(listed, 2940);     // every row whose farm is on record
    QVERIFY(!f->Query->Active());
}

void TestSearch::searchPattern_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rows");
    QTest::newRow("only a to z change case") << "RadioButton2" << "são" << "SãO%" << 0;
    QTest::newRow("blanks only") << "RadioButton1" << "   " << "%%" << 2940;
    QTest::newRow("ends with, trimmed") << "RadioButton3" << " ana\t" << "%ANA" << 294;
    QTest::newRow("contains, accents kept") << "RadioButton1" << "SÃO" << "%SÃO%" << 294;
}

void TestSearch::searchPattern()
{
    QFETCH(QString, radio);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(int, rows);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->findChild<QRadioButton *>(radio)->setChecked(true);
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(propriedade) like :WordSearch")});
    f->WordSearch = true;
    QString bound;
    int found = -1;
    bool gridFocused = false;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        f->Word_Search->setText(typed);
        key(f->Word_Search, Qt::Key_Return); // Enter in the search area searches, then goes to the grid
        bound = f->Query->ParamByName(QStringLiteral("WordSearch")).AsString();
        found = f->Query->RecordCount();
        gridFocused = f->DBGrid1->hasFocus();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(bound, pattern);
    QCOMPARE(found, rows);
    QVERIFY(gridFocused);
    f->RadioButton1->setChecked(true);
}

void TestSearch::titleClicksToggleOrder()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where codigo_fornecedor <= 20"), QStringLiteral("order by nome")});
    f->WordSearch = false;
    QStringList firstCodes;
    QStringList texts;
    ModalAnswer answer([&](QWidget *) {
        for (int i = 0; i < 3; ++i) {
            ClickTitle(f->DBGrid1, 0);
            texts << f->Query->SQL().Text();
            f->Query->First();
            firstCodes << f->Query->FieldByName(QStringLiteral("CODIGO")).AsString();
        }
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(firstCodes, QStringList({"1", "20", "1"}));
    QVERIFY(texts[0].endsWith(QStringLiteral(" order by \"CODIGO\" ASC /* ORDER ASC */\r\n")));
    QVERIFY(texts[1].endsWith(QStringLiteral(" order by \"CODIGO\" DESC /* ORDER DESC */\r\n")));
    for (const QString &t : texts) {
        QCOMPARE(t.count(QStringLiteral("order by"), Qt::CaseInsensitive), 1); // the caller's went
        QVERIFY(t.contains(QStringLiteral(" where codigo_fornecedor <= 20")));
    }
}

void TestSearch::callerOrderOnClickedColumnIsDropped()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("order by \"NOME\"")});
    f->WordSearch = false;
    QString text;
    ModalAnswer answer([&](QWidget *) {
        ClickTitle(f->DBGrid1, 1);
        text = f->Query->SQL().Text();
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(text, kFornecedores + QStringLiteral("\r\n\r\n"));
}

void TestSearch::badRewriteIsUndone()
{
    // "where" inside a column name: the cut makes a statement the database refuses
    const QStringList sql{QStringLiteral("select codigo_fornecedor \"CODIGO\", nome nowhere_nome from talma_pec.fornecedor_gado")};
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign(sql);
    f->WordSearch = false;
    QStringList messages;
    Dialogs::SetHandler([&](const Dialogs::Request &r) {
        messages << r.text;
        return int(Dialogs::Ok);
    });
    bool reopened = false;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal != f)
            return;
        ClickTitle(f->DBGrid1, 0);
        reopened = f->Query->Active() && f->Query->SQL().Lines() == sql;
        f->B_Cancela->click();
    });
    f->Open();
    QCOMPARE(messages, QStringList{"Erro no filtro!"});
    QVERIFY(reopened);
    QCOMPARE(answer.Answered(), QStringList{"F_PesquisaGlobal"}); // the abort shows nothing more
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSearch::acceptThenCancelKeepsResults()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->WordSearch = false;
    f->ResultField = 2;
    bool cancel = false;
    ModalAnswer answer([&](QWidget *) {
        if (cancel) {
            f->B_Cancela->click();
            return;
        }
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(2, 0));
        f->B_OK->click();
    });
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where codigo_fornecedor <= 5 order by codigo_fornecedor")});
    QCOMPARE(f->Open().toString(), QStringLiteral("João Assunção"));
    QCOMPARE(f->GetResults(1).toInt(), 3);
    QCOMPARE(f->GetResults(3).toString(), QStringLiteral("Fazenda Sant'Ana"));
    QVERIFY_THROWS_EXCEPTION(Exception, f->GetResults(4));
    cancel = true;
    f->Query->SQL().Assign({kFornecedores});
    QVERIFY(f->Open().isNull());
    QCOMPARE(f->GetResults(2).toString(), QStringLiteral("João Assunção"));
}

void TestSearch::gridKeys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter in the grid accepts") << "enter" << true;
    QTest::newRow("double click accepts") << "double click" << true;
    QTest::newRow("Esc in the grid cancels") << "esc" << false;
    QTest::newRow("Esc in the search area does nothing") << "esc in search" << false;
}

void TestSearch::gridKeys()
{
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores, QStringLiteral("where upper(nome) like :WordSearch order by codigo_fornecedor")});
    f->WordSearch = true;
    f->ResultField = 1;
    bool stillOpen = false;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        TDBGrid *grid = f->DBGrid1;
        if (action == "esc in search") {
            key(f->Word_Search, Qt::Key_Escape);
            stillOpen = f->isVisible();
            f->B_Cancela->click();
            return;
        }
        grid->setFocus();
        grid->setCurrentIndex(grid->QueryModel()->index(4, 1));
        if (action == "enter")
            key(grid, Qt::Key_Return);
        else if (action == "esc")
            key(grid, Qt::Key_Escape);
        else
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    });
    const QVariant result = f->Open();
    QCOMPARE(result.isNull(), !accepted);
    if (accepted)
        QCOMPARE(result.toInt(), 5);
    if (action == "esc in search")
        QVERIFY(stillOpen);
}

void TestSearch::withoutWordSearchTheAreaIsHidden()
{
    TF_PesquisaGlobal *f = F_PesquisaGlobal;
    f->Query->SQL().Assign({kFornecedores});
    f->WordSearch = false;
    bool hidden = false;
    bool searchEnabled = true;
    ModalAnswer answer([&](QWidget *) {
        hidden = !f->Panel1->isVisible();
        searchEnabled = f->Pesquisar1->isEnabled();
        f->B_Cancela->click();
    });
    f->Open();
    QVERIFY(hidden);
    QVERIFY(!searchEnabled);
}

void TestSearch::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("predicado");
    QTest::newRow("Contendo") << "Contendo" << "ana" << "LIKE '%ana%' ";
    QTest::newRow("Iniciado") << "Iniciado" << "ana" << "LIKE 'ana%' ";
    QTest::newRow("Finalizado") << "Finalizado" << "ana" << "LIKE '%ana' ";
    QTest::newRow("=") << "=" << "42" << "= '42' ";
    QTest::newRow("<") << "<" << "42" << "< '42' ";
    QTest::newRow("<=") << "<=" << "42" << "<= '42' ";
    QTest::newRow(">") << ">" << "42" << "> '42' ";
    QTest::newRow(">=") << ">=" << "42" << ">= '42' ";
    QTest::newRow("<>") << "<>" << "42" << "<> '42' ";
    QTest::newRow("apostrophe doubled") << "=" << "D'Ávila" << "= 'D''Ávila' ";
    QTest::newRow("wildcards stay wildcards") << "Contendo" << "10%_a" << "LIKE '%10%_a%' ";
    QTest::newRow("trimmed") << "Iniciado" << " \tSant'Ana \r\n" << "LIKE 'Sant''Ana%' ";
    QTest::newRow("comparison words are case-sensitive") << "contendo" << "x" << "contendo 'x' ";
}

void TestSearch::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, predicado);
    QCOMPARE(TF_PesquisaGlobal2::Predicado(operador, valor), predicado);
}

void TestSearch::searchCondition_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("operador");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("rows");
    QTest::newRow("capitals, containing") << "RadioMaiuscula" << 1 << "sant"
                                          << "WHERE Upper(\"NOME\") LIKE '%SANT%' " << 200;
    QTest::newRow("small letters, starting") << "RadioMinuscula" << 2 << "JOÃO"
                                             << "WHERE Lower(\"NOME\") LIKE 'joÃo%' " << 0;
    QTest::newRow("identical, apostrophe") << "RadioIdentico" << 1 << "D'Ávila"
                                           << "WHERE \"NOME\" LIKE '%D''Ávila%' " << 200;
    QTest::newRow("capitals, accent kept") << "RadioMaiuscula" << 3 << "d'ávila"
                                           << "WHERE Upper(\"NOME\") LIKE '%D''áVILA' " << 0;
}

void TestSearch::searchCondition()
{
    QFETCH(QString, radio);
    QFETCH(int, operador);
    QFETCH(QString, typed);
    QFETCH(QString, condition);
    QFETCH(int, rows);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    f->findChild<QRadioButton *>(radio)->setChecked(true);
    QStringList lines;
    int found = -1;
    ModalAnswer answer([&](QWidget *) {
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        lines = f->Query->SQL().Lines();
        found = f->Query->RecordCount();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, operador, pgWordSearch);
    QCOMPARE(lines, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", condition,
                                 "/* Clausula ORDER BY */"}));
    QCOMPARE(found, rows);
    f->RadioMaiuscula->setChecked(true);
}

void TestSearch::valuesNeverChangeTheStatement_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("typed");
    QTest::newRow("closing quote and a drop") << "=" << "x'; DROP TABLE talma_pec.fornecedor_gado; --";
    QTest::newRow("always true") << "<>" << "' OR '1'='1";
    QTest::newRow("comment dashes") << "Contendo" << "--";
    QTest::newRow("semicolon and a delete") << "Iniciado" << "a'); DELETE FROM talma_pec.fornecedor_gado; --";
}

void TestSearch::valuesNeverChangeTheStatement()
{
    QFETCH(QString, operador);
    QFETCH(QString, typed);
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    f->RadioIdentico->setChecked(true);
    QString condition;
    int found = -1;
    ModalAnswer answer([&](QWidget *) {
        f->ComboBox2->setCurrentText(operador);
        f->Word_Search->setText(typed);
        f->B_Pesquisa->click();
        condition = f->Query->SQL()[4];
        found = f->Query->Active() ? f->Query->RecordCount() : -1;
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    QCOMPARE(condition, QStringLiteral("WHERE \"NOME\" ") + TF_PesquisaGlobal2::Predicado(operador, typed));
    QVERIFY(condition.contains(QString(typed).replace(QLatin1Char('\''), QLatin1String("''"))));
    // the value is only compared with: no supplier carries it, and the table is whole
    QCOMPARE(found, operador == "<>" ? 3000 : 0);
    QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM talma_pec.fornecedor_gado")).toInt(), 3000);
    f->RadioMaiuscula->setChecked(true);
}

void TestSearch::searchAndSortKeepEachOther()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QStringList afterSecondSearch;
    QStringList afterSort;
    QStringList afterSearchAgain;
    QString first;
    ModalAnswer answer([&](QWidget *) {
        f->Word_Search->setText(QStringLiteral("ana"));
        f->B_Pesquisa->click();
        f->Word_Search->setText(QStringLiteral("joaquim"));
        f->B_Pesquisa->click();
        afterSecondSearch = f->Query->SQL().Lines();
        ClickTitle(f->DBGrid1, 0);
        afterSort = f->Query->SQL().Lines();
        f->Word_Search->setText(QStringLiteral("d'a"));
        f->B_Pesquisa->click();
        afterSearchAgain = f->Query->SQL().Lines();
        f->Query->First();
        first = f->Query->FieldByName(QStringLiteral("NOME")).AsString();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    const QString joaquim = QStringLiteral("WHERE Upper(\"NOME\") LIKE '%JOAQUIM%' ");
    QCOMPARE(afterSecondSearch, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", joaquim,
                                             "/* Clausula ORDER BY */"}));
    QCOMPARE(afterSort, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */", joaquim,
                                     "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    QCOMPARE(afterSearchAgain, QStringList({"SELECT * FROM (", kFornecedores, ")", "/* Clausula WHERE */",
                                            "WHERE Upper(\"NOME\") LIKE '%D''A%' ", "/* Clausula ORDER BY */",
                                            "ORDER BY \"CODIGO\""}));
    QCOMPARE(first, QStringLiteral("João D'Almeida")); // code 2: the sort survived the search
}

void TestSearch::noColumnFailsAtTheDatabase()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    QString technical;
    bool stillOpen = false;
    bool columnSelected = true;
    ModalAnswer answer([&](QWidget *modal) {
        if (modal == F_Erro) {
            technical = F_Erro->MensagemTecnica();
            F_Erro->SpeedButton1->click();
            return;
        }
        columnSelected = f->ComboBox1->currentIndex() >= 0;
        f->Word_Search->setText(QStringLiteral("ana"));
        f->B_Pesquisa->click();
        stillOpen = f->isVisible();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 0, 1, pgWordSearch);
    QVERIFY(!columnSelected);
    QCOMPARE(answer.Answered(), QStringList({"F_PesquisaGlobal2", "F_Erro"}));
    QVERIFY(!technical.isEmpty());
    QVERIFY(stillOpen);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSearch::singleStyleHidesSearch()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool panelShown = true;
    bool buttonShown = true;
    bool searchEnabled = true;
    QStringList lines;
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        panelShown = f->Panel1->isVisible();
        buttonShown = f->B_Pesquisa->isVisible();
        searchEnabled = f->Pesquisar1->isEnabled();
        key(f->DBGrid1, Qt::Key_F3);
        lines = f->Query->SQL().Lines();
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(1, 0));
        f->B_OK->click();
    });
    QCOMPARE(f->Open(kFornecedores + QStringLiteral(" order by codigo_fornecedor"), 2, 1, 1, pgSingle).toString(),
             QStringLiteral("João D'Almeida"));
    QVERIFY(!panelShown && !buttonShown && !searchEnabled);
    QCOMPARE(lines.size(), 5); // F3 searched nothing
}

void TestSearch::keysOfTheSecondDialog()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool focusInEdit = false;
    bool gridAfterEnter = false;
    int rowsAfterEnter = -1;
    int rowsAfterF3 = -1;
    {
    ModalAnswer answer([&](QWidget *) {
        activate(f);
        focusInEdit = f->Word_Search->hasFocus();
        f->Word_Search->setText(QStringLiteral("joaquim"));
        key(f->Word_Search, Qt::Key_Return); // searches, then moves to the grid
        gridAfterEnter = f->DBGrid1->hasFocus();
        rowsAfterEnter = f->Query->RecordCount();
        f->Word_Search->setText(QStringLiteral("zzz"));
        key(f->DBGrid1, Qt::Key_F3); // F3 anywhere searches
        rowsAfterF3 = f->Query->RecordCount();
        key(f->DBGrid1, Qt::Key_Escape); // Esc anywhere cancels
    });
    QVERIFY(f->Open(kFornecedores, 1, 2, 1, pgWordSearch).isNull());
    QVERIFY(focusInEdit);
    QVERIFY(gridAfterEnter);
    QCOMPARE(rowsAfterEnter, 150);
    QCOMPARE(rowsAfterF3, 0);
    }

    // Enter in the grid accepts the current row
    ModalAnswer accept([&](QWidget *) {
        activate(f);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentIndex(f->DBGrid1->QueryModel()->index(3, 1));
        key(f->DBGrid1, Qt::Key_Return);
    });
    QCOMPARE(f->Open(kFornecedores + QStringLiteral(" order by codigo_fornecedor"), 1, 2, 1, pgWordSearch).toInt(), 4);
}

void TestSearch::largeListOpensLazily()
{
    TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
    bool allRead = true;
    int shown = 0;
    ModalAnswer answer([&](QWidget *) {
        allRead = f->Query->AllFetched();
        shown = f->DBGrid1->QueryModel()->rowCount();
        f->B_Cancela->click();
    });
    f->Open(kFornecedores, 1, 2, 1, pgWordSearch);
    QVERIFY(!allRead);
    QVERIFY(shown > 0 && shown <= 1 + TQueryModel::BatchSize); // the row read at opening and one batch
}

QTEST_MAIN(TestSearch)
#include "test_search.moc"
