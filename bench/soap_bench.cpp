// Time of the SOAP contract registrations at load. A host loads the plug-in once per process, so the
// figures that count are cold ones: each is taken in a fresh process (this program started again with a
// mode), median of the rounds. Prints figures; never fails on a time.
//   soap_bench                         the summary below
//   soap_bench --registrations   one cold start of the registrations: "ms minor-faults processor-ms entries
//                                first-lookup-ms" (the first lookup by name builds the registry's name indexes)
//   soap_bench --load            one cold load of the plug-in (dlopen: its start-up whole): "ms minor-faults processor-ms"
#include "platform/soap/ContractRegistrar.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/SoapRuntime.h"
#include "services/ContractModules.h"
#include "tests/support/LargeContract.h"
#include "tests/support/SoapSnapshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

constexpr int kRounds = 15;

// Processor time of this process: on a busy machine, wall time also counts the waits for a processor.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

template <class F> double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> ms, faults, cpu, firstLookupMs;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Runs this program in a mode kRounds times, each time a fresh process.
Figures fresh(const QString &mode)
{
    Figures f;
    for (int i = 0; i < kRounds; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {mode});
        child.waitForFinished(-1);
        const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
        if (child.exitCode() != 0 || words.size() < 3) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
            return f;
        }
        f.ms.push_back(words[0].toDouble());
        f.faults.push_back(words[1].toDouble());
        f.cpu.push_back(words[2].toDouble());
        if (words.size() > 4)
            f.firstLookupMs.push_back(words[4].toDouble());
    }
    return f;
}

// aimMs > 0: the median is set beside that aim.
void print(const char *what, const Figures &f, double aimMs = 0)
{
    if (f.ms.empty())
        return;
    std::printf("%-44s median %7.3f ms (min %.3f, max %.3f), processor %.3f ms, %.0f minor page faults\n", what,
                median(f.ms), *std::min_element(f.ms.begin(), f.ms.end()), *std::max_element(f.ms.begin(), f.ms.end()),
                median(f.cpu), median(f.faults));
    if (aimMs > 0)
        std::printf("%-44s aim: median under %.0f ms, %s\n", "", aimMs, median(f.ms) < aimMs ? "met" : "NOT met");
}

int coldRegistrations()
{
    const long faults = minorFaults();
    const double cpu = cpuMs();
    const double ms = timed([] {
        SoapRuntime::Initialize();
        ContractModules::Initialize();
    });
    const long entries = long(SoapRegistrationCount());
    const long fault = minorFaults() - faults;
    const double processor = cpuMs() - cpu;
    const TRemClassEntry &last = RemClassRegistry().Classes().back();
    const TMessageClass *found = nullptr;
    const double lookupMs = timed([&] { found = RemClassRegistry().FindClass(last.Namespace, last.XmlName()); });
    std::printf("%.3f %ld %.3f %ld %.3f\n", ms, fault, processor, entries, lookupMs);
    return entries == 2493 && found ? 0 : 1;
}

int coldLoad(int argc, char **argv)
{
    QApplication app(argc, argv); // the host's
    const long faults = minorFaults();
    const double cpu = cpuMs();
    void *plugin = nullptr;
    const double ms = timed([&] { plugin = dlopen(TALMA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL); });
    if (!plugin) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    std::printf("%.3f %ld %.3f\n", ms, minorFaults() - faults, cpuMs() - cpu);
    std::fflush(stdout);
    // unloaded as a host does it, before the process's own exit
    auto libExit = reinterpret_cast<void (*)()>(dlsym(plugin, "LibExit"));
    if (libExit)
        libExit();
    dlclose(plugin);
    return 0;
}

// Warm rounds in this process, per module, for comparing modules with one another.
void perModule()
{
    std::printf("\nper module, warm (median of %d rounds in one process)\n%-24s %9s %8s %9s\n", kRounds, "module", "ms",
                "entries", "us/entry");
    for (const QString &module : ContractModules::Names()) {
        std::vector<double> times;
        int entries = 0;
        for (int i = 0; i < kRounds; ++i) {
            SoapRuntime::Finalize();
            SoapRuntime::Initialize();
            times.push_back(timed([&] { Contract::RegisterTable(ContractModules::Table(module)); }));
            entries = SoapRegistrationCount();
        }
        const double ms = median(times);
        std::printf("%-24s %9.3f %8d %9.3f\n", qPrintable(module), ms, entries, ms * 1000 / double(entries));
    }
    SoapRuntime::Finalize();
}

// Descriptions compiled and registered at run time, of one size and twice it: linear time doubles.
void largeDescriptions()
{
    std::printf("\nlarge descriptions compiled and registered at run time\n");
    QTemporaryDir dir;
    for (const bool chain : {false, true})
        for (const int size : {40000, 80000}) {
            const int records = chain ? size : 1, fields = chain ? 1 : size;
            QFile file(dir.filePath("Grande.soap"));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return;
            file.write(LargeContract(records, fields));
            file.close();
            SoapRuntime::Finalize();
            Contract::TContractLibrary library(dir.path());
            const double ms = timed([&] { Contract::RegisterModule(library, QStringLiteral("Grande")); });
            std::printf("%-46s %9.1f ms\n",
                        qPrintable(chain ? QStringLiteral("a chain %1 records deep").arg(size)
                                         : QStringLiteral("one record of %1 fields").arg(size)),
                        ms);
        }
    SoapRuntime::Finalize();
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--registrations")
        return coldRegistrations();
    if (mode == "--load")
        return coldLoad(argc, argv);
    QCoreApplication app(argc, argv);
    std::printf("SOAP registrations, cold: %d fresh processes each\n", kRounds);
    const Figures registered = fresh(QStringLiteral("--registrations"));
    print("registrations (2,493 entries)", registered, 5);
    if (!registered.firstLookupMs.empty())
        std::printf("%-44s median %7.3f ms\n", "then the first lookup by name (indexes built)",
                    median(registered.firstLookupMs));
    print("library load (dlopen of the plug-in, whole)", fresh(QStringLiteral("--load")));
    perModule();
    largeDescriptions();
    return 0;
}
