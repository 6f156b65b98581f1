#pragma once
// Load, binding and release of the library: what the plug-in's exports and its load and unload run.
class QSqlDatabase;

enum class LibraryState { Unloaded, Loaded, Bound, Released };

void Library_Load();
void Library_Unload();
// Binds to the host's open connection; the handle is copied (see include/classificacao.h).
void Library_DBSync(const QSqlDatabase *handle);
// Shows the final classification template, modally (after the clock check) or not.
void Library_ExGabarito(bool modal);
void Library_LibExit();
LibraryState Library_State();
