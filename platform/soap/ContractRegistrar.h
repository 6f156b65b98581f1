#pragma once
// Registers compiled contract modules (ContractTable.h) into the SOAP registry. A module is checked whole
// before anything of it is registered (its provider namespace setting, its interfaces and classes not
// registered yet), its classes and types are built, and only then registered; should registering still
// fail, what the module registered is taken back. Either the whole module is registered, or nothing.
#include "platform/soap/ContractCompiler.h"

namespace Contract {

// Raises Exception naming the module's description file and line.
void RegisterTable(const TModuleTable &table);

// Compiles a description of a library's folder and registers it.
void RegisterModule(TContractLibrary &library, const QString &module);

// The module's provider namespace: its deployment setting, or the description's default. Raises Exception,
// naming the setting and the provider line of the description, unless it is an absolute URI.
QString ProviderNamespace(const TModuleTable &table);

} // namespace Contract
