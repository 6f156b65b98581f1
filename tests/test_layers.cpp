// The source folders form layers, each including only its own layer and those below it (README,
// "Layers"): a file that includes one of a higher layer fails here, naming both, and a folder of
// sources without a layer of its own fails too. And every source
// file is named in a build list (the lists are written out, so a file left out would not be built).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Layers from the bottom, one row a folder; a path belongs to the row with the longest matching prefix.
// library/ holds two layers, its lower files named one by one.
const QList<QPair<QString, int>> kLayers = {
    {"platform/", 0},          // dates, numbers, settings, INI files, output files
    {"platform/db/", 1},       // the database layer and its SQL text
    {"platform/soap/", 1},     // the SOAP registry and its contracts
    {"platform/xlsx/", 1},     // the workbook writer
    {"platform/soap/gen/", 2}, // the generator of the contracts' compiled tables
    {"platform/report/", 2},   // the report engine, its outputs and its viewer
    {"standin/", 2},           // the embedded stand-in server, on the database layer
    {"platform/app/", 3},      // application object, translation, dialogs
    {"platform/ui/", 4},       // forms, controls, grids
    {"library/GlobalVars", 5}, // session queries and the form framework's variables
    {"library/BitmapFile", 5},
    {"library/SystemBrand", 5},
    {"library/U_Datamodule_Library", 5},
    {"forms/", 6}, // the system's base forms
    {"search/", 7},
    {"errors/", 7},
    {"reports/", 7},
    {"json/", 7},
    {"services/", 7},
    {"library/", 8},     // load, unload and the exports: they create everything
    {"demo/shared/", 9}, // what the demo programs share: session options, the demo database
    {"demo/host/", 10},  // the programs
    {"demo/gabarito/", 10},
    {"demo/talma-demo/", 10},
};

// The folders that hold the layered sources.
const QStringList kLayered = {"platform", "standin", "library", "forms",    "search",
                              "errors",   "reports", "json",    "services", "demo"};

// -1 for a path outside the layers (tests, benches, the public header).
int layerOf(const QString &path)
{
    int layer = -1;
    qsizetype longest = 0;
    for (const auto &[prefix, n] : kLayers)
        if (path.startsWith(prefix) && prefix.size() > longest) {
            layer = n;
            longest = prefix.size();
        }
    return layer;
}

// "file includes target" for every include that climbs a layer.
QStringList climbs(const QString &file, const QString &text)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const int from = layerOf(file);
    for (auto m = include.globalMatch(text); m.hasNext();) {
        const QString target = m.next().captured(1);
        if (from >= 0 && layerOf(target) > from)
            found << file + " includes " + target;
    }
    return found;
}

// Whether a CMakeLists.txt of the file's folder or of one above it names the file, relative to its
// own folder or by its path from the root.
bool listed(const QDir &root, const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[\\s()\"]+"));
    QString folder = QFileInfo(path).path();
    for (;;) {
        QFile list(root.filePath(folder == "." ? QStringLiteral("CMakeLists.txt") : folder + "/CMakeLists.txt"));
        if (list.open(QIODevice::ReadOnly)) {
            const QString relative = folder == "." ? path : path.mid(folder.size() + 1);
            for (const QString &word : QString::fromUtf8(list.readAll()).split(separators, Qt::SkipEmptyParts))
                if (word == relative || word == path || word.endsWith('/' + path))
                    return true;
        }
        if (folder == ".")
            return false;
        folder = QFileInfo(folder).path();
    }
}

// The folders under the given ones that hold sources and have no row of their own.
QStringList withoutRow(const QDir &root, const QStringList &folders)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(QFileInfo(it.next()).path()) + '/';
            const bool hasRow =
                std::any_of(kLayers.begin(), kLayers.end(), [&](const auto &row) { return row.first == path; });
            if (!hasRow && !found.contains(path))
                found << path;
        }
    }
    found.sort();
    return found;
}

// The source files under the folders that no build list names.
QStringList unlisted(const QDir &root, const QStringList &folders)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {"*.cpp", "*.h", "*.qrc", "*.soap"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            if (!listed(root, path))
                found << path;
        }
    }
    found.sort();
    return found;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void climbsAreFound_data();
    void climbsAreFound();
    void noFileIncludesAHigherLayer();
    void foldersWithoutRowAreFound();
    void everyFolderHasItsRow();
    void unlistedFilesAreFound();
    void everySourceIsBuilt();
};

void TestLayers::climbsAreFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("down and across are fine")
        << "forms/C_Form5.cpp"
        << "#include \"forms/C_Form5.h\"\n#include \"platform/ui/TForm.h\"\n#include \"library/GlobalVars.h\""
        << QStringList();
    QTest::newRow("the engine including a form")
        << "platform/report/TppViewer.cpp"
        << "#include <QWidget>\n  #  include \"forms/U_Preview.h\"\n"
        << QStringList{"platform/report/TppViewer.cpp includes forms/U_Preview.h"};
    QTest::newRow("the data module including the load")
        << "library/U_Datamodule_Library.cpp"
        << "#include \"library/Library.h\""
        << QStringList{"library/U_Datamodule_Library.cpp includes library/Library.h"};
    QTest::newRow("grids including the application is down")
        << "platform/ui/TDBGrid.cpp"
        << "#include \"platform/app/Application.h\"" << QStringList();
    QTest::newRow("the application including a grid")
        << "platform/app/Application.cpp"
        << "#include \"platform/ui/TDBGrid.h\""
        << QStringList{"platform/app/Application.cpp includes platform/ui/TDBGrid.h"};
    QTest::newRow("the exports including the demo programs' code")
        << "library/LibMain.cpp"
        << "#include \"standin/StandinServer.h\"\n#include \"demo/shared/StandinDemo.h\""
        << QStringList{"library/LibMain.cpp includes demo/shared/StandinDemo.h"};
    QTest::newRow("the stand-in including a form's grid")
        << "standin/StandinServer.cpp"
        << "#include \"platform/db/SqlClauses.h\"\n#include \"platform/ui/TDBGrid.h\""
        << QStringList{"standin/StandinServer.cpp includes platform/ui/TDBGrid.h"};
    QTest::newRow("the database layer including the stand-in")
        << "platform/db/TDatabase.cpp"
        << "#include \"standin/StandinServer.h\""
        << QStringList{"platform/db/TDatabase.cpp includes standin/StandinServer.h"};
    QTest::newRow("the SQL text including the workbook writer, a folder beside it")
        << "platform/db/SqlText.cpp"
        << "#include \"platform/xlsx/ZipWriter.h\"" << QStringList();
    QTest::newRow("the programs' shared code including a program")
        << "demo/shared/HostSession.cpp"
        << "#include \"demo/talma-demo/Gallery.h\""
        << QStringList{"demo/shared/HostSession.cpp includes demo/talma-demo/Gallery.h"};
}

void TestLayers::climbsAreFound()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(climbs(file, text), expected);
}

void TestLayers::noFileIncludesAHigherLayer()
{
    const QDir root(TALMA_SOURCE_DIR);
    QStringList found;
    int files = 0;
    for (const QString &folder : kLayered) {
        QDirIterator it(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = root.relativeFilePath(it.next());
            QFile f(root.filePath(path));
            QVERIFY(f.open(QIODevice::ReadOnly));
            found << climbs(path, QString::fromUtf8(f.readAll()));
            ++files;
        }
    }
    QVERIFY2(files > 150, qPrintable(QString::number(files)));
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

void TestLayers::foldersWithoutRowAreFound()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char *file : {"platform/db/TQuery.h", "platform/cache/Cache.h", "platform/cache/Cache.cpp",
                             "demo/shared/HostSession.h", "demo/viewer/main.cpp"}) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
        QFile f(root.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(withoutRow(root, {"platform", "demo"}), QStringList({"demo/viewer/", "platform/cache/"}));
}

// Each folder of sources has its row, so that a new folder takes its place in the layers on purpose
// rather than its parent's by default.
void TestLayers::everyFolderHasItsRow()
{
    const QStringList found = withoutRow(QDir(TALMA_SOURCE_DIR), kLayered);
    QVERIFY2(found.isEmpty(), qPrintable("folders without a layer: " + found.join(", ")));
}

void TestLayers::unlistedFilesAreFound()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    auto write = [&](const QString &path, const QByteArray &text) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
        QFile f(root.filePath(path));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("CMakeLists.txt", "add_executable(tool area/deep/Tool.cpp ${CMAKE_SOURCE_DIR}/area/Shared.h)\n");
    write("area/CMakeLists.txt", "target_sources(lib PRIVATE\n  Listed.cpp\n  Listed.h)\n");
    for (const char *file : {"area/Listed.cpp", "area/Listed.h", "area/Shared.h", "area/deep/Tool.cpp",
                             "area/Forgotten.cpp", "area/deep/Other.h", "area/ListedToo.cpp"})
        write(file, "");
    QCOMPARE(unlisted(root, {"area"}), QStringList({"area/Forgotten.cpp", "area/ListedToo.cpp", "area/deep/Other.h"}));
}

void TestLayers::everySourceIsBuilt()
{
    const QDir root(TALMA_SOURCE_DIR);
    const QStringList found = unlisted(root, {"platform", "standin", "demo", "library", "forms", "search", "errors",
                                              "reports", "json", "services", "include", "tests", "bench"});
    QVERIFY2(found.isEmpty(), qPrintable("not in any CMakeLists.txt: " + found.join(", ")));
}

QTEST_GUILESS_MAIN(TestLayers)
#include "test_layers.moc"
