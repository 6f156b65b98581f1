/*
 * Sets up the shared database component, the translation dispatcher and the grid localizer, and
 * prepares each own session after it connects. The constructor gives Database1 its name, stored
 * parameters and connect hook, then loads the grid translations. The hook enables the role, sets
 * the NLS parameters and selects the company, in that order. Library_Load must create the
 * application objects first, because the translation path and the guarded load depend on them.
 */
#include "library/U_Datamodule_Library.h"

#include "platform/FormatSettings.h"
#include "platform/Settings.h"
#include "platform/app/Application.h"
#include "platform/db/TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library *DataModule_Library = nullptr;

// DataModule_Library is still null while this runs, as Library_Load assigns it only once the
// constructor returns; code called from here must use this instead.
TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner), siLangDispatcher_Main(new TsiLangDispatcher(this)), Database1(new TDatabase(this)),
      cxLocalizer(new TcxLocalizer(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    TsiLangDispatcher::SetMain(siLangDispatcher_Main); // every form's translation table follows it
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->SetParams(StoredParams());
    Database1->AfterConnect = [this](TDatabase *sender) { Database1AfterConnect(sender); };
    DataModuleCreate(this);
}

// Database1 is a child object, deleted by the QObject base destructor after this body, so it is
// still valid here.
TDataModule_Library::~TDataModule_Library()
{
    // forgets a host's handle without closing the host's connection
    Database1->SetHandle(nullptr);
}

// Each entry is NAME=value, the form in which Params().Values() finds it; Database1AfterConnect
// reads DEFAULT COMPANY back this way.
QStringList TDataModule_Library::StoredParams()
{
    // The password is not kept in the list: an own connection reads it from the settings when it opens.
    return {
        QStringLiteral("SERVER NAME=") + Settings::Value(QStringLiteral("database/server_name")),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + Settings::Value(QStringLiteral("database/user_name")),
        QStringLiteral("PASSWORD="),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString TDataModule_Library::TranslationFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate(QObject *sender)
{
    const QString path = TranslationFilePath();
    // The translation file is optional: without it the localizer stays as it was constructed.
    if (!QFileInfo::exists(path))
        return;
    if (Application) {
        Application->Guard(sender, [&] {
            cxLocalizer->LoadFromFile(path);
            cxLocalizer->SetLanguageIndex(1);
            cxLocalizer->SetActive(true);
        });
    }
}

// Runs its statements in one query on the sender's database. An exception from any step skips the
// rest, so the company is not set unless the role and NLS steps went through.
void TDataModule_Library::Database1AfterConnect(TDatabase *sender)
{
    TQuery q;
    q.DatabaseName = sender->DatabaseName();
    const QString password = Settings::Value(QStringLiteral("database/role_password"));
    // The password is placed between double quotes in the statement text, where a quote of its own
    // would end it early. It is refused before anything is sent.
    if (password.contains(QLatin1Char('"')))
        throw EDatabaseError(tr("The role password setting holds a character a password cannot carry"));
    q.SQL().SetText(QStringLiteral("SET ROLE TALMA_USER IDENTIFIED BY \"%1\"").arg(password));
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"));
    bool ok = false;
    // Takes the parameter list as it stands at connection time, either the stored one or its
    // replacement. A missing or non-numeric company falls back to 1.
    double empresa = FormatSettings().ToFloat(sender->Params().Values(QStringLiteral("DEFAULT COMPANY")), &ok);
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(ok ? empresa : 1);
    q.ExecSQL();
}

// Makes the same package call as the connect hook but passes the code as given, with no fallback
// to 1.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    TQuery q;
    q.SQL().SetText(QStringLiteral("BEGIN TALMA.PKG_TALMA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
