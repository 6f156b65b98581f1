#pragma once
// Registers contract modules described in the contract notation (ContractText.h) into the SOAP registry,
// in the order the notation fixes: per interface its entry, default action, invoke options, then per
// operation its method entry and parameter entries; then the message types in declaration order (a type
// class, its list-item names, its element class), then the enumerations and, for .NET modules, the list
// types that the module's records and operations use.
#include "platform/soap/ContractText.h"

#include <QHash>
#include <memory>

namespace Contract {

// The description files of one folder (":/services" in the library), parsed on first use.
class TContractLibrary {
public:
    explicit TContractLibrary(QString folder);
    const TContractFile &File(const QString &name);

private:
    QString m_folder;
    QHash<QString, std::shared_ptr<const TContractFile>> m_files;
};

// Raises Exception for a description that names an unknown type, a record the module holds no class for,
// an ambiguous name, or a malformed line.
void RegisterModule(TContractLibrary &library, const QString &module);

} // namespace Contract
