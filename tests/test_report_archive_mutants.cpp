// Hostile report archives: the mutants of a small archive (tests/support/ArchiveMutants: truncations,
// flipped bytes, huge counts and lengths, swapped blocks, extreme item fields, font descriptions,
// deflate bombs, random mixes), each with a good checksum, are opened and, when they open, drawn to
// PDF and to a picture as the preview draws them. Each must be refused with one of the archive's own
// messages, or open and draw. A crash, a sanitizer's report, a hang, a mutant that uses more than
// its CPU time, or memory past the bound fails the test, naming the mutant.
//
// The mutants run in a child process (this program with --read-mutants), which reports each one as
// it starts and ends; after a failure the test starts another child at the next mutant, so every
// failing mutant is named. TALMA_ARCHIVE_MUTANTS (the number of random mixes) and
// TALMA_ARCHIVE_MUTANTS_SEED (their seed) run more, or others, by hand.
#include "platform/Exceptions.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevices.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ArchiveMutants.h"
#include "tests/support/FileBytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int DefaultRandomMixes = 300;
constexpr quint64 DefaultSeed = 1;
// What a child may hold in memory, with the sanitizer's own share; and what one mutant may take.
constexpr int MemoryBoundMb = 1536;
constexpr int CpuSecondsPerMutant = 60;
constexpr int HangSeconds = 180; // without a word from the child: a mutant that blocks
constexpr int DrawingDpi = 10;

int randomMixes()
{
    return qEnvironmentVariableIsSet("TALMA_ARCHIVE_MUTANTS") ? qEnvironmentVariableIntValue("TALMA_ARCHIVE_MUTANTS")
                                                              : DefaultRandomMixes;
}

quint64 seed()
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable("TALMA_ARCHIVE_MUTANTS_SEED").toULongLong(&ok);
    return ok ? value : DefaultSeed;
}

// A child's limits: its CPU time from now (renewed for each mutant) and, without the sanitizer,
// whose shadow memory needs the address space, its address space; the sanitizer gets its own limit
// on resident memory from the parent.
void limitCpu(int seconds)
{
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec + seconds);
    if (cpu.rlim_max != RLIM_INFINITY && cpu.rlim_cur > cpu.rlim_max)
        cpu.rlim_cur = cpu.rlim_max;
    setrlimit(RLIMIT_CPU, &cpu);
}

void limitMemory()
{
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{rlim_t(MemoryBoundMb) << 20, rlim_t(MemoryBoundMb) << 20};
    setrlimit(RLIMIT_AS, &memory);
#endif
}

// Opens one mutant and, when it opens, draws every page to PDF and to a picture. The outcome on one
// line: "opened", or "refused " and the message.
QString readOne(const QByteArray &bytes, const QString &file)
{
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return QStringLiteral("refused cannot write %1").arg(file);
    }
    try {
        ArchivedReport archive(file);
        QFile sink(QStringLiteral("/dev/null"));
        if (!sink.open(QIODevice::WriteOnly))
            return QStringLiteral("refused cannot open /dev/null");
        PdfDevice::Write(archive, sink, {QStringLiteral("mutant"), QStringLiteral("test"), {}});
        for (int n = 1; archive.HasPage(n); ++n)
            ReportDevices::RenderPage(archive, n, DrawingDpi);
        return QStringLiteral("opened");
    } catch (const std::exception &e) {
        return QStringLiteral("refused ") + ExceptionMessage(e).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
}

int readMutants(int argc, char **argv)
{
    // Qt's warnings about what a mutant asks of it (a font weight out of range, a page too small to
    // paint) would bury a sanitizer's report; fatal messages still abort
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", message.toUtf8().constData());
            std::abort();
        }
    });
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7)
        return 2;
    const QList<ArchiveMutants::Mutant> mutants =
        ArchiveMutants::Generate(FileBytes(args[2]), args[3].toULongLong(), args[4].toInt());
    const QString file = args[6] + QStringLiteral("/mutant.raf");
    limitMemory();
    for (int i = args[5].toInt(); i < mutants.size(); ++i) {
        limitCpu(CpuSecondsPerMutant);
        std::printf("begin %d\n", i);
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        const QString outcome = readOne(mutants[i].bytes, file);
        std::printf("end %d %lld %s\n", i, timer.elapsed(), outcome.toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

class TestReportArchiveMutants : public QObject {
    Q_OBJECT
private slots:
    void mutantsAreRefusedOrDrawn();
};

// Every mutant refused with the archive's own words or opened and drawn, none crashing, reported by
// a sanitizer, hanging, or taking more than its CPU time or the memory bound.
void TestReportArchiveMutants::mutantsAreRefusedOrDrawn()
{
    QTemporaryDir dir;
    const QString seedFile = dir.filePath(QStringLiteral("seed.raf"));
    WriteSampleArchive(seedFile);
    const QList<ArchiveMutants::Mutant> mutants = ArchiveMutants::Generate(FileBytes(seedFile), seed(), randomMixes());
    const QString mutantFile = QDir(dir.path()).filePath(QStringLiteral("mutant.raf"));
    const QRegularExpression refusal(
        QStringLiteral("^(The report archive %1 is damaged: |%1 is not a report archive$|%1 was written in report "
                       "archive format \\d+;)")
            .arg(QRegularExpression::escape(mutantFile)));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // the sanitizer's bound on resident memory (it aborts with a report past it), and a short
    // quarantine, so freed blocks do not count against it for long
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) +
                   QStringLiteral(":hard_rss_limit_mb=%1:quarantine_size_mb=32").arg(MemoryBoundMb));
    QStringList failures;
    int opened = 0, refused = 0;
    std::pair<int, qint64> slowest{-1, 0}; // a mutant and its milliseconds
    QElapsedTimer timer;
    timer.start();
    for (int next = 0; next < mutants.size();) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--read-mutants"), seedFile, QString::number(seed()),
                     QString::number(randomMixes()), QString::number(next), dir.path()});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        int current = -1; // begun, not ended
        QElapsedTimer quiet;
        quiet.start();
        const auto readLines = [&] {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).chopped(1);
                quiet.restart();
                if (line.startsWith(QLatin1String("begin "))) {
                    current = line.mid(6).toInt();
                    continue;
                }
                // "end INDEX MILLISECONDS OUTCOME"
                const QStringList fields = line.split(QLatin1Char(' '));
                const int index = fields.value(1).toInt();
                const qint64 ms = fields.value(2).toLongLong();
                const QString outcome = fields.mid(3).join(QLatin1Char(' '));
                if (ms > slowest.second)
                    slowest = {index, ms};
                current = -1;
                next = index + 1;
                if (outcome == QLatin1String("opened")) {
                    ++opened;
                } else if (refusal.match(outcome.mid(8)).hasMatch()) {
                    ++refused;
                } else {
                    failures << QStringLiteral("mutant %1 (%2): %3").arg(index).arg(mutants[index].name, outcome);
                }
            }
        };
        bool hung = false;
        while (child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(1000);
            readLines();
            if (current >= 0 && quiet.elapsed() > HangSeconds * 1000) {
                hung = true;
                child.kill();
            }
        }
        child.waitForFinished();
        readLines();
        const QString err = QString::fromUtf8(child.readAllStandardError());
        const bool reported = err.contains(QLatin1String("Sanitizer")) || err.contains(QLatin1String("runtime error"));
        if (hung || reported || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            const QString what = hung ? QStringLiteral("hangs")
                                 : child.exitStatus() != QProcess::NormalExit
                                     ? QStringLiteral("crashes")
                                     : QStringLiteral("ends with status %1").arg(child.exitCode());
            failures << (current >= 0
                             ? QStringLiteral("mutant %1 (%2) %3").arg(current).arg(mutants[current].name, what)
                             : QStringLiteral("the child %1 after mutant %2").arg(what).arg(next - 1)) +
                            QLatin1Char('\n') + err.right(3000);
            next = current >= 0 ? current + 1 : int(mutants.size());
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const long peakMb = children.ru_maxrss / 1024;
    qInfo("%lld mutants: %d opened, %d refused, %d failed; %lld s, children's peak %ld MB; slowest: %s, %lld ms",
          qint64(mutants.size()), opened, refused, int(failures.size()), timer.elapsed() / 1000, peakMb,
          qPrintable(slowest.first >= 0 ? mutants[slowest.first].name : QString()), slowest.second);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY2(peakMb <= MemoryBoundMb, qPrintable(QStringLiteral("a child held %1 MB").arg(peakMb)));
    // the mutants reach past the checks into the drawing, and the checks refuse
    QVERIFY(opened > 50);
    QVERIFY(refused > 1000);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--read-mutants") == 0)
        return readMutants(argc, argv);
    QGuiApplication app(argc, argv);
    TestReportArchiveMutants test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_report_archive_mutants.moc"
