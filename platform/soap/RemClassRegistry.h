#pragma once
// The remotable-type half of the SOAP registry: message classes, the other remotable types (enumerations,
// list types, aliases) and the item-element names of list fields. It is created with the built-in XML types
// and owns every class and type registered into it. One XML name may be registered several times in one
// namespace (each contract module has its own classes); every registration stands, and a lookup returns the
// first, or the first of the module asked for. Registering appends entries and hashes no text: the lookups by
// text are indexes caught up with the entries by the first lookup that needs them.
#include "platform/soap/TMessageClass.h"

#include <QHash>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

enum class TObjMultiOptions : quint8 { Default, MultiRef, NoMultiRef };

struct TRemClassEntry {
    const TMessageClass *Class;
    QString Namespace, Name, ExternalName;
    bool Scalar;
    TObjMultiOptions MultiRef;
    const QString &XmlName() const { return ExternalName.isEmpty() ? Name : ExternalName; }
};

struct TRemTypeEntry {
    const TTypeDef *Type;
    QString Namespace, Name, ExternalName;
    const QString &XmlName() const { return ExternalName.isEmpty() ? Name : ExternalName; }
};

// One class of a registration of several at once (RegisterXSClasses).
struct TXSClassRegistration {
    std::unique_ptr<TMessageClass> Class;
    QString Namespace, Name, ExternalName;
    bool Scalar = false;
    TObjMultiOptions MultiRef = TObjMultiOptions::Default;
};

struct TExtPropEntry {
    const TMessageClass *Class;
    QString Property, Options;
};

class TRemotableClassRegistry {
public:
    TRemotableClassRegistry();

    const TMessageClass *RegisterXSClass(std::unique_ptr<TMessageClass> cls, const QString &ns, const QString &name,
                                         const QString &externalName = QString(), bool scalar = false,
                                         TObjMultiOptions multiRef = TObjMultiOptions::Default);
    // Registers the classes in their order, or none of them. Checked as RegisterXSClass checks each one; their
    // names are set against one another by sorting, and against the registry only where their module has
    // classes in it already, so that a contract module's classes register without hashing a text.
    void RegisterXSClasses(std::vector<TXSClassRegistration> classes);
    const TTypeDef *RegisterXSInfo(std::unique_ptr<TTypeDef> type, const QString &ns, const QString &name,
                                   const QString &externalName = QString());
    void RegisterExternalPropName(const TMessageClass *cls, const QString &property, const QString &options);

    // By namespace and XML name; with a module, only that module's registrations count.
    const TMessageClass *FindClass(const QString &ns, const QString &xmlName, const QString &module = QString()) const;
    std::vector<const TRemClassEntry *> ClassEntries(const QString &ns, const QString &xmlName) const;
    const TRemClassEntry *ClassEntry(const TMessageClass *cls) const;
    // By the internal name a module gave its class.
    const TMessageClass *ClassByName(const QString &module, const QString &name) const;
    bool HasClassesOf(const QString &module) const;
    // Types, built-in ones included.
    const TTypeDef *FindType(const QString &ns, const QString &xmlName, const QString &module = QString()) const;
    const TRemTypeEntry *TypeEntry(const TTypeDef *type) const;
    // The options registered for a class's property (its item element name), empty when none.
    QString ExternalPropOptions(const TMessageClass *cls, const QString &property) const;

    // What is registered at a moment, so that a failed load can take back everything it registered since.
    struct TMark {
        size_t Classes = 0, Types = 0, Props = 0;
    };
    TMark Mark() const;
    void RollBack(const TMark &mark);

    // Registrations in order (read while nothing registers); built-in types are not among them.
    const std::deque<TRemClassEntry> &Classes() const { return m_classes; }
    const std::deque<TRemTypeEntry> &Types() const { return m_types; }
    const std::deque<TExtPropEntry> &ExternalProps() const { return m_props; }
    const std::deque<TRemTypeEntry> &BuiltinTypes() const { return m_builtins; }

private:
    // Namespace (or module) and name; a pair of the entries' own texts, so a registration copies no text.
    using Key = std::pair<QString, QString>;
    static Key key(const QString &ns, const QString &name) { return {ns, name}; }
    void registerBuiltin(const char *xmlName, TXSKind kind);
    void catchUp() const; // indexes the entries registered since the last lookup

    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<TMessageClass>> m_ownedClasses;
    std::vector<std::unique_ptr<TTypeDef>> m_ownedTypes;
    std::deque<TRemClassEntry> m_classes;
    std::deque<TRemTypeEntry> m_types;
    std::deque<TRemTypeEntry> m_builtins;
    std::deque<TExtPropEntry> m_props;
    QHash<const TMessageClass *, const TRemClassEntry *> m_classEntry;
    QHash<const TTypeDef *, const TRemTypeEntry *> m_typeEntry;
    QHash<QString, size_t> m_moduleClasses; // how many classes each module has registered
    // Indexes of the first m_indexedClasses and m_indexedTypes entries (the built-in types always).
    mutable QHash<Key, std::vector<const TRemClassEntry *>> m_classesByXml;
    mutable QHash<Key, std::vector<const TRemTypeEntry *>> m_typesByXml;
    mutable QHash<Key, const TMessageClass *> m_classByName; // module and internal name
    mutable size_t m_indexedClasses = 0, m_indexedTypes = 0;
};

// The process-wide half; created with the built-in types when missing (see SoapRuntime.h).
TRemotableClassRegistry &RemClassRegistry();
