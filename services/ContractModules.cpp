/*
 * Registers the SOAP contract tables of a fixed list of modules, each with its own counter.
 * Initialize looks a module's table up by name and registers it while the counter is 0, then
 * raises the counter; Finalize lowers the counters and leaves the registries alone. Both change
 * the same plain integers, so their calls must come one at a time.
 */
#include "services/ContractModules.h"

#include "platform/Exceptions.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "services/ContractTables.h"

#include <array>

namespace ContractModules {

namespace {

struct Module {
    const char *Name;
    int Counter = 0;
};

std::array<Module, 13> g_modules{{{"WSCargas"},
                                  {"WSNFe"},
                                  {"WSCTe"},
                                  {"WSMDFe"},
                                  {"ApisulLog"},
                                  {"WSIntegracaoRavex"},
                                  {"WS_PamCard"},
                                  {"WS_CEP"},
                                  {"WS_MDE"},
                                  {"InvoiceCareServices1"},
                                  {"U_RoterizacaoVisilogWS"},
                                  {"WSIntegracaoSafeTrace"},
                                  {"U_AverbacaoSeguroATM"}}};

} // namespace

const QStringList &Names()
{
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const QStringList names = [] {
        QStringList list;
        for (const Module &m : g_modules)
            list << QString::fromLatin1(m.Name);
        return list;
    }();
    return names;
}

const Contract::TModuleTable &Table(QStringView module)
{
    for (const Contract::TModuleTable &t : ContractTables::All())
        if (Contract::TextOf(t, t.Name) == module)
            return t;
    throw Exception(QStringLiteral("No contract module %1 is compiled into the library").arg(module));
}

// All or nothing: a module that fails takes back what this start-up registered before it, and every
// counter keeps its value, so that a later start-up registers everything again.
void Initialize()
{
    TInvokableClassRegistry &inv = InvRegistry();
    TRemotableClassRegistry &rem = RemClassRegistry();
    // Both marks must be taken before the first registration, because they are the state a failure
    // returns to.
    const auto invMark = inv.Mark();
    const auto remMark = rem.Mark();
    // Counts the modules whose counter this run has raised. If the fourth module throws, done is 3
    // and only entries 0 to 2 are lowered again.
    size_t done = 0;
    try {
        for (; done < g_modules.size(); ++done) {
            Module &m = g_modules[done];
            if (m.Counter == 0)
                Contract::RegisterTable(Table(QString::fromLatin1(m.Name)));
            ++m.Counter;
        }
    } catch (...) {
        inv.RollBack(invMark);
        rem.RollBack(remMark);
        for (size_t i = 0; i < done; ++i)
            --g_modules[i].Counter;
        throw;
    }
}

void Finalize()
{
    // Goes in the reverse of the registration order. A counter stops at 0, so a call without a
    // matching Initialize changes nothing.
    for (auto it = g_modules.rbegin(); it != g_modules.rend(); ++it)
        if (it->Counter > 0)
            --it->Counter;
}

} // namespace ContractModules
