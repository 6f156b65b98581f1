#include "services/ContractModules.h"

#include "platform/soap/ContractRegistrar.h"

#include <array>

static void initContractResources() { Q_INIT_RESOURCE(contracts); }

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
    static const QStringList names = [] {
        QStringList list;
        for (const Module &m : g_modules)
            list << QString::fromLatin1(m.Name);
        return list;
    }();
    return names;
}

void Initialize()
{
    initContractResources();
    // The descriptions shared by several modules are parsed once per start-up.
    Contract::TContractLibrary library(QStringLiteral(":/services"));
    for (Module &m : g_modules)
        if (m.Counter++ == 0)
            Contract::RegisterModule(library, QString::fromLatin1(m.Name));
}

void Finalize()
{
    for (auto it = g_modules.rbegin(); it != g_modules.rend(); ++it)
        if (it->Counter > 0)
            --it->Counter;
}

} // namespace ContractModules
