#pragma once
// The demo database: the stand-in server's schemas filled with a demo plant's rows (companies,
// 3,000 cattle suppliers, the classification codes, a logo). Demo programs, tests and benches make
// it; the plug-in never carries it.
#include <QString>

namespace StandinServer {

// Makes a fresh demo database in folder (created; it must not hold a database already). Built in a
// hidden folder beside it and moved into place only when complete.
void CreateDemo(const QString &folder);

} // namespace StandinServer
