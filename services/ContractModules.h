#pragma once
// The library's SOAP contract modules. At load each registers its interfaces and message types once (a
// per-module counter makes a second start-up run a no-op); at unload each only undoes its counter, and the
// SOAP runtime's shutdown then discards the registry whole. The modules' tables are compiled from the
// descriptions in this folder when the project builds.
#include "platform/soap/ContractTable.h"

#include <QStringList>

namespace ContractModules {
// The modules in link order.
const QStringList &Names();
// A module's compiled tables; raises Exception for an unknown name.
const Contract::TModuleTable &Table(QStringView module);
// Registers every module whose counter is zero and raises every counter; on a failure, registers nothing
// and leaves the counters as they were.
void Initialize();
void Finalize();
} // namespace ContractModules
