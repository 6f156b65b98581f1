#pragma once
// The library's contract modules as compiled tables. Their source is generated when the project builds, from
// the descriptions in this folder (platform/soap/gen): a start-up registers them without parsing anything.
#include "platform/soap/ContractTable.h"

namespace ContractTables {
// Every contract module, in the order of the description files' names.
Contract::TRows<Contract::TModuleTable> All();
} // namespace ContractTables
