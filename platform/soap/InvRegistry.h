#pragma once
// The invokable-interface half of the SOAP registry: interfaces with their namespace, encoding, default
// SOAP action and invoke options, and the method and parameter entries that name result elements, item
// elements, namespaces and flags. It owns the interface descriptions registered into it.
#include "platform/soap/XSTypes.h"

#include <QHash>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct TParamDef {
    enum class Direction : quint8 { In, InOut, Out };
    QString Name;
    TTypeRef Type;
    Direction Mode = Direction::In;
};

struct TOperationDef {
    QString Name;
    std::vector<TParamDef> Params;
    std::optional<TTypeRef> Result; // none for a procedure
};

// An interface type: what the contract module declares, derived from the invokable base interface.
struct TInterfaceDef {
    QString Module;
    QString Name;
    std::vector<TOperationDef> Operations; // in declaration order
};

using TInvokeOptions = quint8;
namespace InvokeOption {
constexpr TInvokeOptions Document = 1; // document style; without an entry the registry's default is RPC
}

struct TInterfaceEntry {
    const TInterfaceDef *Interface;
    QString Namespace, WSDLEncoding, Documentation, ExternalName;
};
struct TDefaultActionEntry {
    const TInterfaceDef *Interface;
    QString Action; // "%operationName%" stands for the operation's name
};
struct TInvokeOptionsEntry {
    const TInterfaceDef *Interface;
    TInvokeOptions Options;
};
struct TMethodEntry {
    const TInterfaceDef *Interface;
    QString Name, ExternalName, Info;
    TXSFlags ResultFlags;
};
struct TParamEntry {
    const TInterfaceDef *Interface;
    QString Method, Name, ExternalName, Info;
    TXSFlags Flags;
};

class TInvokableClassRegistry {
public:
    const TInterfaceDef *RegisterInterface(std::unique_ptr<TInterfaceDef> intf, const QString &ns,
                                           const QString &wsdlEncoding, const QString &documentation = QString(),
                                           const QString &externalName = QString());
    void RegisterDefaultSOAPAction(const TInterfaceDef *intf, const QString &action);
    void RegisterInvokeOptions(const TInterfaceDef *intf, TInvokeOptions options);
    void RegisterMethodInfo(const TInterfaceDef *intf, const QString &name, const QString &externalName,
                            const QString &info, TXSFlags resultFlags);
    void RegisterParamInfo(const TInterfaceDef *intf, const QString &method, const QString &name,
                           const QString &externalName, const QString &info, TXSFlags flags);

    const TInterfaceEntry *Interface(const QString &name) const;
    std::vector<const TInterfaceEntry *> InterfacesInNamespace(const QString &ns) const;
    std::optional<QString> DefaultSOAPAction(const TInterfaceDef *intf) const;
    std::optional<TInvokeOptions> InvokeOptions(const TInterfaceDef *intf) const;
    std::vector<const TMethodEntry *> MethodEntries(const TInterfaceDef *intf) const;
    std::vector<const TParamEntry *> ParamEntries(const TInterfaceDef *intf, const QString &method) const;

    // What is registered at a moment, so that a failed load can take back everything it registered since.
    struct TMark {
        size_t Interfaces = 0, Actions = 0, Options = 0, Methods = 0, Params = 0;
    };
    TMark Mark() const;
    void RollBack(const TMark &mark);

    // Every entry, in registration order (read while nothing registers).
    const std::deque<TInterfaceEntry> &Interfaces() const { return m_interfaces; }
    const std::deque<TDefaultActionEntry> &DefaultActions() const { return m_actions; }
    const std::deque<TInvokeOptionsEntry> &InvokeOptionEntries() const { return m_options; }
    const std::deque<TMethodEntry> &Methods() const { return m_methods; }
    const std::deque<TParamEntry> &Params() const { return m_params; }

private:
    void checkRegistered(const TInterfaceDef *intf) const;

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<TInterfaceDef>> m_owned;
    std::deque<TInterfaceEntry> m_interfaces;
    std::deque<TDefaultActionEntry> m_actions;
    std::deque<TInvokeOptionsEntry> m_options;
    std::deque<TMethodEntry> m_methods;
    std::deque<TParamEntry> m_params;
    QHash<QString, const TInterfaceEntry *> m_byName;
    QHash<const TInterfaceDef *, const TInterfaceEntry *> m_byDef;
};

// The process-wide half; created, with nothing in it, when missing (see SoapRuntime.h).
TInvokableClassRegistry &InvRegistry();
