#pragma once
// The library's one shared, non-visual container: the database component every query names
// ("Data_Base"), the translation dispatcher, the grid suite's localizer and the grid styles.
#include "platform/app/LangDispatcher.h"
#include "platform/app/Localizer.h"
#include "platform/db/TDatabase.h"
#include "platform/ui/GridStyles.h"

#include <QObject>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    TsiLangDispatcher *siLangDispatcher_Main;
    TDatabase *Database1;
    TcxLocalizer *cxLocalizer;
    TcxStyleRepository Main_StyleRepository;

    void DataModuleCreate(QObject *sender);
    void Database1AfterConnect(TDatabase *sender);
    void SetEmpresa(double codigo_empresa);

    // The stored parameter list, before DBSync replaces it with the host's.
    static QStringList StoredParams();
    // "traducaodevexpress.ini" in the folder of the host's executable.
    static QString TranslationFilePath();
};

extern TDataModule_Library *DataModule_Library;
