/*
 * Turns a module table into registry entries in three stages: the table is resolved into objects,
 * these are checked against what the interface and class registries already hold, and then they
 * are moved in. Interfaces go first, then the message classes in one batch, then types and item
 * names. Both registries are marked beforehand and rolled back together if a registration throws.
 * A resolved module can be registered only once, as its objects are given away.
 */
#include "platform/soap/ContractRegistrar.h"

#include "platform/soap/ContractResolver.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

namespace Contract {

namespace {

// Registers a resolved module, which it empties.
class ModuleRegistration {
public:
    explicit ModuleRegistration(TResolvedModule &m) : m_m(m), m_t(m.Table) {}

    // Refuses a module whose interfaces or classes are registered already, before anything is registered.
    void Check() const
    {
        const TInvokableClassRegistry &inv = InvRegistry();
        for (const TInterfaceRow &row : m_t.Interfaces)
            if (inv.Interface(text(row.Name)))
                FailAt(m_t, row.Line, QStringLiteral("interface %1 is registered already").arg(text(row.Name)));
        // a module's class names differ from one another (the compiler checks them): only a module registered
        // before can hold one of them
        const TRemotableClassRegistry &rem = RemClassRegistry();
        // The lookup per class is skipped when the registry holds nothing under this module's
        // name, so a first registration pays for one test only.
        if (rem.HasClassesOf(m_m.Module))
            for (const TClassRow &row : m_t.Classes)
                if (rem.ClassByName(m_m.Module, text(row.Name)))
                    FailAt(m_t, row.Line,
                           QStringLiteral("class %1 of %2 is registered already").arg(text(row.Name), m_m.Module));
    }

    void Register()
    {
        TInvokableClassRegistry &inv = InvRegistry();
        TRemotableClassRegistry &rem = RemClassRegistry();
        // Both marks are taken before the first change, as a failure among the types must also
        // undo the interfaces registered by then.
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
    QString text(TText t) const { return m_m.Text(t); }
    // A text without the provider mark comes back unchanged, even if it contains "{ns}". With the
    // provider namespace urn:x, a marked "{ns}/Get" becomes "urn:x/Get".
    QString withProvider(TText t, bool provider) const
    {
        return provider ? text(t).replace(QStringLiteral("{ns}"), m_m.Provider) : text(t);
    }

    void registerInterfaces(TInvokableClassRegistry &inv)
    {
        for (qint32 i = 0; i < m_t.Interfaces.Count; ++i) {
            const TInterfaceRow &row = m_t.Interfaces[i];
            // The definition is moved out of its slot here, so the calls below must go through the
            // returned pointer.
            const TInterfaceDef *intf = inv.RegisterInterface(
                std::move(m_m.Interfaces[size_t(i)]), m_m.Namespaces[size_t(row.Namespace)], text(row.Encoding));
            inv.RegisterDefaultSOAPAction(intf, withProvider(row.Action, row.Provider));
            if (row.Document)
                inv.RegisterInvokeOptions(intf, InvokeOption::Document);
            // An interface's entries are one run of the shared table: FirstEntry 10 with
            // EntryCount 3 covers rows 10, 11 and 12.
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
        classes.reserve(m_m.Classes.size());
        for (const TStepRow &step : m_t.Steps)
            if (step.Kind == TStepRow::What::Class) {
                std::unique_ptr<TMessageClass> &cls = m_m.Classes[size_t(step.Index)];
                // The names are copied out before the move: a braced list is evaluated from left
                // to right, so cls could already be null when its names were read there.
                const QString ns = cls->Namespace(), name = cls->Name(), xml = cls->XmlName();
                classes.push_back({std::move(cls), ns, name, xml});
            }
        rem.RegisterXSClasses(std::move(classes));
        for (const TStepRow &step : m_t.Steps) {
            if (step.Kind == TStepRow::What::Type) {
                std::unique_ptr<TTypeDef> &type = m_m.Types[size_t(step.Index)];
                // Copied first here too, as the order in which call arguments are evaluated is not
                // fixed.
                const QString ns = type->Namespace, name = type->Name, xml = type->XmlName;
                rem.RegisterXSInfo(std::move(type), ns, name, xml);
            } else if (step.Kind == TStepRow::What::ItemName) {
                // The slots of m_m.Classes are empty by now; ClassAt finds the class through the
                // links instead.
                rem.RegisterExternalPropName(m_m.ClassAt(step.Index), text(step.Property), text(step.Options));
            }
        }
    }

    TResolvedModule &m_m;
    const TModuleTable &m_t;
};

} // namespace

void RegisterTable(const TModuleTable &table)
{
    TResolvedModule resolved = Resolve(table);
    ModuleRegistration registration(resolved);
    registration.Check();
    registration.Register();
}

void RegisterModule(TContractLibrary &library, const QString &module)
{
    // This local owns the rows and texts the table points into, so it has to live until
    // RegisterTable returns.
    const TCompiledModule compiled = CompileModule(library, module);
    RegisterTable(compiled.Table());
}

} // namespace Contract
