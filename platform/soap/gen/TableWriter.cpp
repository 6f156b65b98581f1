#include "platform/soap/gen/TableWriter.h"

namespace Contract {

namespace {

QString text(TText t) { return QStringLiteral("{%1, %2}").arg(t.Offset).arg(t.Size); }

QString cell(const TTypeCell &c)
{
    return QStringLiteral("{TXSKind(%1), %2, %3, %4}")
        .arg(int(c.Kind))
        .arg(c.List ? "true" : "false")
        .arg(c.Class)
        .arg(c.Type);
}

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString row(const TNamespaceRow &r) { return QStringLiteral("{%1, %2}").arg(text(r.Text), flag(r.Provider)); }
QString row(const TFieldRow &r)
{
    return QStringLiteral("{%1, %2, %3, %4}").arg(text(r.Name), text(r.ItemName), cell(r.Type)).arg(r.Flags);
}
QString row(const TClassRow &r)
{
    return QStringLiteral("{%1, %2, %3, %4, %5, %6, %7, %8}")
        .arg(text(r.Name), text(r.XmlName))
        .arg(r.Namespace)
        .arg(r.Base)
        .arg(flag(r.Element))
        .arg(r.FirstField)
        .arg(r.FieldCount)
        .arg(r.Line);
}
QString row(const TTypeRow &r)
{
    return QStringLiteral("{TTypeDefKind(%1), %2, %3, %4, %5, %6, %7, %8}")
        .arg(int(r.Kind))
        .arg(text(r.Name), text(r.XmlName))
        .arg(r.Namespace)
        .arg(cell(r.Item))
        .arg(r.FirstValue)
        .arg(r.ValueCount)
        .arg(r.Line);
}
QString row(const TParamRow &r) { return QStringLiteral("{%1, %2, %3}").arg(text(r.Name), cell(r.Type)).arg(r.Mode); }
QString row(const TOperationRow &r)
{
    return QStringLiteral("{%1, %2, %3, %4, %5}")
        .arg(text(r.Name))
        .arg(r.FirstParam)
        .arg(r.ParamCount)
        .arg(flag(r.HasResult), cell(r.Result));
}
QString row(const TEntryRow &r)
{
    return QStringLiteral("{%1, %2, %3, %4, %5, %6}")
        .arg(flag(r.IsMethod), text(r.Operation), text(r.Name), text(r.Info), flag(r.Provider))
        .arg(r.Flags);
}
QString row(const TInterfaceRow &r)
{
    return QStringLiteral("{%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11}")
        .arg(text(r.Name), text(r.Encoding), text(r.Action))
        .arg(r.Namespace)
        .arg(flag(r.Provider), flag(r.Document))
        .arg(r.FirstOperation)
        .arg(r.OperationCount)
        .arg(r.FirstEntry)
        .arg(r.EntryCount)
        .arg(r.Line);
}
QString row(const TStepRow &r)
{
    return QStringLiteral("{TStepRow::What(%1), %2, %3, %4}")
        .arg(int(r.Kind))
        .arg(r.Index)
        .arg(text(r.Property), text(r.Options));
}
QString row(const TText &r) { return text(r); }
QString row(qint32 r) { return QString::number(r); }

// A pool as UTF-16 literals of a few hundred characters each; anything but plain printable ASCII is escaped.
void writePool(QTextStream &out, const QString &name, const std::u16string &pool)
{
    out << "constexpr char16_t " << name << "[] =\n    u\"";
    int width = 0;
    for (const char16_t c : pool) {
        if (width >= 100) {
            out << "\"\n    u\"";
            width = 0;
        }
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            out << QChar(c);
            ++width;
        } else {
            // a hexadecimal escape ends its literal, so that no following digit is taken into it
            out << QStringLiteral("\\x%1\" u\"").arg(int(c), 4, 16, QLatin1Char('0'));
            width += 10;
        }
    }
    out << "\";\n";
}

template <class Row>
QString writeRows(QTextStream &out, const QString &name, const char *type, const std::vector<Row> &rows)
{
    if (rows.empty())
        return QStringLiteral("{nullptr, 0}");
    out << "constexpr " << type << ' ' << name << "[] = {\n";
    for (const Row &r : rows)
        out << "    " << row(r) << ",\n";
    out << "};\n";
    return QStringLiteral("{%1, %2}").arg(name).arg(rows.size());
}

} // namespace

void WriteTables(QTextStream &out, const std::vector<TCompiledModule> &modules)
{
    out << "// Generated when the project builds, by soapgen (platform/soap/gen) from services/*.soap: do not edit.\n"
           "#include \"services/ContractTables.h\"\n\n"
           "namespace {\n\nusing namespace Contract;\n\n";
    QStringList tables;
    for (size_t i = 0; i < modules.size(); ++i) {
        const TCompiledModule &m = modules[i];
        const QString p = QStringLiteral("k%1_").arg(i);
        writePool(out, p + "pool", m.Pool);
        const QStringList parts{writeRows(out, p + "namespaces", "TNamespaceRow", m.Namespaces),
                                writeRows(out, p + "interfaces", "TInterfaceRow", m.Interfaces),
                                writeRows(out, p + "operations", "TOperationRow", m.Operations),
                                writeRows(out, p + "params", "TParamRow", m.Params),
                                writeRows(out, p + "entries", "TEntryRow", m.Entries),
                                writeRows(out, p + "classes", "TClassRow", m.Classes),
                                writeRows(out, p + "fields", "TFieldRow", m.Fields),
                                writeRows(out, p + "order", "qint32", m.BuildOrder),
                                writeRows(out, p + "types", "TTypeRow", m.Types),
                                writeRows(out, p + "values", "TText", m.Values),
                                writeRows(out, p + "steps", "TStepRow", m.Steps)};
        tables << QStringLiteral("    {%1pool, true, %2, %3, %4, %5, %6,\n     %7}")
                      .arg(p, text(m.Name), text(m.File), text(m.ProviderKey), text(m.ProviderDefault))
                      .arg(m.ProviderLine)
                      .arg(parts.join(QStringLiteral(",\n     ")));
        out << '\n';
    }
    out << "const TModuleTable kModules[] = {\n"
        << tables.join(QStringLiteral(",\n")) << "};\n\n} // namespace\n\n"
        << "namespace ContractTables {\n"
           "TRows<TModuleTable> All() { return {kModules, "
        << modules.size()
        << "}; }\n"
           "} // namespace ContractTables\n";
}

} // namespace Contract
