/* The classification plug-in's public interface: three C exports, called in this order.
 *
 *   1. DBSync(ignored, handle, ignored)   handle: QSqlDatabase* of the host's open connection
 *   2. Ex_F_RGabaritoClassificacaoFinal(ignored, modal)   any number of times
 *   3. LibExit()   then unload the library
 *
 * Host and plug-in share one Qt in the process. An export that fails throws its exception (a
 * std::exception) into the caller; the exports catch nothing themselves.
 */
#ifndef CLASSIFICACAO_H
#define CLASSIFICACAO_H

#ifdef _WIN32
#define CLASSIFICACAO_API __declspec(dllexport)
#else
#define CLASSIFICACAO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

CLASSIFICACAO_API void DBSync(void *unused1, void *databaseHandle, void *unused3);
CLASSIFICACAO_API void Ex_F_RGabaritoClassificacaoFinal(void *unused1, unsigned char modal);
CLASSIFICACAO_API void LibExit(void);

typedef void (*DBSyncProc)(void *, void *, void *);
typedef void (*ExGabaritoProc)(void *, unsigned char);
typedef void (*LibExitProc)(void);

#ifdef __cplusplus
}
#endif

#endif
