/* The classification plug-in's public interface: three C exports, called in this order.
 *
 *   1. DBSync(ignored, handle, ignored)   handle: QSqlDatabase* of the host's open connection
 *   2. Ex_F_RGabaritoClassificacaoFinal(ignored, modal)   any number of times
 *   3. LibExit()   then unload the library
 *
 * Host and plug-in share one Qt in the process. An export that fails throws its exception (a
 * std::exception) into the caller; the exports catch nothing themselves.
 *
 * What the host keeps alive:
 *   - The connection, open and registered under its name (no close, no removeDatabase), from DBSync
 *     until LibExit. The QSqlDatabase object the handle points to is read during DBSync only: the
 *     library keeps its own copy, which shares the connection, so that object may be a temporary.
 *     A connection closed earlier makes the library's queries fail with an error saying so.
 *   - A QApplication, made before the library is loaded (without any application object, loading
 *     makes one). A host with only a QCoreApplication loads the library, but DBSync and the
 *     template export refuse with an exception: the library's forms need widgets.
 * A host may return from main without LibExit or without unloading the library: once the
 * application object is gone the library leaves its forms to the end of the process.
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
