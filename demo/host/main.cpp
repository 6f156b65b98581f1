// A host application of the management system: opens the database, selects the session's company,
// writes the hand-over rows, loads the plug-in, binds it, opens the template, releases and unloads it.
#include "classificacao.h"
#include "demo/shared/HostSession.h"
#include "demo/shared/ProgramFiles.h"
#include "demo/shared/ProgramHeap.h"
#include "demo/shared/ProgramSignals.h"
#include "demo/shared/ProgramText.h"
#include "demo/shared/StandinDemo.h"
#include "platform/Exceptions.h"
#include "standin/StandinServer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <dlfcn.h>
#include <sys/resource.h>

using ProgramText::Phrase;
using ProgramText::Say;

namespace {

namespace Text {
constexpr Phrase Description = QT_TRANSLATE_NOOP("ProgramText", "Host of the classification plug-in");
constexpr Phrase CreateDemo = QT_TRANSLATE_NOOP("ProgramText", "Create a fresh demo database folder and exit.");
constexpr Phrase Library = QT_TRANSLATE_NOOP("ProgramText", "Path of the plug-in library.");
constexpr Phrase ServerName = QT_TRANSLATE_NOOP("ProgramText", "SERVER NAME handed over.");
constexpr Phrase UserName = QT_TRANSLATE_NOOP("ProgramText", "USER NAME handed over.");
constexpr Phrase Modeless = QT_TRANSLATE_NOOP("ProgramText", "Open the template modelessly and run the host's loop.");
constexpr Phrase NoTemplate = QT_TRANSLATE_NOOP("ProgramText", "Bind and release without opening the template.");
constexpr Phrase Cycles =
    QT_TRANSLATE_NOOP("ProgramText", "Repeat load, DBSync, LibExit, unload N times and print timings.");
constexpr Phrase BadCycles = QT_TRANSLATE_NOOP("ProgramText", "--cycles must be a whole number from 1, not \"%1\"");
constexpr Phrase NoDisplay = QT_TRANSLATE_NOOP(
    "ProgramText", "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the template cannot be shown. "
                   "Run gabarito to write it to a PDF file or PNG pages, or set QT_QPA_PLATFORM to run anyway.");
constexpr Phrase DemoCreated = QT_TRANSLATE_NOOP("ProgramText", "Demo database created in %1");
constexpr Phrase CannotLoad = QT_TRANSLATE_NOOP("ProgramText", "Cannot load the plug-in %1: %2");
constexpr Phrase LacksExports = QT_TRANSLATE_NOOP("ProgramText", "The plug-in %1 lacks DBSync or LibExit");
constexpr Phrase NoTemplateExport = QT_TRANSLATE_NOOP("ProgramText", "The plug-in has no template export");
constexpr Phrase CloseToEnd = QT_TRANSLATE_NOOP("ProgramText", "talma-host: close this window to end.");
// The three markers are filled by three chained arg calls, lowest number first, so the calls in
// main must keep the order time, cycles, memory.
constexpr Phrase Timings =
    QT_TRANSLATE_NOOP("ProgramText", "load+DBSync+LibExit+unload: %1 ms per cycle over %2 cycles; peak memory %3 MB");
} // namespace Text

// The hand-over rows DBSync reads and deletes, from the options.
QList<QPair<QString, QString>> handOver(const QCommandLineParser &args)
{
    // The order matters because Prepare numbers the rows from 1: SERVER NAME gets 1, USER NAME
    // gets 2, and the rows of HostSession::HandOver follow from 3.
    return QList<QPair<QString, QString>>{{QStringLiteral("SERVER NAME"), args.value(QStringLiteral("server-name"))},
                                          {QStringLiteral("USER NAME"), args.value(QStringLiteral("user"))}} +
           HostSession::HandOver(args);
}

// The loaded library and its entry points. The pointers are valid only until main passes handle to
// dlclose. gabarito may be null in a loaded plug-in; dbSync and libExit may not.
struct Plugin {
    void *handle = nullptr;
    DBSyncProc dbSync = nullptr;
    ExGabaritoProc gabarito = nullptr;
    LibExitProc libExit = nullptr;
};

Plugin load(const QString &path)
{
    Plugin p;
    // RTLD_NOW resolves every function at once, so a plug-in with an unresolved symbol fails here
    // with a message and not later in the middle of a call. RTLD_LOCAL keeps its symbols out of
    // the lookups of libraries loaded afterwards.
    p.handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!p.handle)
        throw Exception(Say(Text::CannotLoad).arg(path, QString::fromLocal8Bit(dlerror())));
    // dlsym finds exports by their plain names and knows nothing of their types. The casts rely on
    // the signatures in classificacao.h matching those the plug-in was built with.
    p.dbSync = reinterpret_cast<DBSyncProc>(dlsym(p.handle, "DBSync"));
    p.gabarito = reinterpret_cast<ExGabaritoProc>(dlsym(p.handle, "Ex_F_RGabaritoClassificacaoFinal"));
    p.libExit = reinterpret_cast<LibExitProc>(dlsym(p.handle, "LibExit"));
    // The template export is not required here, so a plug-in without it can still be bound and
    // released with --no-template.
    if (!p.dbSync || !p.libExit)
        throw Exception(Say(Text::LacksExports).arg(path));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    KeepHeapBetweenPages();
    LetOversizedWritesFail();
    // Without a display the host can still create a demo or bind and release; a template drawn off
    // screen, though, would wait for ever for a user who cannot see it (checked once the options are read).
    const bool noDisplay = HostSession::NoDisplay();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talma-host"));
    // the session's language, also for Qt's own texts (the print dialog the plug-in opens included)
    ProgramText::SetLanguage(ProgramText::LanguageOf(argc, argv));
    QCommandLineParser args;
    HostSession::AddProgramOptions(args, Say(Text::Description));
    // A fourth argument is the option's default: value returns it even when the option is absent,
    // while isSet stays false. So the loop runs once without --cycles, and the timings, which test
    // isSet, are not printed.
    args.addOptions({
        {QStringLiteral("create-demo"), Say(Text::CreateDemo), QStringLiteral("DIR")},
        {QStringLiteral("library"), Say(Text::Library), QStringLiteral("FILE"), ProgramFiles::Plugin()},
        {QStringLiteral("server-name"), Say(Text::ServerName), QStringLiteral("NAME"), QStringLiteral("TALMA")},
        {QStringLiteral("user"), Say(Text::UserName), QStringLiteral("NAME"), QStringLiteral("CLASSIFICADOR")},
        {QStringLiteral("modeless"), Say(Text::Modeless)},
        {QStringLiteral("no-template"), Say(Text::NoTemplate)},
        {QStringLiteral("cycles"), Say(Text::Cycles), QStringLiteral("N"), QStringLiteral("1")},
    });
    args.process(app);

    try {
        HostSession::CheckOptions(args);
        bool ok = false;
        const int cycles = args.value(QStringLiteral("cycles")).trimmed().toInt(&ok);
        // "abc" and "2.5" fail the conversion, "0" and "-1" the range. The timing division below
        // relies on cycles being at least 1.
        if (!ok || cycles < 1)
            throw HostSession::UsageError(Say(Text::BadCycles).arg(args.value(QStringLiteral("cycles"))));
        HostSession::RequiredValue(args, QStringLiteral("create-demo"));
        // Creating a demo and --no-template show no window, so only these two may go on without a
        // display.
        if (noDisplay && !args.isSet(QStringLiteral("create-demo")) && !args.isSet(QStringLiteral("no-template")))
            throw HostSession::UsageError(Say(Text::NoDisplay));
        // Returns before Open: the folder is being made, so there is no database to connect to
        // yet.
        if (args.isSet(QStringLiteral("create-demo"))) {
            StandinServer::CreateDemo(args.value(QStringLiteral("create-demo")));
            std::printf("%s\n", qPrintable(Say(Text::DemoCreated).arg(args.value(QStringLiteral("create-demo")))));
            return 0;
        }
        // One connection serves all the cycles; only the plug-in is loaded and unloaded again.
        QSqlDatabase db = HostSession::Open(args, QStringLiteral("host"));
        HostSession::CheckCompany(db, HostSession::Company(args));
        QElapsedTimer total;
        // Started after the connection is open and the company checked, so neither counts in the
        // time per cycle.
        total.start();
        for (int i = 0; i < cycles; ++i) {
            // Repeated in each cycle because DBSync deletes the rows it reads: a second cycle
            // would otherwise find none.
            HostSession::Prepare(db, HostSession::Company(args), handOver(args));
            Plugin plugin = load(args.value(QStringLiteral("library")));
            // The plug-in receives the address of the host's own connection, so db has to stay
            // open until libExit has returned.
            plugin.dbSync(nullptr, &db, nullptr);
            if (!args.isSet(QStringLiteral("no-template"))) {
                // The export is missed only when a template is really to be opened.
                if (!plugin.gabarito)
                    throw Exception(Say(Text::NoTemplateExport));
                const bool modeless = args.isSet(QStringLiteral("modeless"));
                // The second argument selects the mode: 1 for modal, 0 for modeless.
                plugin.gabarito(nullptr, modeless ? 0 : 1);
                if (modeless) {
                    // the host's own window: closing it ends the host (closing the template only hides it)
                    QLabel window(Say(Text::CloseToEnd));
                    window.setWindowTitle(QStringLiteral("talma-host"));
                    window.setMinimumSize(360, 60);
                    window.show();
                    // A modeless template needs the host's event loop. Without this call the cycle
                    // would go straight on to libExit and dlclose with the template still open.
                    app.exec();
                }
            }
            // libExit is code of the plug-in, so it must run while the library is still mapped;
            // dlclose makes all the pointers in plugin invalid.
            plugin.libExit();
            dlclose(plugin.handle);
        }
        if (args.isSet(QStringLiteral("cycles"))) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // Nanoseconds divided by 1e6 are milliseconds: 50,000,000 ns over 10 cycles prints
            // 5.000. On Linux ru_maxrss is in kilobytes, so 204800 prints 200.0 MB. It is the peak
            // of the whole process, not of one cycle.
            std::printf("%s\n", qPrintable(Say(Text::Timings)
                                               .arg(double(total.nsecsElapsed()) / 1e6 / cycles, 0, 'f', 3)
                                               .arg(cycles)
                                               .arg(double(usage.ru_maxrss) / 1024.0, 0, 'f', 1)));
        }
        // Reached after the last libExit, when the plug-in no longer uses the connection.
        db.close();
    } catch (const HostSession::UsageError &e) {
        // Listed before the general handler, so that a refused option or company gives status 2
        // and other failures give status 1.
        std::fprintf(stderr, "talma-host: %s\n", qPrintable(e.Message()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "talma-host: %s\n", e.what());
        return 1;
    }
    return 0;
}
