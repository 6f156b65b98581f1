// The source folders form layers, each including only its own layer and those below it (README,
// "Folders"): a file that includes one of a higher layer fails here, naming both. And every source
// file is named in a build list (the lists are written out, so a file left out would not be built).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Layers from the bottom; a path belongs to the entry with the longest matching prefix.
const QList<QPair<QString, int>> kLayers = {
    {"platform/", 0},          // dates, numbers, settings; db/ and soap/ alike
    {"platform/report/", 1},   // the report engine and its viewer
    {"platform/app/", 2},      // application object, translation, dialogs
    {"platform/ui/", 3},       // forms, controls, grids
    {"standin/", 4},           // the stand-in server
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
    {"library/", 8}, // load, unload and the exports: they create everything
    {"demo/", 9},    // the demo programs
};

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
    for (const QString folder :
         {"platform", "standin", "demo", "library", "forms", "search", "errors", "reports", "json", "services"}) {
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
