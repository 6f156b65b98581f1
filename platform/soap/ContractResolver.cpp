/*
 * Builds the connected objects of a module from its flat tables. Resolve reads the provider
 * namespace first, as the namespace list depends on it, and then has the classes, types and
 * interfaces built in that order. Row indexes become raw pointers through ModuleLinks, which the
 * resolved module shares with root classes that read their fields late. The table is referred to
 * and not copied, so it must outlive the resolved module.
 */
#include "platform/soap/ContractResolver.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/soap/ContractText.h"

namespace Contract {

// What a module's rows refer to by index, built: its classes and types. It also reads the fields of the
// module's root classes when they are first used (compiled-in tables only, which outlive the classes).
class ModuleLinks final : public TFieldSource {
public:
    explicit ModuleLinks(const TModuleTable &t) : m_t(t) {}

    // An index of kNone becomes a null pointer. Other indexes are looked up in Classes and Types,
    // so this may be called only once buildClasses has created the objects of all rows.
    TTypeRef Ref(const TTypeCell &c) const
    {
        return {c.Kind, c.List, c.Class == kNone ? nullptr : Classes[size_t(c.Class)],
                c.Type == kNone ? nullptr : Types[size_t(c.Type)]};
    }
    TFieldDef Field(const TFieldRow &row) const
    {
        return {TextOf(m_t, row.Name), Ref(row.Type), row.Flags, TextOf(m_t, row.ItemName)};
    }
    // key: the class row
    void Fill(int key, std::vector<TFieldDef> &fields) const override
    {
        // Fields are appended in row order, the order IndexOf counts in, so both agree on a
        // field's place within its class.
        const TClassRow &row = m_t.Classes[key];
        for (qint32 f = row.FirstField; f < row.FirstField + row.FieldCount; ++f)
            fields.push_back(Field(m_t.Fields[f]));
    }
    // Compares the names in place in the pool, case-sensitively, without building a field. The
    // result counts from the class's first field: a match in row 22 of a class whose fields start
    // at row 20 gives 2. No match gives -1.
    int IndexOf(int key, QStringView name) const override
    {
        const TClassRow &row = m_t.Classes[key];
        for (qint32 f = 0; f < row.FieldCount; ++f) {
            const TText t = m_t.Fields[row.FirstField + f].Name;
            if (QStringView(m_t.Pool + t.Offset, qsizetype(t.Size)) == name)
                return f;
        }
        return -1;
    }

    // These stay valid when ownership moves, because moving a unique_ptr leaves the object at its
    // address.
    std::vector<const TMessageClass *> Classes; // by class row, also once the registry owns them
    std::vector<const TTypeDef *> Types;        // by type row

private:
    const TModuleTable &m_t;
};

const TMessageClass *TResolvedModule::ClassAt(qint32 row) const { return Links->Classes[size_t(row)]; }

namespace {

// The result runs parallel to the namespace rows, so the Namespace number of any other row indexes
// it directly.
std::vector<QString> namespaces(const TModuleTable &t, const QString &provider)
{
    std::vector<QString> ns;
    ns.reserve(size_t(t.Namespaces.Count));
    for (const TNamespaceRow &row : t.Namespaces)
        ns.push_back(row.Provider ? provider : TextOf(t, row.Text));
    return ns;
}

// Builds the objects of a module's rows into a TResolvedModule.
class ModuleResolver {
public:
    explicit ModuleResolver(TResolvedModule &m) : m_m(m), m_t(m.Table), m_links(*m.Links) {}

    // The order matters: buildClasses also creates the still empty type objects, and both later
    // steps take pointers to what it created.
    void Run()
    {
        buildClasses();
        buildTypes();
        buildInterfaces();
    }

private:
    QString text(TText t) const { return TextOf(m_t, t); }
    TTypeRef ref(const TTypeCell &c) const { return m_links.Ref(c); }

    // Works in two passes. The first creates every class and an empty definition for every type,
    // so a field may refer to any row, including a later one or its own class. The second attaches
    // bases and fields in BuildOrder.
    void buildClasses()
    {
        m_m.Classes.reserve(size_t(m_t.Classes.Count));
        m_links.Classes.reserve(size_t(m_t.Classes.Count));
        for (const TClassRow &row : m_t.Classes) {
            m_m.Classes.push_back(std::make_unique<TMessageClass>(
                m_m.Module, m_m.Namespaces[size_t(row.Namespace)], text(row.Name), text(row.XmlName),
                row.Element ? TMessageClass::Role::Element : TMessageClass::Role::Type));
            m_links.Classes.push_back(m_m.Classes.back().get());
        }
        m_m.Types.reserve(size_t(m_t.Types.Count));
        m_links.Types.reserve(size_t(m_t.Types.Count));
        for (qint32 i = 0; i < m_t.Types.Count; ++i) {
            m_m.Types.push_back(std::make_unique<TTypeDef>());
            m_links.Types.push_back(m_m.Types.back().get());
        }
        // a base gets its fields before a class derives from it
        for (const qint32 i : m_t.BuildOrder) {
            const TClassRow &row = m_t.Classes[i];
            TMessageClass &cls = *m_m.Classes[size_t(i)];
            // Only a class without a base takes the late route, and only with a static pool: the
            // source goes back to the table after this call, which a table built at run time may
            // not survive. Other classes get their fields at once.
            if (row.Base == kNone && m_t.StaticPool) {
                cls.SetFieldSource(m_m.Links, i, row.FieldCount); // read when first used
                continue;
            }
            if (row.Base != kNone)
                cls.SetBase(m_links.Classes[size_t(row.Base)]);
            cls.ReserveFields(row.FieldCount);
            for (qint32 f = row.FirstField; f < row.FirstField + row.FieldCount; ++f)
                cls.AddField(m_links.Field(m_t.Fields[f]));
        }
    }

    void buildTypes()
    {
        for (qint32 i = 0; i < m_t.Types.Count; ++i) {
            const TTypeRow &row = m_t.Types[i];
            TTypeDef &type = *m_m.Types[size_t(i)];
            type.Kind = row.Kind;
            type.Module = m_m.Module;
            type.Name = text(row.Name);
            type.XmlName = text(row.XmlName);
            type.Namespace = m_m.Namespaces[size_t(row.Namespace)];
            // The item may be a type further down the table that is not filled in yet; only its
            // address is taken here.
            type.Item = ref(row.Item);
            type.Values.reserve(row.ValueCount);
            for (qint32 v = row.FirstValue; v < row.FirstValue + row.ValueCount; ++v)
                type.Values.append(text(m_t.Values[v]));
        }
    }

    void buildInterfaces()
    {
        m_m.Interfaces.reserve(size_t(m_t.Interfaces.Count));
        for (const TInterfaceRow &row : m_t.Interfaces) {
            auto def = std::make_unique<TInterfaceDef>();
            def->Module = m_m.Module;
            def->Name = text(row.Name);
            def->Operations.reserve(size_t(row.OperationCount));
            for (qint32 o = row.FirstOperation; o < row.FirstOperation + row.OperationCount; ++o) {
                const TOperationRow &op = m_t.Operations[o];
                TOperationDef d{text(op.Name), {}, std::nullopt};
                d.Params.reserve(size_t(op.ParamCount));
                for (qint32 p = op.FirstParam; p < op.FirstParam + op.ParamCount; ++p)
                    d.Params.push_back(
                        {text(m_t.Params[p].Name), ref(m_t.Params[p].Type), TParamDef::Direction(m_t.Params[p].Mode)});
                // Without a result the optional stays empty, which tells the operation apart from
                // one whose result cell holds the default kind, Text.
                if (op.HasResult)
                    d.Result = ref(op.Result);
                def->Operations.push_back(std::move(d));
            }
            m_m.Interfaces.push_back(std::move(def));
        }
    }

    TResolvedModule &m_m;
    const TModuleTable &m_t;
    ModuleLinks &m_links;
};

} // namespace

TResolvedModule Resolve(const TModuleTable &table)
{
    // A module without a provider key skips both the setting and its URI check. Otherwise the
    // value is read once here and serves the namespace rows as well as the "{ns}" texts filled in
    // at registration.
    const QString provider = table.ProviderKey.Size > 0 ? ProviderNamespace(table) : QString();
    TResolvedModule m{table, TextOf(table, table.Name),           provider, namespaces(table, provider), {}, {},
                      {},    std::make_shared<ModuleLinks>(table)};
    ModuleResolver(m).Run();
    return m;
}

// The description's default is only the fallback passed to the settings lookup. Whichever value
// comes back must pass the same URI test, and the message tells an empty value from a malformed
// one.
QString ProviderNamespace(const TModuleTable &table)
{
    const QString key = TextOf(table, table.ProviderKey);
    const QString value = Settings::Value(key, TextOf(table, table.ProviderDefault));
    if (!IsNamespaceUri(value))
        FailAt(table, table.ProviderLine,
               QStringLiteral("the provider namespace of setting %1 (environment variable %2) is %3")
                   .arg(key, Settings::EnvironmentName(key),
                        value.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\", not a URI").arg(value)));
    return value;
}

// The reason is inserted last, so a "%1" inside it is not taken for a placeholder.
void FailAt(const TModuleTable &table, int line, const QString &why)
{
    throw Exception(QStringLiteral("%1:%2: %3").arg(TextOf(table, table.File)).arg(line).arg(why));
}

} // namespace Contract
