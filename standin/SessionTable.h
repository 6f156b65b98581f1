#pragma once
// talma.talma_session, the hand-over table, as the server keeps it: private to the session. Each
// stand-in connection sees only the rows it wrote itself, and they go when it closes, so two hosts
// on one database folder never take each other's rows. The table is a virtual table of the module
// "talma_session_rows" (declared in the schema script), its rows held in the connection's memory;
// like the server's session rows they are not undone by a rollback.
struct sqlite3;

namespace SessionTable {

// The module's name in the schema ("CREATE VIRTUAL TABLE talma.talma_session USING ...").
inline constexpr const char *Module = "talma_session_rows";

// Registers the module on a connection, with an empty set of rows of its own; returns SQLite's code.
int Register(sqlite3 *db);

} // namespace SessionTable
