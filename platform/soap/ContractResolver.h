#pragma once
// Resolves a compiled contract module (ContractTable.h) into the objects the SOAP registry holds: its
// message classes with their fields, its enumerations and list types, and its interfaces with their
// operations, the row indexes of the tables turned into pointers between them. Resolving reads the
// module's provider namespace setting and touches no registry; ContractRegistrar checks the result
// against the registries and registers it.
#include "platform/soap/ContractTable.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/TMessageClass.h"

#include <memory>
#include <vector>

namespace Contract {

class ModuleLinks;

// A module resolved and not registered yet. Registering moves the classes, types and interfaces out into
// the registries; ClassAt still finds a class then.
struct TResolvedModule {
    const TModuleTable &Table;
    QString Module;                                         // the module's name
    QString Provider;                                       // its provider namespace; empty when it declares none
    std::vector<QString> Namespaces;                        // by namespace row
    std::vector<std::unique_ptr<TMessageClass>> Classes;    // by class row
    std::vector<std::unique_ptr<TTypeDef>> Types;           // by type row
    std::vector<std::unique_ptr<TInterfaceDef>> Interfaces; // by interface row
    // what the rows refer to by index; the module's root classes read their fields through it
    std::shared_ptr<ModuleLinks> Links;

    // The class of a class row, also once the registry owns it.
    const TMessageClass *ClassAt(qint32 row) const;
    QString Text(TText t) const { return TextOf(Table, t); }
};

// Raises Exception, as ProviderNamespace does, when the module's provider namespace is no URI.
TResolvedModule Resolve(const TModuleTable &table);

// The module's provider namespace: its deployment setting, or the description's default. Raises Exception,
// naming the setting and the provider line of the description, unless it is an absolute URI.
QString ProviderNamespace(const TModuleTable &table);

// Raises Exception naming the module's description file and line.
[[noreturn]] void FailAt(const TModuleTable &table, int line, const QString &why);

} // namespace Contract
