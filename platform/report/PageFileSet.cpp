#include "platform/report/PageFileSet.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <utility>
#include <vector>

namespace {
std::filesystem::path path(const QString &name) { return std::filesystem::path(name.toStdU16String()); }

// Renames, replacing the target; false when it cannot.
bool move(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(path(from), path(to), error);
    return !error;
}
} // namespace

PageFileSet::PageFileSet(const QString &base)
    : m_base(base), m_staging(QFileInfo(base).absolutePath() + QLatin1String("/.") + QFileInfo(base).fileName() +
                              QLatin1String("-XXXXXX"))
{
    if (!m_staging.isValid())
        throw Exception(
            QStringLiteral("Cannot write into %1: %2").arg(QFileInfo(base).absolutePath(), m_staging.errorString()));
}

QString PageFileSet::StagedFile(int n) const { return m_staging.filePath(QStringLiteral("%1.png").arg(n)); }

QString PageFileSet::FinalFile(int n) const { return QStringLiteral("%1-%2.png").arg(m_base).arg(n); }

QStringList PageFileSet::Commit(int count)
{
    // the old set's pages, by number
    const QFileInfo base(m_base);
    const QRegularExpression page(
        QStringLiteral("^%1-([1-9][0-9]*)\\.png$").arg(QRegularExpression::escape(base.fileName())));
    std::vector<int> old;
    for (const QString &name : QDir(base.absolutePath()).entryList(QDir::Files | QDir::Hidden)) {
        const auto m = page.match(name);
        if (m.hasMatch())
            old.push_back(m.captured(1).toInt());
    }
    // old pages go aside into the staging folder (removed with it), the new ones take their places
    std::vector<std::pair<QString, QString>> done; // renames made, to undo on failure
    auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            move(it->second, it->first);
    };
    auto step = [&](const QString &from, const QString &to) {
        if (!move(from, to)) {
            undo();
            throw Exception(QStringLiteral("Cannot put %1 in place").arg(to));
        }
        done.emplace_back(from, to);
    };
    for (int n : old)
        step(FinalFile(n), m_staging.filePath(QStringLiteral("old-%1.png").arg(n)));
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        step(StagedFile(n), FinalFile(n));
        files.append(FinalFile(n));
    }
    return files;
}
