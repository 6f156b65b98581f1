// talma-demo: the gallery of the library's forms. It links the library's code directly (no plug-in
// loading), binds it to the session's database as a host does, and opens each form from a menu.
#include "demo/shared/HostSession.h"
#include "demo/shared/ProgramHeap.h"
#include "demo/shared/ProgramSignals.h"
#include "demo/shared/ProgramText.h"
#include "demo/talma-demo/Gallery.h"
#include "demo/talma-demo/GalleryText.h"
#include "library/Library.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

using ProgramText::Say;

// Checks the options first, then opens the database, loads the library and runs either one entry
// or the whole window. Returns 0 after a normal run or a list, 2 for a usage error and 1 for any
// other standard exception.
int main(int argc, char **argv)
{
    KeepHeapBetweenPages();
    LetOversizedWritesFail();
    const bool noDisplay = HostSession::NoDisplay(); // --help and --list run anyway; the gallery is refused below
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talma-demo"));
    // Reads the language straight from argv, because the option descriptions added below are
    // already worded through Say, before the parser has run.
    ProgramText::SetLanguage(ProgramText::LanguageOf(argc, argv));
    QCommandLineParser args;
    HostSession::AddProgramOptions(args, Say(GalleryText::Description));
    args.addOptions({
        {QStringLiteral("open"), Say(GalleryText::OpenOption), QStringLiteral("FORM")},
        {QStringLiteral("list"), Say(GalleryText::ListOption)},
    });
    // Ends the program by itself when the command line has an unknown option or asks for the help.
    args.process(app);

    try {
        HostSession::CheckOptions(args);
        const QString only = HostSession::RequiredValue(args, QStringLiteral("open"));
        // Collected for the error message that tells the user which names are valid.
        QStringList names;
        for (const GalleryEntry &e : GalleryEntries())
            names << QLatin1String(e.name);
        if (args.isSet(QStringLiteral("list"))) {
            // Pads the name to 42 characters so the titles line up; the longest name has 39.
            for (const GalleryEntry &e : GalleryEntries())
                std::printf("%-42s %s\n", e.name, qPrintable(Say(e.title)));
            // Leaves before the display check and the database, so the list needs neither.
            return 0;
        }
        // Null means either that no single form was asked for or that the name is unknown; the
        // next test tells the two apart.
        const GalleryEntry *single = args.isSet(QStringLiteral("open")) ? FindGalleryEntry(only) : nullptr;
        if (args.isSet(QStringLiteral("open")) && !single)
            throw HostSession::UsageError(Say(GalleryText::UnknownEntry).arg(only, names.join(QStringLiteral(", "))));
        if (noDisplay)
            throw HostSession::UsageError(Say(GalleryText::NoDisplay));

        // Opened only after the options have been accepted. The library gets the address of this
        // local, so it must outlive the Library_LibExit call below.
        QSqlDatabase db = HostSession::Open(args, QStringLiteral("talma-demo"));
        const int company = HostSession::Company(args);
        HostSession::CheckCompany(db, company);
        HostSession::Prepare(db, company, HostSession::HandOver(args));
        Library_Load();
        Library_DBSync(&db);
        int code = 0;
        {
            // The inner block destroys the window before the library is shut down and unloaded.
            Gallery gallery(
                Say(GalleryText::Session).arg(company).arg(ProgramText::Language()).arg(HostSession::Source(args)));
            // A single entry runs without showing the gallery or starting the main event loop, and
            // the exit code stays 0.
            if (single) {
                gallery.Open(*single);
            } else {
                gallery.show();
                code = app.exec();
            }
        }
        Library_LibExit();
        Library_Unload();
        return code;
    } catch (const HostSession::UsageError &e) {
        std::fprintf(stderr, "talma-demo: %s\n", qPrintable(e.Message()));
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "talma-demo: %s\n", qPrintable(ExceptionMessage(e)));
        return 1;
    }
}
