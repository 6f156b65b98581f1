// The plug-in's exports and its load and unload, run when the host loads and unloads the library.
#include "classificacao.h"

#include "library/Library.h"
#ifdef TALMA_EMBEDDED_STANDIN
#include "standin/StandinServer.h"
#endif

#include <QSqlDatabase>

__attribute__((constructor)) static void onLoad()
{
#ifdef TALMA_EMBEDDED_STANDIN
    // an own connection of Database1 may name an embedded stand-in folder
    StandinServer::InstallEmbeddedOpener();
#endif
    Library_Load();
}

namespace {
// Set when the process's exit handlers destroy this library's static objects. dlclose runs the unload
// hook below before that; a process that ends with the library still loaded (a host returning from
// main without unloading it) runs the hook after, with the library's statics destroyed and, as a
// rule, the host's application object too. Then nothing is torn down: the process's end reclaims it.
bool g_processExiting = false;
struct ExitSentinel {
    ~ExitSentinel() { g_processExiting = true; }
} g_exitSentinel;
} // namespace

__attribute__((destructor)) static void onUnload()
{
    if (!g_processExiting)
        Library_Unload();
}

extern "C" {

CLASSIFICACAO_API void DBSync(void *, void *databaseHandle, void *)
{
    Library_DBSync(static_cast<const QSqlDatabase *>(databaseHandle));
}

CLASSIFICACAO_API void Ex_F_RGabaritoClassificacaoFinal(void *, unsigned char modal) { Library_ExGabarito(modal != 0); }

CLASSIFICACAO_API void LibExit(void) { Library_LibExit(); }
}
