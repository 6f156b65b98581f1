#pragma once
// The Oracle forms inside one statement that the embedded SQLite stand-in runs differently: bare
// SYSDATE and USER, server functions named schema.package.member, date arithmetic on SYSDATE,
// division, DELETE without FROM, Oracle's literal forms and where NULL sorts.
#include "platform/db/SqlText.h"

namespace SqlText {

// Refuses, with the reason, what the stand-in cannot run as Oracle would.
[[noreturn]] void RefuseDialect(const QString &why);

// One statement (no ";" between) rewritten for SQLite; throws EDatabaseError for what it cannot
// run as Oracle would.
QList<Token> RewriteStatement(const QList<Token> &statement, const FunctionLookup &isFunction);

// name(args) as a call of the stand-in function named so (quoted, lower case).
QList<Token> CallOf(const QString &name, const QList<Token> &args, const FunctionLookup &isFunction);

} // namespace SqlText
