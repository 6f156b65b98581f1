#include "demo/shared/StandinDemo.h"

#include "demo/shared/ProgramFiles.h"
#include "platform/Exceptions.h"
#include "standin/StandinServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The messages below in the session's language: the catalogue's context StandinDemo.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(StandinDemo)
};
} // namespace

namespace StandinServer {

namespace {

// The company's logo: a BMP, as the server keeps it.
QByteArray demoLogo()
{
    QImage img(420, 172, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x8B, 0x1A, 0x1A));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(10, 16, 140, 140));
    p.setBrush(QColor(0xE0, 0xB0, 0x30));
    p.drawPolygon(QPolygon({QPoint(40, 60), QPoint(80, 100), QPoint(120, 60), QPoint(80, 130)}));
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        p.setPen(QColor(0x8B, 0x1A, 0x1A));
        QFont f(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(160, 30, 250, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("BOI"));
        p.drawText(QRect(160, 85, 250, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DOURADO"));
    }
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

} // namespace

namespace {

// The demo's SQL scripts, in the programs' data folder; run in name order.
QDir demoScripts()
{
    const QDir scripts(QDir(ProgramFiles::DataFolder()).filePath(QStringLiteral("sql")));
    if (scripts.entryList({QStringLiteral("*.sql")}, QDir::Files).isEmpty())
        throw EDatabaseError(Words::tr("The demo's SQL scripts are missing from %1").arg(scripts.path()));
    return scripts;
}

// Fills an empty folder with the demo's schema files.
void writeDemo(const QString &folder, const QDir &scripts)
{
    const QString name = QStringLiteral("talma-create-demo");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        try {
            Attach(db, folder);
            RunScript(db, QStringLiteral("BEGIN;"));
            for (const QString &file : scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
                QFile f(scripts.filePath(file));
                if (!f.open(QIODevice::ReadOnly))
                    throw EDatabaseError(Words::tr("Cannot read %1").arg(f.fileName()));
                RunScript(db, QString::fromUtf8(f.readAll()));
            }
            Exec(db, QStringLiteral("UPDATE talma_fis.empresa SET logotipo = ? WHERE codigo_empresa = 1"),
                 {demoLogo()});
            RunScript(db, QStringLiteral("COMMIT;"));
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Moves the finished schema files from built into target. A missing or empty target is replaced by
// built in one rename; into a folder that holds other files they move one by one, and a failure takes
// back the ones already moved.
void moveIntoPlace(const QString &built, const QString &target)
{
    if (::rename(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) == 0)
        return;
    QStringList moved;
    for (const QString &schema : Schemas()) {
        const QString file = schema.toLower() + QStringLiteral(".db");
        if (!QFile::rename(QDir(built).filePath(file), QDir(target).filePath(file))) {
            for (const QString &back : moved)
                QFile::rename(QDir(target).filePath(back), QDir(built).filePath(back));
            throw EDatabaseError(Words::tr("Cannot move the demo database into %1").arg(target));
        }
        moved << file;
    }
}

} // namespace

void CreateDemo(const QString &folder)
{
    const QDir scripts = demoScripts();
    const QFileInfo target(folder);
    for (const QString &schema : Schemas())
        if (QFileInfo::exists(QDir(folder).filePath(schema.toLower() + QStringLiteral(".db"))))
            throw EDatabaseError(Words::tr("Folder %1 already holds a database").arg(folder));
    if (target.exists() && !target.isDir())
        throw EDatabaseError(Words::tr("%1 is a file, not a folder").arg(folder));
    // built beside the target and moved there complete: a failure half way (a full disk) leaves
    // nothing that a retry or a run would take for a database
    if (!QDir().mkpath(target.absolutePath()))
        throw EDatabaseError(Words::tr("Cannot create folder %1").arg(target.absolutePath()));
    QTemporaryDir built(QDir(target.absolutePath()).filePath(QStringLiteral(".%1-XXXXXX").arg(target.fileName())));
    if (!built.isValid())
        throw EDatabaseError(Words::tr("Cannot create folder %1: %2").arg(built.path(), built.errorString()));
    writeDemo(built.path(), scripts);
    // a temporary folder is private to its owner; the demo folder is as open as one made by mkdir
    QFile::setPermissions(built.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    moveIntoPlace(built.path(), target.absoluteFilePath());
}

} // namespace StandinServer
