/*
 * Keeps registered interfaces and, in separate lists in registration order, what is declared about
 * them, all under one mutex. An interface has to be registered first: the other Register calls
 * look its pointer up and raise Exception for an unknown one. Lookups hand out pointers into the
 * deques, which stay valid while entries are appended. Mark and RollBack treat the lists as stacks
 * and cut them back to recorded lengths, so pointers to dropped entries die with them.
 */
#include "platform/soap/InvRegistry.h"

#include "platform/Exceptions.h"

#include <algorithm>

using Guard = std::lock_guard<std::recursive_mutex>;

// Takes no lock, so callers must hold m_lock. Null fails here too, since RegisterInterface refuses
// it and it is never a key; a non-null pointer must lead to a live description, because the
// message reads its Name.
void TInvokableClassRegistry::checkRegistered(const TInterfaceDef *intf) const
{
    if (!m_byDef.contains(intf))
        throw Exception(
            QStringLiteral("Interface %1 is not registered").arg(intf ? intf->Name : QStringLiteral("(none)")));
}

const TInterfaceDef *TInvokableClassRegistry::RegisterInterface(std::unique_ptr<TInterfaceDef> intf, const QString &ns,
                                                                const QString &wsdlEncoding,
                                                                const QString &documentation,
                                                                const QString &externalName)
{
    Guard guard(m_lock);
    // Refused before anything is stored, so a failed call leaves the registry as it was.
    if (!intf || m_byName.contains(intf->Name))
        throw Exception(QStringLiteral("Interface %1 is registered twice").arg(intf ? intf->Name : QString()));
    const TInterfaceDef *def = intf.get();
    m_owned.push_back(std::move(intf));
    // Goes in step with m_owned, one element each; RollBack relies on that when it pops both.
    m_interfaces.push_back({def, ns, wsdlEncoding, documentation, externalName});
    // A deque keeps its elements in place when it grows at the end, so both hashes may point into
    // it.
    m_byName.insert(def->Name, &m_interfaces.back());
    m_byDef.insert(def, &m_interfaces.back());
    return def;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceDef *intf, const QString &action)
{
    Guard guard(m_lock);
    checkRegistered(intf);
    m_actions.push_back({intf, action});
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceDef *intf, TInvokeOptions options)
{
    Guard guard(m_lock);
    checkRegistered(intf);
    m_options.push_back({intf, options});
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceDef *intf, const QString &name,
                                                 const QString &externalName, const QString &info, TXSFlags resultFlags)
{
    Guard guard(m_lock);
    checkRegistered(intf);
    m_methods.push_back({intf, name, externalName, info, resultFlags});
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceDef *intf, const QString &method, const QString &name,
                                                const QString &externalName, const QString &info, TXSFlags flags)
{
    Guard guard(m_lock);
    checkRegistered(intf);
    m_params.push_back({intf, method, name, externalName, info, flags});
}

const TInterfaceEntry *TInvokableClassRegistry::Interface(const QString &name) const
{
    Guard guard(m_lock);
    return m_byName.value(name);
}

std::vector<const TInterfaceEntry *> TInvokableClassRegistry::InterfacesInNamespace(const QString &ns) const
{
    Guard guard(m_lock);
    std::vector<const TInterfaceEntry *> found;
    for (const TInterfaceEntry &e : m_interfaces)
        if (e.Namespace == ns)
            found.push_back(&e);
    return found;
}

std::optional<QString> TInvokableClassRegistry::DefaultSOAPAction(const TInterfaceDef *intf) const
{
    Guard guard(m_lock);
    // Searched from the newest, so a later registration for the same interface overrides an
    // earlier one; rolling the later one back brings the earlier into force again.
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        if (it->Interface == intf)
            return it->Action;
    return std::nullopt;
}

std::optional<TInvokeOptions> TInvokableClassRegistry::InvokeOptions(const TInterfaceDef *intf) const
{
    Guard guard(m_lock);
    for (auto it = m_options.rbegin(); it != m_options.rend(); ++it)
        if (it->Interface == intf)
            return it->Options;
    return std::nullopt;
}

std::vector<const TMethodEntry *> TInvokableClassRegistry::MethodEntries(const TInterfaceDef *intf) const
{
    Guard guard(m_lock);
    std::vector<const TMethodEntry *> found;
    for (const TMethodEntry &e : m_methods)
        if (e.Interface == intf)
            found.push_back(&e);
    return found;
}

std::vector<const TParamEntry *> TInvokableClassRegistry::ParamEntries(const TInterfaceDef *intf,
                                                                       const QString &method) const
{
    Guard guard(m_lock);
    std::vector<const TParamEntry *> found;
    for (const TParamEntry &e : m_params)
        if (e.Interface == intf && e.Method == method)
            found.push_back(&e);
    return found;
}

TInvokableClassRegistry::TMark TInvokableClassRegistry::Mark() const
{
    Guard guard(m_lock);
    return {m_interfaces.size(), m_actions.size(), m_options.size(), m_methods.size(), m_params.size()};
}

void TInvokableClassRegistry::RollBack(const TMark &mark)
{
    Guard guard(m_lock);
    // An entry can only be added after its interface, so entries of the interfaces dropped below
    // lie past the mark too. min keeps a mark beyond the current length from growing the list with
    // blank entries.
    m_params.resize(std::min(mark.Params, m_params.size()));
    m_methods.resize(std::min(mark.Methods, m_methods.size()));
    m_options.resize(std::min(mark.Options, m_options.size()));
    m_actions.resize(std::min(mark.Actions, m_actions.size()));
    while (m_interfaces.size() > mark.Interfaces) {
        // The hashes are cleared before the pops, because the name is read from the description
        // that m_owned is about to destroy.
        const TInterfaceDef *def = m_interfaces.back().Interface;
        m_byName.remove(def->Name);
        m_byDef.remove(def);
        m_interfaces.pop_back();
        m_owned.pop_back(); // interfaces are owned in registration order
    }
}
