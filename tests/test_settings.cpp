// Deployment settings from the environment and the settings file, and what a broken file gives: a
// warning that names the file and line, and never a value taken from a line that is not a setting.
#include "demo/server/HostSession.h"
#include "platform/Settings.h"
#include "tests/support/OdbcDsn.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromFile_data();
    void fromFile();
    void environmentBeforeFile();
    void missingFile();
    void odbcPasswordFromFile_data();
    void odbcPasswordFromFile();

private:
    QString write(const QByteArray &content);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestSettings::init()
{
    qunsetenv("TALMA_DATABASE_USER_NAME");
    QTest::failOnWarning(QRegularExpression(".*"));
}

void TestSettings::cleanup() { qunsetenv("TALMA_CONFIG"); }

QString TestSettings::write(const QByteArray &content)
{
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
    QTest::newRow("comments, blank lines, CRLF")
        << QByteArray("; deployment\r\n\r\n# plant 3\r\n[database]\r\nuser_name=ANA\r\n") << "ANA"
        << "";
    QTest::newRow("quoted keeps spaces") << QByteArray("[database]\nuser_name=\"  ANA \"\n") << "  ANA "
                                         << "";
    QTest::newRow("comma stays in the value") << QByteArray("[database]\nuser_name=SILVA, ANA\n") << "SILVA, ANA"
                                              << "";
    QTest::newRow("other section") << QByteArray("[standin]\nuser_name=ANA\n") << "-"
                                   << "";
    QTest::newRow("garbled line is no value") << QByteArray("[database]\nuser_name=ANA\nuser_name\n") << "ANA"
                                              << "line 3: not a setting key=value";
    QTest::newRow("text without a key") << QByteArray("[database]\nFULANO DE TAL\n") << "-"
                                        << "line 2: not a setting";
    QTest::newRow("key with spaces") << QByteArray("[database]\nuser name=ANA\n") << "-"
                                     << "line 2: not a setting key=value";
    QTest::newRow("open quote") << QByteArray("[database]\nuser_name=\"ANA\n") << "-"
                                << "line 2: not a setting";
    QTest::newRow("broken section hides its keys") << QByteArray("[database\nuser_name=ANA\n") << "-"
                                                   << "line 1: not a section header";
    QTest::newRow("not UTF-8") << QByteArray("[database]\nuser_name=\xff\xfe\n") << "-"
                               << "line 2: not UTF-8 text";
    QTest::newRow("binary file") << QByteArray("\x7f"
                                               "ELF\x02\x01\n[database]\nuser_name=ANA\n\0\0\x01\n",
                                               36)
                                 << "-"
                                 << "line 1: binary data, not a settings file";
}

void TestSettings::fromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    const QString path = write(content);
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file " + QRegularExpression::escape(path) +
                                                              ", " + QRegularExpression::escape(warning)));
    QCOMPARE(Settings::Value("database/user_name", "-"), value);
}

void TestSettings::environmentBeforeFile()
{
    qputenv("TALMA_CONFIG", QFile::encodeName(write("[database]\nuser_name=ANA\n")));
    qputenv("TALMA_DATABASE_USER_NAME", "BIA");
    QCOMPARE(Settings::Value("database/user_name"), QString("BIA"));
}

void TestSettings::missingFile()
{
    const QString path = m_dir.filePath("nao-existe.ini");
    qputenv("TALMA_CONFIG", QFile::encodeName(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file " + QRegularExpression::escape(path) +
                                                          " named by TALMA_CONFIG does not exist"));
    QCOMPARE(Settings::Value("database/user_name", "-"), QString("-"));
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

void TestSettings::odbcPasswordFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, handed);
    static OdbcDsn odbc;
    qunsetenv("TALMA_DATABASE_PASSWORD");
    qputenv("TALMA_CONFIG", QFile::encodeName(write(content)));
    QCommandLineParser args;
    HostSession::AddDatabaseOptions(args);
    QVERIFY(args.parse({"talma-host", "--odbc", odbc.Name(), "--odbc-user", "ana"}));
    {
        QSqlDatabase db = HostSession::Open(args, "settings-host");
        QVERIFY(db.isOpen());
        db.close();
    }
    QSqlDatabase::removeDatabase("settings-host");
    const QString trace = odbc.ManagerTrace();
    const qsizetype from = trace.lastIndexOf("Str In = [") + 10;
    const QString connection = trace.mid(from, trace.indexOf("][length", from) - from);
    QVERIFY2(connection.contains(";UID={ana}"), qPrintable(connection));
    QCOMPARE(connection.contains(";PWD="), handed);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
