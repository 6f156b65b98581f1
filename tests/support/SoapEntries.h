#pragma once
// The registry's parameter entries of an operation as lines "name|info|flags", the flags spelled by
// their names so that a table of expected entries reads as the contracts declare them.
#include "platform/soap/XSTypes.h"

#include <QStringList>

struct TInterfaceDef;

// "Optional+Nillable", ... in the order of the bits; "none" without flags.
QString XSFlagNames(TXSFlags flags);

QStringList ParamEntryLines(const TInterfaceDef *intf, const QString &method);
