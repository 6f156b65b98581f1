// soapgen OUTPUT FILE.soap...: compiles the contract modules among the description files (shared files are
// read where modules use them) into the tables the library registers at load. A malformed description stops
// the build with its file, line and fault; the output is written only when every module compiled.
#include "platform/Exceptions.h"
#include "platform/soap/gen/TableWriter.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cstdio>

namespace {

// Interfaces are registered by name: two modules may not declare the same one.
void checkInterfaceNames(const std::vector<Contract::TCompiledModule> &modules)
{
    QHash<QString, QString> seen;
    for (const Contract::TCompiledModule &m : modules) {
        const Contract::TModuleTable t = m.Table();
        for (const Contract::TInterfaceRow &row : t.Interfaces) {
            const QString name = Contract::TextOf(t, row.Name);
            const QString where = QStringLiteral("%1:%2").arg(Contract::TextOf(t, t.File)).arg(row.Line);
            if (seen.contains(name))
                throw Exception(QStringLiteral("%1: interface %2 is declared by another module too (%3)")
                                    .arg(where, name, seen.value(name)));
            seen.insert(name, where);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: soapgen OUTPUT.cpp FILE.soap...\n");
        return 2;
    }
    try {
        std::vector<Contract::TCompiledModule> modules;
        for (int i = 2; i < argc; ++i) {
            const QFileInfo file(QString::fromLocal8Bit(argv[i]));
            Contract::TContractLibrary library(file.path());
            if (library.File(file.completeBaseName()).IsModule)
                modules.push_back(Contract::CompileModule(library, file.completeBaseName()));
        }
        checkInterfaceNames(modules);
        QSaveFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("%1 cannot be written").arg(out.fileName()));
        QTextStream stream(&out);
        Contract::WriteTables(stream, modules);
        stream.flush();
        if (!out.commit())
            throw Exception(QStringLiteral("%1 cannot be written").arg(out.fileName()));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
