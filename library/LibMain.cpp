// The plug-in's exports and its load and unload, run when the host loads and unloads the library.
#include "classificacao.h"

#include "demo/server/StandinServer.h"
#include "library/Library.h"

#include <QSqlDatabase>

__attribute__((constructor)) static void onLoad()
{
    // an own connection of Database1 may name an embedded stand-in folder
    StandinServer::InstallEmbeddedOpener();
    Library_Load();
}

__attribute__((destructor)) static void onUnload() { Library_Unload(); }

extern "C" {

CLASSIFICACAO_API void DBSync(void *, void *databaseHandle, void *)
{
    Library_DBSync(static_cast<QSqlDatabase *>(databaseHandle));
}

CLASSIFICACAO_API void Ex_F_RGabaritoClassificacaoFinal(void *, unsigned char modal) { Library_ExGabarito(modal != 0); }

CLASSIFICACAO_API void LibExit(void) { Library_LibExit(); }

}
