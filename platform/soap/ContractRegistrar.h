#pragma once
// Registers compiled contract modules (ContractTable.h) into the SOAP registry. A module is resolved
// (ContractResolver.h) and checked whole before anything of it is registered (its interfaces and classes
// not registered yet); should registering still fail, what the module registered is taken back. Either the
// whole module is registered, or nothing.
#include "platform/soap/ContractCompiler.h"

namespace Contract {

// Raises Exception naming the module's description file and line.
void RegisterTable(const TModuleTable &table);

// Compiles a description of a library's folder and registers it.
void RegisterModule(TContractLibrary &library, const QString &module);

} // namespace Contract
