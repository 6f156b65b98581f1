// Deployment settings from the environment and the settings file, and what a broken file gives: a
// warning that names the file and line, and never a value taken from a line that is not a setting;
// comments after a value; a file read once a process; a FIFO, a device or a huge file refused.
#include "demo/shared/HostSession.h"
#include "platform/Settings.h"
#include "tests/support/OdbcDsn.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks how Settings::Value resolves a key from the environment, from the file named by
// TALMA_CONFIG, or from the caller's fallback. A test writes a small file, points TALMA_CONFIG at
// it, registers the warning it expects and then asks for a value. init() turns unexpected warnings
// into failures, so a row without a warning also proves silence. The tests share one process and
// its environment, which is why files get fresh names and variables are cleared between tests. The
// last test follows a password from the file into an ODBC connection string.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromFile_data();
    void fromFile();
    void environmentBeforeFile();
    void missingFile();
    void notASettingsFile_data();
    void notASettingsFile();
    void readOnce();
    void odbcPasswordFromFile_data();
    void odbcPasswordFromFile();

private:
    QString write(const QByteArray &content);
    QTemporaryDir m_dir;
    int m_files = 0;
};

// Runs before each data row. The user name variable has to go because the environment beats the
// file: a value left by environmentBeforeFile() or the developer's shell would hide what the file
// gives.
void TestSettings::init()
{
    qunsetenv("TALMA_DATABASE_USER_NAME");
    // Qt drops this setting when a test function ends, so it is set again here. A message
    // announced with ignoreMessage() is matched first and does not count as a failure.
    QTest::failOnWarning(QRegularExpression(".*"));
}

void TestSettings::cleanup() { qunsetenv("TALMA_CONFIG"); }

// Returns the path of a new file holding exactly these bytes. The QFile is closed, and so flushed,
// when it goes out of scope on return, before a caller can have the file read. A failed write ends
// the whole run, since no later result would mean anything.
QString TestSettings::write(const QByteArray &content)
{
    // The counter makes every path new: talma-1.ini, then talma-2.ini. As a file is read once a
    // process, reusing a path could give a row the values of an earlier one.
    const QString path = m_dir.filePath(QStringLiteral("talma-%1.ini").arg(++m_files));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestSettings::fromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");   // of database/user_name, "-" when the fallback
    QTest::addColumn<QString>("warning"); // what the warning says after "line N: ", empty when none
    QTest::newRow("plain") << QByteArray("[database]\nuser_name = ANA\n") << "ANA"
                           << "";
    // With CRLF line ends the carriage return must not end up in the value, which would then be
    // "ANA" plus one character.
    QTest::newRow("comments, blank lines, CRLF")
        << QByteArray("; deployment\r\n\r\n# plant 3\r\n[database]\r\nuser_name=ANA\r\n") << "ANA"
        << "";
    QTest::newRow("quoted keeps spaces") << QByteArray("[database]\nuser_name=\"  ANA \"\n") << "  ANA "
                                         << "";
    // QSettings would take the unquoted comma as a list separator; here the text must come back
    // whole.
    QTest::newRow("comma stays in the value") << QByteArray("[database]\nuser_name=SILVA, ANA\n") << "SILVA, ANA"
                                              << "";
    QTest::newRow("other section") << QByteArray("[standin]\nuser_name=ANA\n") << "-"
                                   << "";
    QTest::newRow("garbled line is no value") << QByteArray("[database]\nuser_name=ANA\nuser_name\n") << "ANA"
                                              << "line 3: not a line key=value";
    QTest::newRow("text without a key") << QByteArray("[database]\nFULANO DE TAL\n") << "-"
                                        << "line 2: not a line key=value";
    QTest::newRow("key with spaces") << QByteArray("[database]\nuser name=ANA\n") << "-"
                                     << "line 2: not a line key=value";
    QTest::newRow("open quote") << QByteArray("[database]\nuser_name=\"ANA\n") << "-"
                                << "line 2: not a line key=value";
    // Only the header is reported. The key below it is dropped without a second warning, which
    // would fail the row.
    QTest::newRow("broken section hides its keys") << QByteArray("[database\nuser_name=ANA\n") << "-"
                                                   << "line 1: not a section header";
    QTest::newRow("not UTF-8") << QByteArray("[database]\nuser_name=\xff\xfe\n") << "-"
                               << "line 2: not UTF-8 text";
    QTest::newRow("comment after a value") << QByteArray("[database]\nuser_name = ANA ; a classificadora\n") << "ANA"
                                           << "";
    QTest::newRow("# comment after a value") << QByteArray("[database]\nuser_name = ANA # turno 2\n") << "ANA"
                                             << "";
    QTest::newRow("quoted keeps ; and #") << QByteArray("[database]\nuser_name = \"A;N#A\" ; a senha\n") << "A;N#A"
                                          << "";
    QTest::newRow("section with a comment") << QByteArray("[database] ; a conexão\nuser_name=ANA\n") << "ANA"
                                            << "";
    // Compare "comment after a value": with a space before the semicolon there is no warning.
    // Without one the value is still cut to ANA, but the cut is reported, because the semicolon
    // may have been meant as part of the value.
    QTest::newRow("; right after the value") << QByteArray("[database]\nuser_name = ANA;BIA\n") << "ANA"
                                             << "line 2: ';' right after the value starts a comment";
    QTest::newRow("text after the quotes") << QByteArray("[database]\nuser_name = \"ANA\" BIA\n") << "-"
                                           << "line 2: not a line key=value";
    // The length is given because the content holds NUL bytes, at which a plain C string would
    // end: 7 bytes of header line, 11 of section, 14 of key and value, 4 of tail make 36. The
    // literal is split after \x7f because the E of ELF would be read as another hex digit.
    QTest::newRow("binary file") << QByteArray("\x7f"
                                               "ELF\x02\x01\n[database]\nuser_name=ANA\n\0\0\x01\n",
                                               36)
                                 << "-"
                                 << "line 1: binary data, not a text file";
}

void TestSettings::fromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    const QString path = write(content);
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    // Registered before the read, since the warning comes during it; a registered message that
    // never comes fails the row. The pattern is anchored only at the start, so the real message
    // may go on after the expected text.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file " + QRegularExpression::escape(path) +
                                                              ", " + QRegularExpression::escape(warning)));
    QCOMPARE(Settings::Value("database/user_name", "-"), value);
}

// Both sources hold a value, ANA in the file and BIA in the environment, so the result shows which
// one wins. The key database/user_name corresponds to TALMA_DATABASE_USER_NAME.
void TestSettings::environmentBeforeFile()
{
    qputenv("TALMA_CONFIG", QFile::encodeName(write("[database]\nuser_name=ANA\n")));
    qputenv("TALMA_DATABASE_USER_NAME", "BIA");
    QCOMPARE(Settings::Value("database/user_name"), QString("BIA"));
}

void TestSettings::missingFile()
{
    // No other test creates this name: write() makes talma-N.ini and the FIFO is fila-N.ini.
    const QString path = m_dir.filePath("nao-existe.ini");
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file " + QRegularExpression::escape(path) +
                                                          " named by TALMA_CONFIG does not exist"));
    QCOMPARE(Settings::Value("database/user_name", "-"), QString("-"));
}

// What TALMA_CONFIG names must be a settings file: a FIFO (which would block the program), a device
// (/dev/zero would be read until memory runs out) or a file over 1 MB is refused with a warning, and
// no value is taken from it.
void TestSettings::notASettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");
    QTest::newRow("FIFO") << "fifo"
                          << "is not a regular file";
    QTest::newRow("device") << "device"
                            << "is not a regular file";
    QTest::newRow("2 MB file") << "large"
                               << "is larger than 1048576 bytes";
}

void TestSettings::notASettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    // The device row keeps this path. Reading /dev/null ends at once, so "-" alone would prove
    // little; the expected warning shows that it was refused.
    QString path = "/dev/null";
    if (kind == "fifo") {
        path = m_dir.filePath(QString("fila-%1.ini").arg(++m_files));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "large") {
        // 2 << 20 is 2097152 newlines, twice the limit. The valid setting at the top would give
        // ANA if the file were read in part, so "-" shows that nothing was taken from it.
        path = write("[database]\nuser_name=ANA\n" + QByteArray(2 << 20, '\n'));
    }
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file " + QRegularExpression::escape(path) + " " +
                                                          QRegularExpression::escape(warning)));
    // Read on another thread so that a reader blocked on the FIFO becomes a failure after 20
    // seconds and not a hung run. The future's destructor waits for the thread, so a stuck reader
    // must be released before this function returns.
    auto value = std::async(std::launch::async, [] { return Settings::Value("database/user_name", "-"); });
    if (value.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // a reader stuck on the FIFO: a writer that comes and goes lets it go
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        value.wait();
        QFAIL("the settings were read from a FIFO, and the program waited for a writer");
    }
    QCOMPARE(value.get(), QString("-"));
}

// Settings are asked for at every use (six times as a program starts): the file is opened once.
void TestSettings::readOnce()
{
    const QString path = write("[database]\nuser_name=ANA\nserver_name=/srv/talma\n");
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    // Non-blocking, so that the loop below ends when no events are left. The watch is added after
    // write(), whose own open must not be counted, and before the first Value().
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    // closes watched too: identical events in a row would be counted as one
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE) >= 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Settings::Value("database/user_name"), QString("ANA"));
        QCOMPARE(Settings::Value("database/server_name"), QString("/srv/talma"));
    }
    int opened = 0;
    char events[4096];
    // One read may return several records, each a header followed by len bytes of name, so the
    // step to the next record depends on the current one.
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char *e = events; e < events + n; e += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(e)->len)
            opened += (reinterpret_cast<inotify_event *>(e)->mask & IN_OPEN) != 0;
    ::close(watch);
    QCOMPARE(opened, 1);
}

// The host's --odbc connection takes its password where the settings are: the environment, else the
// file. The driver manager's trace shows whether one was handed over (its text masked).
void TestSettings::odbcPasswordFromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("handed");
    QTest::newRow("password in the file") << QByteArray("[database]\npassword = s3nha\n") << true;
    QTest::newRow("no password") << QByteArray("[database]\nuser_name = ANA\n") << false;
}

// Opens a connection with the host's own options and looks in the driver manager's trace for the
// password field.
void TestSettings::odbcPasswordFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, handed);
    // Static, so both rows share one data source and its trace.
    static OdbcDsn odbc;
    qunsetenv("TALMA_DATABASE_PASSWORD");
    qputenv("TALMA_CONFIG", QFile::encodeName(write(content)));
    QCommandLineParser args;
    HostSession::AddDatabaseOptions(args);
    QVERIFY(args.parse({"talma-host", "--odbc", odbc.Name(), "--odbc-user", "ana"}));
    {
        // The inner scope destroys this handle before removeDatabase(). Qt warns when a connection
        // is removed while still in use, and init() makes that warning a failure.
        QSqlDatabase db = HostSession::Open(args, "settings-host");
        QVERIFY(db.isOpen());
        db.close();
    }
    QSqlDatabase::removeDatabase("settings-host");
    const QString trace = odbc.ManagerTrace();
    // The last match belongs to the connection just opened, as the trace may hold the earlier
    // row's too. 10 is the length of the marker "Str In = [".
    const qsizetype from = trace.lastIndexOf("Str In = [") + 10;
    const QString connection = trace.mid(from, trace.indexOf("][length", from) - from);
    // The user comes from --odbc-user: the second row's file says ANA in capitals, and the
    // comparison is case-sensitive.
    QVERIFY2(connection.contains(";UID={ana}"), qPrintable(connection));
    QCOMPARE(connection.contains(";PWD="), handed);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
