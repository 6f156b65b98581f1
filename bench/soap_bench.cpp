// Time and memory of the SOAP contract registrations at load: per module, all modules together, and the
// library's whole load. Prints figures; never fails on a time.
#include "library/Library.h"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

size_t heapInUse() { return mallinfo2().uordblks; }

size_t registrations()
{
    const TInvokableClassRegistry &inv = InvRegistry();
    const TRemotableClassRegistry &rem = RemClassRegistry();
    return inv.Interfaces().size() + inv.DefaultActions().size() + inv.InvokeOptionEntries().size() + inv.Methods().size()
        + inv.Params().size() + rem.Classes().size() + rem.Types().size() + rem.ExternalProps().size();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = 30;

    std::printf("SOAP registrations, median of %d rounds\n", rounds);
    std::printf("%-24s %10s %8s %10s %12s\n", "module", "ms", "entries", "us/entry", "heap bytes");
    size_t total = 0;
    for (const QString &module : ContractModules::Names()) {
        std::vector<double> times;
        size_t entries = 0, heap = 0;
        for (int i = 0; i < rounds; ++i) {
            SoapRuntime::Finalize();
            SoapRuntime::Initialize();
            Contract::TContractLibrary library(QStringLiteral(":/services"));
            library.File(module); // parsing counts; the shared file is parsed inside the timing below once
            const size_t before = heapInUse();
            times.push_back(timed([&] { Contract::RegisterModule(library, module); }));
            heap = heapInUse() - before;
            entries = registrations();
        }
        total += entries;
        const double ms = median(times);
        std::printf("%-24s %10.3f %8zu %10.3f %12zu\n", qPrintable(module), ms, entries, ms * 1000 / double(entries), heap);
    }

    std::vector<double> parses;
    for (int i = 0; i < rounds; ++i)
        parses.push_back(timed([] {
            Contract::TContractLibrary library(QStringLiteral(":/services"));
            library.File(QStringLiteral("Plataforma"));
            for (const QString &module : ContractModules::Names())
                library.File(module);
        }));
    std::printf("parsing every description file: %.3f ms\n", median(parses));

    std::vector<double> all;
    size_t heap = 0, entries = 0;
    SoapRuntime::Finalize();
    for (int i = 0; i < rounds; ++i) {
        const size_t before = heapInUse();
        all.push_back(timed([] {
            SoapRuntime::Initialize();
            ContractModules::Initialize();
        }));
        heap = heapInUse() - before;
        entries = registrations();
        ContractModules::Finalize();
        SoapRuntime::Finalize();
    }
    const double ms = median(all);
    std::printf("all modules: %.3f ms for %zu registrations (%.3f us each, parsing included), heap %.1f KiB\n", ms,
                entries, ms * 1000 / double(entries), double(heap) / 1024);

    std::vector<double> loads;
    for (int i = 0; i < rounds; ++i) {
        loads.push_back(timed([] { Library_Load(); }));
        Library_Unload();
    }
    std::printf("library load (registrations, application object, data module): %.3f ms\n", median(loads));
    return total == 0;
}
