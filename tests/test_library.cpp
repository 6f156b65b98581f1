// Load, DBSync, LibExit and unload in-process: the hand-over, the language, the data module's
// connection set-up and the translation file.
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/app/Application.h"
#include "platform/app/Dialogs.h"
#include "platform/db/TQuery.h"
#include "tests/support/DemoDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// Drives the library the way a host does: HandOver puts rows into talma.talma_session,
// Library_DBSync attaches to the host's connection and turns those rows into Database1 parameters
// and a language, and Library_LibExit lets go again. Results are read back through the global
// DataModule_Library, Library_State and GetEmpresaAtual. These globals, the environment variables
// and the translation file are shared by the whole process, so the tests that set variables or
// write the file take them away again at their end. Load comes first, the hand-over precedes
// DBSync, and after an exit DBSync must throw.
class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void loadPreparesGlobals();
    void dbSyncTakesOverParameters();
    void language_data();
    void language();
    void secondDBSyncFindsNoRows();
    void handOverRowWithoutOrderComesLast();
    void dbSyncOnAnotherConnection();
    void dbSyncNeverRunsConnectionSetUp();
    void ownConnectionSetUp_data();
    void ownConnectionSetUp();
    void wrongRolePasswordStopsSetUp();
    void setEmpresa();
    void badHandles_data();
    void badHandles();
    void missingSessionTableReachesHost();
    void libExitTwiceAndAfterwards();
    void translationFile_data();
    void translationFile();
};

// Checks what loading alone sets up, before a host has called DBSync: there is no DemoDb here, so
// everything compared comes from the library's own defaults.
void TestLibrary::loadPreparesGlobals()
{
    LoadedLibrary lib;
    QVERIFY(Application);
    QVERIFY(DataModule_Library);
    QCOMPARE(Library_State(), LibraryState::Loaded);
    QCOMPARE(FormatSettings().ShortDateFormat, QString("dd/MM/yyyy"));
    QCOMPARE(DataModule_Library->Database1->DatabaseName(), QString("Data_Base"));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->LangNames(), QStringList({"Portuguese", "Spanish", "English"}));
    const TStrings &p = DataModule_Library->Database1->Params();
    // These 21 entries are the defaults a load leaves in the list. DBSync replaces them as a
    // whole, as dbSyncTakesOverParameters shows.
    QCOMPARE(p.Count(), 21);
    QCOMPARE(p.Values("DEFAULT COMPANY"), QString("1"));
    QCOMPARE(p.Values("PASSWORD"), QString()); // never stored in the list
    QVERIFY(!DataModule_Library->cxLocalizer->Active());
    QCOMPARE(DataModule_Library->Main_StyleRepository.StyleCount(), 23);
    // The pair of checks fixes the lookup by style sheet name: "Default2" has a BandHeader style,
    // while "Default" gives null for the same key and does not fall back to another sheet.
    QCOMPARE(DataModule_Library->Main_StyleRepository.StyleFor("Default2", "BandHeader")->name, QString("cxStyle12"));
    QVERIFY(!DataModule_Library->Main_StyleRepository.StyleFor("Default", "BandHeader"));
}

// The parameter comparison covers the whole list, so it shows both that the rows keep their order
// and that none of the loaded defaults remain.
void TestLibrary::dbSyncTakesOverParameters()
{
    LoadedLibrary lib;
    DemoDb demo;
    demo.HandOver({{"SERVER NAME", "TALMA"}, {"USER NAME", "ANA"}, {"LANGUAGE", "3"}, {"DEFAULT COMPANY", "2"}});
    Library_DBSync(demo.Handle());
    QCOMPARE(Library_State(), LibraryState::Bound);
    QCOMPARE(DataModule_Library->Database1->Params().Lines(),
             QStringList({"SERVER NAME=TALMA", "USER NAME=ANA", "LANGUAGE=3", "DEFAULT COMPANY=2"}));
    QCOMPARE(DataModule_Library->Database1->Handle()->connectionName(), demo.Db().connectionName());
    // DBSync uses up the rows it reads. An empty table afterwards is what makes
    // secondDBSyncFindsNoRows behave as it does.
    QCOMPARE(demo.Scalar("select count(*) from talma.talma_session").toInt(), 0);
    // queries now run on the host's connection, in its transaction
    demo.Exec("BEGIN");
    // The row is not committed, so a query can find it only when it runs on this same connection
    // and inside this transaction.
    demo.Exec("insert into talma_pec.idade values (99, 'NA TRANSAÇÃO', 1)");
    // The query is given no connection here. It has to find the library's one by itself, which
    // after DBSync is the host's.
    TQuery q;
    q.SQL().Add("select descricao from talma_pec.idade where id_idade = 99");
    q.Open();
    QCOMPARE(q.FieldByName("descricao").AsString(), QString("NA TRANSAÇÃO"));
    // Closed before the rollback, so that no result set is open when the transaction ends.
    q.Close();
    demo.Exec("ROLLBACK");
}

// Whole numbers 2 and 3 select their language. A value that is not an integer, such as "2,5", an
// empty one or an absent row gives language 1; the text is not cut down to its leading 2.
void TestLibrary::language_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("language");
    QTest::newRow("Spanish") << "2" << 2;
    QTest::newRow("English") << "3" << 3;
    QTest::newRow("Portuguese") << "1" << 1;
    QTest::newRow("not an integer") << "2,5" << 1;
    QTest::newRow("text") << "English" << 1;
    QTest::newRow("empty") << "" << 1;
    // A marker for the test function, not a value handed over: for this row HandOver is not
    // called, so DBSync finds no LANGUAGE entry.
    QTest::newRow("none") << "<none>" << 1;
}

void TestLibrary::language()
{
    QFETCH(QString, value);
    QFETCH(int, language);
    LoadedLibrary lib;
    DemoDb demo;
    if (value != "<none>")
        demo.HandOver({{"LANGUAGE", value}});
    int signalled = 0;
    // Connected before DBSync, because the signal is sent during that call and would be missed
    // afterwards.
    connect(DataModule_Library->siLangDispatcher_Main, &TsiLangDispatcher::languageChanged, this, [&] { ++signalled; });
    Library_DBSync(demo.Handle());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), language);
    // One signal is expected in each row, also in those that end up in language 1.
    QCOMPARE(signalled, 1);
}

// A second DBSync may move the library to another connection. It must then read its hand-over from
// the new one.
void TestLibrary::dbSyncOnAnotherConnection()
{
    LoadedLibrary lib;
    DemoDb first;
    DemoDb second;
    Library_DBSync(first.Handle());
    second.HandOver({{"LANGUAGE", "2"}});
    Library_DBSync(second.Handle());
    QCOMPARE(DataModule_Library->Database1->Handle()->connectionName(), second.Db().connectionName());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 2);
    // The library only borrows the connection, so switching away must leave the first one open.
    QVERIFY(first.Db().isOpen());
}

// The first call consumes both rows, so the second reads an empty table. The old parameters are
// not kept: the list drops from two entries to none, and the language returns from 3 to 1.
void TestLibrary::secondDBSyncFindsNoRows()
{
    LoadedLibrary lib;
    DemoDb demo;
    demo.HandOver({{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "2"}});
    Library_DBSync(demo.Handle());
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    Library_DBSync(demo.Handle());
    QCOMPARE(DataModule_Library->Database1->Params().Count(), 0);
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
}

void TestLibrary::handOverRowWithoutOrderComesLast()
{
    LoadedLibrary lib;
    DemoDb demo;
    // read in n_value order: Oracle sorts a null last, so the ordered row's LANGUAGE counts
    demo.Exec("INSERT INTO talma.talma_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', NULL)");
    // Handed over after the row without a number was inserted, so reading in insertion order would
    // give LANGUAGE=2 first and fail the comparison below.
    demo.HandOver({{"LANGUAGE", "3"}});
    Library_DBSync(demo.Handle());
    QCOMPARE(DataModule_Library->Database1->Params().Lines(), QStringList({"LANGUAGE=3", "LANGUAGE=2"}));
    // Both rows stay in the list under the same name. The first match counts, hence 3 and not 2.
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
}

void TestLibrary::dbSyncNeverRunsConnectionSetUp()
{
    LoadedLibrary lib;
    DemoDb demo;
    demo.HandOver({{"DEFAULT COMPANY", "2"}});
    Library_DBSync(demo.Handle());
    // attaching selects no company: the host's connection keeps its own set-up
    QCOMPARE(GetEmpresaAtual().toInt(), 0);
}

// The text is a complete parameter line and 2 or 1 the company expected. Without the line, or with
// a value that is no number, company 1 is selected.
void TestLibrary::ownConnectionSetUp_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("selected");
    QTest::newRow("default company 2") << "DEFAULT COMPANY=2" << 2;
    QTest::newRow("no default company") << "" << 1;
    QTest::newRow("not a number") << "DEFAULT COMPANY=abc" << 1;
}

// Covers the case without a host: no DBSync is called, so the library opens its own connection
// from the parameters and runs its set-up on it.
void TestLibrary::ownConnectionSetUp()
{
    QFETCH(QString, company);
    QFETCH(int, selected);
    // Both variables get the same value, so the role password is accepted.
    // wrongRolePasswordStopsSetUp makes them differ.
    qputenv("TALMA_DATABASE_ROLE_PASSWORD", "R0LEPASSW0RD");
    qputenv("TALMA_STANDIN_ROLE_PASSWORD", "R0LEPASSW0RD");
    LoadedLibrary lib;
    DemoDb demo;
    QStringList params{"SERVER NAME=" + demo.Folder()};
    if (!company.isEmpty())
        params << company;
    // SetParams replaces the loaded defaults. Without that, the default DEFAULT COMPANY=1 would
    // hide what happens when the line is absent.
    DataModule_Library->Database1->SetParams(params);
    QCOMPARE(GetEmpresaAtual().toInt(), selected); // the first query opens the own connection
    // The environment belongs to the process, so the values would otherwise reach the tests that
    // run later.
    qunsetenv("TALMA_DATABASE_ROLE_PASSWORD");
    qunsetenv("TALMA_STANDIN_ROLE_PASSWORD");
}

// The error comes from the first query, since that is what opens the connection and starts the
// set-up.
void TestLibrary::wrongRolePasswordStopsSetUp()
{
    qputenv("TALMA_DATABASE_ROLE_PASSWORD", "WRONG");
    qputenv("TALMA_STANDIN_ROLE_PASSWORD", "R0LEPASSW0RD");
    LoadedLibrary lib;
    DemoDb demo;
    // Company 2 is asked for so that the 0 read at the end proves the selection was not reached.
    DataModule_Library->Database1->SetParams({"SERVER NAME=" + demo.Folder(), "DEFAULT COMPANY=2"});
    try {
        GetEmpresaAtual();
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("ORA-01979"));
    }
    // the connection stays open; the later set-up statements did not run for it
    QVERIFY(DataModule_Library->Database1->Connected());
    // This second call does not throw: the connection is already open, and the set-up is not
    // started again for it.
    QCOMPARE(GetEmpresaAtual().toInt(), 0);
    qunsetenv("TALMA_DATABASE_ROLE_PASSWORD");
    qunsetenv("TALMA_STANDIN_ROLE_PASSWORD");
}

// SetEmpresa works on the attached connection and its effect is read back through GetEmpresaAtual.
// Once the host's connection is closed, the call must report an error and not pass silently.
void TestLibrary::setEmpresa()
{
    LoadedLibrary lib;
    DemoDb demo;
    Library_DBSync(demo.Handle());
    DataModule_Library->SetEmpresa(2);
    QCOMPARE(GetEmpresaAtual().toInt(), 2);
    demo.Db().close(); // the connection is lost
    try {
        DataModule_Library->SetEmpresa(1);
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.Message().contains("closed"), qPrintable(e.Message()));
    }
}

// The number picks the handle in badHandles: 0 a null pointer, 1 a registered connection that was
// not opened, 2 a QSqlDatabase built by its default constructor. Each must be refused with its own
// text.
void TestLibrary::badHandles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << 0 << "no connection";
    QTest::newRow("closed") << 1 << "not open";
    QTest::newRow("foreign") << 2 << "different session";
}

void TestLibrary::badHandles()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    LoadedLibrary lib;
    DemoDb demo;
    QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "bad-handle");
    // It belongs to no connection and is not open either, yet the expected text is "different
    // session" and not "not open", so the library has to tell the two cases apart.
    QSqlDatabase foreign;
    QSqlDatabase *handle = kind == 0 ? nullptr : kind == 1 ? &closed : &foreign;
    try {
        Library_DBSync(handle);
        QFAIL("no error");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(text), qPrintable(e.Message()));
    }
    // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so the local
    // one is emptied first.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase("bad-handle");
    // A refused handle changes nothing: the state is still Loaded, not Bound.
    QCOMPARE(Library_State(), LibraryState::Loaded);
}

// DBSync does not treat a missing hand-over table as an empty one. The database error goes through
// to the caller, with the table's name in its text.
void TestLibrary::missingSessionTableReachesHost()
{
    LoadedLibrary lib;
    DemoDb demo;
    demo.Exec("drop table talma.talma_session");
    try {
        Library_DBSync(demo.Handle());
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QVERIFY(e.Message().contains("talma_session"));
    }
}

// LibExit frees the data module, which leaves the global pointer null. A second exit is allowed
// and keeps the state Released, but there is no way back to Bound: DBSync then throws.
void TestLibrary::libExitTwiceAndAfterwards()
{
    LoadedLibrary lib;
    DemoDb demo;
    Library_DBSync(demo.Handle());
    Library_LibExit();
    QVERIFY(!DataModule_Library);
    QCOMPARE(Library_State(), LibraryState::Released);
    QVERIFY(demo.Db().isOpen()); // the host's connection survives
    Library_LibExit();
    QCOMPARE(Library_State(), LibraryState::Released);
    QVERIFY_THROWS_EXCEPTION(Exception, Library_DBSync(demo.Handle()));
}

void TestLibrary::translationFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // what the one message shown says, empty when none
    QTest::newRow("two languages")
        << QByteArray("[Portuguese]\nsdxNoData=<Nenhum registro>\n[Spanish]\nsdxNoData=<Sin datos>\n") << true
        << "<Sin datos>"
        << "";
    // The comment after [Spanish] is dropped, while the quotes keep the outer spaces and the
    // semicolon, which would otherwise begin a comment.
    QTest::newRow("comments and quotes")
        << QByteArray(
               "; grid\n[Portuguese]\nsdxNoData=<Nenhum registro>\n[Spanish] ; es\nsdxNoData=\" <Sin; datos> \"\n")
        << true << " <Sin; datos> "
        << "";
    // A refused file leaves the localizer inactive, so Text returns the default it was given, "<No
    // data>".
    QTest::newRow("corrupt") << QByteArray("this is no translation file\n") << false << "<No data>"
                             << "line 1: not a line key=value";
    QTest::newRow("text before a language") << QByteArray("sdxNoData=<Sin datos>\n[Spanish]\n") << false << "<No data>"
                                            << "line 1: a text before the first [Language]";
    // Latin-1, as an editor may save it: refused as the settings file's line is, never shown garbled
    QTest::newRow("not UTF-8") << QByteArray("[Portuguese]\nsdxNoData=<N\xe3o h\xe1 dados>\n[Spanish]\nsdxNoData=<Sin "
                                             "datos>\n")
                               << false << "<No data>"
                               << "line 2: not UTF-8 text";
}

void TestLibrary::translationFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, active);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = TDataModule_Library::TranslationFilePath();
    // The file must lie beside the executable, which is where the test then writes it.
    QCOMPARE(QFileInfo(path).dir().path(), QCoreApplication::applicationDirPath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QStringList shown;
    // Installed before the load, since the message is shown during it. The handler answers at
    // once, so no dialog waits for a user.
    Dialogs::SetHandler([&](const Dialogs::Request &request) {
        shown.append(request.text);
        return int(Dialogs::Ok);
    });
    {
        LoadedLibrary lib; // a failure while reading it does not stop the load
        QVERIFY(DataModule_Library);
        QCOMPARE(DataModule_Library->cxLocalizer->Active(), active);
        QCOMPARE(DataModule_Library->cxLocalizer->Text("sdxNoData", "<No data>"), text);
    }
    // Taken out after the library is unloaded and while the list it writes to still exists.
    Dialogs::SetHandler({});
    // Left in place, the file would be read by later loads, and loadPreparesGlobals expects an
    // inactive localizer.
    QFile::remove(path);
    QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
    // The message must name the full path and the line, and appear once for a refused file.
    if (!message.isEmpty())
        QVERIFY2(shown.first().contains(path + ", " + message), qPrintable(shown.first()));
}

QTEST_MAIN(TestLibrary)
#include "test_library.moc"
