#pragma once
// Compiles a contract module described in the contract notation (ContractText.h) into tables
// (ContractTable.h): names and namespaces resolved, the .NET conventions applied, every entry in the order the
// notation fixes (per interface its entry, default action, invoke options, then per operation its method
// entry and parameter entries; then the message types in declaration order, a type class with its list-item
// names before its element class, then the enumerations and, for .NET modules, the list types in use).
// The build-time generator compiles the library's descriptions; tests compile small ones at run time.
#include "platform/soap/ContractTable.h"
#include "platform/soap/ContractText.h"

#include <QHash>
#include <memory>
#include <string>
#include <vector>

namespace Contract {

// The description files of one folder, each parsed on first use.
class TContractLibrary {
public:
    explicit TContractLibrary(QString folder);
    const TContractFile &File(const QString &name);

private:
    QString m_folder;
    QHash<QString, std::shared_ptr<const TContractFile>> m_files;
};

// The tables of one module and the storage they point into.
class TCompiledModule {
public:
    TModuleTable Table() const;

    std::u16string Pool;
    TText Name, File, ProviderKey, ProviderDefault;
    qint32 ProviderLine = 0;
    std::vector<TNamespaceRow> Namespaces;
    std::vector<TInterfaceRow> Interfaces;
    std::vector<TOperationRow> Operations;
    std::vector<TParamRow> Params;
    std::vector<TEntryRow> Entries;
    std::vector<TClassRow> Classes;
    std::vector<TFieldRow> Fields;
    std::vector<qint32> BuildOrder;
    std::vector<TTypeRow> Types;
    std::vector<TText> Values;
    std::vector<TStepRow> Steps;
};

// Raises Exception naming the file and line of anything malformed: an unknown or ambiguous type, a record
// the module holds no class for, a name declared twice, a record deriving from itself, a field its base has.
TCompiledModule CompileModule(TContractLibrary &library, const QString &module);

} // namespace Contract
