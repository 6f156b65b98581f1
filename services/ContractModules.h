#pragma once
// The library's SOAP contract modules. At load each registers its interfaces and message types once (a
// per-module counter makes a second start-up run a no-op); at unload each only undoes its counter, and the
// SOAP runtime's shutdown then discards the registry whole.
#include <QStringList>

namespace ContractModules {
// The modules in link order.
const QStringList &Names();
void Initialize();
void Finalize();
}
