#pragma once
// Writes compiled contract modules as C++ source: per module its UTF-16 pool and its rows as constant
// arrays, and the list of modules that the library registers from.
#include "platform/soap/ContractCompiler.h"

#include <QTextStream>

namespace Contract {
void WriteTables(QTextStream &out, const std::vector<TCompiledModule> &modules);
}
