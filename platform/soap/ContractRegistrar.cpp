#include "platform/soap/ContractRegistrar.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

namespace Contract {

namespace {

[[noreturn]] void fail(const TModuleTable &t, int line, const QString &why)
{
    throw Exception(QStringLiteral("%1:%2: %3").arg(TextOf(t, t.File)).arg(line).arg(why));
}

// What a module's rows refer to by index, built: its classes and types. It also reads the fields of the
// module's root classes when they are first used (compiled-in tables only, which outlive the classes).
class ModuleLinks final : public TFieldSource {
public:
    explicit ModuleLinks(const TModuleTable &t) : m_t(t) {}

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
        const TClassRow &row = m_t.Classes[key];
        for (qint32 f = row.FirstField; f < row.FirstField + row.FieldCount; ++f)
            fields.push_back(Field(m_t.Fields[f]));
    }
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

    std::vector<const TMessageClass *> Classes; // by class row, also once the registry owns them
    std::vector<const TTypeDef *> Types;        // by type row

private:
    const TModuleTable &m_t;
};

// Everything a module registers, built before the first registration.
class ModuleRegistration {
public:
    explicit ModuleRegistration(const TModuleTable &t)
        : m_t(t), m_module(TextOf(t, t.Name)), m_links(std::make_shared<ModuleLinks>(t))
    {
        const QString provider = t.ProviderKey.Size > 0 ? ProviderNamespace(t) : QString();
        m_ns.reserve(size_t(t.Namespaces.Count));
        for (const TNamespaceRow &row : t.Namespaces)
            m_ns.push_back(row.Provider ? provider : TextOf(t, row.Text));
        m_provider = provider;
        check();
        buildClasses();
        buildTypes();
        buildInterfaces();
    }

    void Register()
    {
        TInvokableClassRegistry &inv = InvRegistry();
        TRemotableClassRegistry &rem = RemClassRegistry();
        const auto invMark = inv.Mark();
        const auto remMark = rem.Mark();
        try {
            registerInterfaces(inv);
            registerTypes(rem);
        } catch (...) {
            inv.RollBack(invMark);
            rem.RollBack(remMark);
            throw;
        }
    }

private:
    QString text(TText t) const { return TextOf(m_t, t); }
    QString withProvider(TText t, bool provider) const
    {
        return provider ? text(t).replace(QStringLiteral("{ns}"), m_provider) : text(t);
    }

    void check() const
    {
        const TInvokableClassRegistry &inv = InvRegistry();
        for (const TInterfaceRow &row : m_t.Interfaces)
            if (inv.Interface(text(row.Name)))
                fail(m_t, row.Line, QStringLiteral("interface %1 is registered already").arg(text(row.Name)));
        // a module's class names differ from one another (the compiler checks them): only a module registered
        // before can hold one of them
        const TRemotableClassRegistry &rem = RemClassRegistry();
        if (rem.HasClassesOf(m_module))
            for (const TClassRow &row : m_t.Classes)
                if (rem.ClassByName(m_module, text(row.Name)))
                    fail(m_t, row.Line, QStringLiteral("class %1 of %2 is registered already").arg(text(row.Name), m_module));
    }

    TTypeRef ref(const TTypeCell &c) const { return m_links->Ref(c); }

    void buildClasses()
    {
        m_classes.reserve(size_t(m_t.Classes.Count));
        m_links->Classes.reserve(size_t(m_t.Classes.Count));
        for (const TClassRow &row : m_t.Classes) {
            m_classes.push_back(std::make_unique<TMessageClass>(
                m_module, m_ns[size_t(row.Namespace)], text(row.Name), text(row.XmlName),
                row.Element ? TMessageClass::Role::Element : TMessageClass::Role::Type));
            m_links->Classes.push_back(m_classes.back().get());
        }
        m_types.reserve(size_t(m_t.Types.Count));
        m_links->Types.reserve(size_t(m_t.Types.Count));
        for (qint32 i = 0; i < m_t.Types.Count; ++i) {
            m_types.push_back(std::make_unique<TTypeDef>());
            m_links->Types.push_back(m_types.back().get());
        }
        // a base gets its fields before a class derives from it
        for (const qint32 i : m_t.BuildOrder) {
            const TClassRow &row = m_t.Classes[i];
            TMessageClass &cls = *m_classes[size_t(i)];
            if (row.Base == kNone && m_t.StaticPool) {
                cls.SetFieldSource(m_links, i, row.FieldCount); // read when first used
                continue;
            }
            if (row.Base != kNone)
                cls.SetBase(m_links->Classes[size_t(row.Base)]);
            cls.ReserveFields(row.FieldCount);
            for (qint32 f = row.FirstField; f < row.FirstField + row.FieldCount; ++f)
                cls.AddField(m_links->Field(m_t.Fields[f]));
        }
    }

    void buildTypes()
    {
        for (qint32 i = 0; i < m_t.Types.Count; ++i) {
            const TTypeRow &row = m_t.Types[i];
            TTypeDef &type = *m_types[size_t(i)];
            type.Kind = row.Kind;
            type.Module = m_module;
            type.Name = text(row.Name);
            type.XmlName = text(row.XmlName);
            type.Namespace = m_ns[size_t(row.Namespace)];
            type.Item = ref(row.Item);
            type.Values.reserve(row.ValueCount);
            for (qint32 v = row.FirstValue; v < row.FirstValue + row.ValueCount; ++v)
                type.Values.append(text(m_t.Values[v]));
        }
    }

    void buildInterfaces()
    {
        for (const TInterfaceRow &row : m_t.Interfaces) {
            auto def = std::make_unique<TInterfaceDef>();
            def->Module = m_module;
            def->Name = text(row.Name);
            def->Operations.reserve(size_t(row.OperationCount));
            for (qint32 o = row.FirstOperation; o < row.FirstOperation + row.OperationCount; ++o) {
                const TOperationRow &op = m_t.Operations[o];
                TOperationDef d{text(op.Name), {}, std::nullopt};
                d.Params.reserve(size_t(op.ParamCount));
                for (qint32 p = op.FirstParam; p < op.FirstParam + op.ParamCount; ++p)
                    d.Params.push_back({text(m_t.Params[p].Name), ref(m_t.Params[p].Type), TParamDef::Direction(m_t.Params[p].Mode)});
                if (op.HasResult)
                    d.Result = ref(op.Result);
                def->Operations.push_back(std::move(d));
            }
            m_interfaces.push_back(std::move(def));
        }
    }

    void registerInterfaces(TInvokableClassRegistry &inv)
    {
        for (qint32 i = 0; i < m_t.Interfaces.Count; ++i) {
            const TInterfaceRow &row = m_t.Interfaces[i];
            const TInterfaceDef *intf = inv.RegisterInterface(std::move(m_interfaces[size_t(i)]), m_ns[size_t(row.Namespace)], text(row.Encoding));
            inv.RegisterDefaultSOAPAction(intf, withProvider(row.Action, row.Provider));
            if (row.Document)
                inv.RegisterInvokeOptions(intf, InvokeOption::Document);
            for (qint32 e = row.FirstEntry; e < row.FirstEntry + row.EntryCount; ++e) {
                const TEntryRow &entry = m_t.Entries[e];
                if (entry.IsMethod)
                    inv.RegisterMethodInfo(intf, text(entry.Operation), QString(), text(entry.Info), entry.Flags);
                else
                    inv.RegisterParamInfo(intf, text(entry.Operation), text(entry.Name), QString(),
                                          withProvider(entry.Info, entry.Provider), entry.Flags);
            }
        }
    }

    // Classes, types and item names are registered in step order each; the classes all at once, first, as
    // an item name needs its class registered.
    void registerTypes(TRemotableClassRegistry &rem)
    {
        std::vector<TXSClassRegistration> classes;
        classes.reserve(m_classes.size());
        for (const TStepRow &step : m_t.Steps)
            if (step.Kind == TStepRow::What::Class) {
                std::unique_ptr<TMessageClass> &cls = m_classes[size_t(step.Index)];
                const QString ns = cls->Namespace(), name = cls->Name(), xml = cls->XmlName();
                classes.push_back({std::move(cls), ns, name, xml});
            }
        rem.RegisterXSClasses(std::move(classes));
        for (const TStepRow &step : m_t.Steps) {
            if (step.Kind == TStepRow::What::Type) {
                std::unique_ptr<TTypeDef> &type = m_types[size_t(step.Index)];
                const QString ns = type->Namespace, name = type->Name, xml = type->XmlName;
                rem.RegisterXSInfo(std::move(type), ns, name, xml);
            } else if (step.Kind == TStepRow::What::ItemName) {
                rem.RegisterExternalPropName(m_links->Classes[size_t(step.Index)], text(step.Property), text(step.Options));
            }
        }
    }

    const TModuleTable &m_t;
    const QString m_module;
    QString m_provider;
    std::vector<QString> m_ns;
    std::vector<std::unique_ptr<TMessageClass>> m_classes;
    std::vector<std::unique_ptr<TTypeDef>> m_types;
    std::vector<std::unique_ptr<TInterfaceDef>> m_interfaces;
    const std::shared_ptr<ModuleLinks> m_links;
};

} // namespace

QString ProviderNamespace(const TModuleTable &table)
{
    const QString key = TextOf(table, table.ProviderKey);
    const QString value = Settings::Value(key, TextOf(table, table.ProviderDefault));
    if (!IsNamespaceUri(value))
        fail(table, table.ProviderLine,
             QStringLiteral("the provider namespace of setting %1 (environment variable %2) is %3")
                 .arg(key, Settings::EnvironmentName(key),
                      value.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\", not a URI").arg(value)));
    return value;
}

void RegisterTable(const TModuleTable &table) { ModuleRegistration(table).Register(); }

void RegisterModule(TContractLibrary &library, const QString &module)
{
    const TCompiledModule compiled = CompileModule(library, module);
    RegisterTable(compiled.Table());
}

} // namespace Contract
