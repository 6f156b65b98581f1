#pragma once
// A message class as registered data: the class of one complex type of a contract, derived from the
// remotable base or from another message class, with its fields in declaration order.
#include "platform/soap/XSTypes.h"

#include <QHash>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct TFieldDef {
    QString Name; // the XML name, which is also the property name
    TTypeRef Type;
    TXSFlags Flags = 0;
    QString ItemName; // list fields: the item element's name where the contract registers one

    bool IsOptional() const { return Flags & XSFlag::Optional; }
};

// Where a class's own fields are read from when they are not added one by one (a compiled contract's
// rows): on first use, so that registering the class builds none of them.
class TFieldSource {
public:
    virtual ~TFieldSource() = default;
    // Appends the fields kept under key, in order; the source holds their names distinct.
    virtual void Fill(int key, std::vector<TFieldDef> &fields) const = 0;
    // The index of the field named so among them, -1 when none; asked before the fields are read.
    virtual int IndexOf(int key, QStringView name) const = 0;
};

class TMessageClass {
public:
    // A type class carries the fields of its XML type; an element class derives from the type class of the
    // same XML name and adds nothing.
    enum class Role : quint8 { Type, Element };

    TMessageClass(QString module, QString ns, QString name, QString xmlName, Role role = Role::Type);

    const QString &Module() const { return m_module; }
    const QString &Namespace() const { return m_namespace; }
    const QString &Name() const { return m_name; }
    const QString &XmlName() const { return m_xmlName; }
    Role ClassRole() const { return m_role; }
    const TMessageClass *Base() const { return m_base; }

    // A class's fields are complete once another class derives from it: it then takes no field and no
    // other base (which also rules out a class deriving from itself).
    void SetBase(const TMessageClass *base);
    void AddField(TFieldDef field);
    void ReserveFields(int count) { m_fields.reserve(size_t(count)); }
    // Gives a class with no field and no base its count own fields, read from source when first used.
    void SetFieldSource(std::shared_ptr<const TFieldSource> source, int key, int count);

    const std::vector<TFieldDef> &OwnFields() const;
    // All fields, the base's first: the order in which they are written. Constant time, whatever the depth.
    int FieldCount() const { return m_inherited + ownCount(); }
    int InheritedFieldCount() const { return m_inherited; }
    const TFieldDef &Field(int index) const;
    int FieldIndex(const QString &name) const;           // -1 when there is none
    bool InheritsFrom(const TMessageClass *other) const; // true for the class itself

private:
    // The fields of a chain of classes, root first, with an index by name. A derived class appends its
    // fields to its base's chain in place when no other class did so before; otherwise it copies the
    // base's part. A chain of any depth is so built and searched in time linear in its fields. A class
    // that neither derives nor is derived from needs none; a few fields are searched without an index. A
    // class that adds no field to its base (an element class) needs none either: its fields are those of
    // m_same, and a base with only few fields of its own then needs none for it.
    struct Chain {
        struct Slot {
            const TMessageClass *Owner;
            int Own; // index in the owner's own fields
        };
        std::vector<Slot> Slots;
        QHash<QString, int> Index; // built once the chain holds more than kScanned fields
    };
    static constexpr int kScanned = 16;
    Chain &ownChain() const;
    Chain &chain() const;                    // ownChain() of a class whose fields are read
    const TFieldDef &field(int index) const; // of a class whose fields are read
    int ownCount() const { return m_source ? m_sourceCount : int(m_fields.size()); }
    void read() const; // the source's fields, once
    void dropSource(); // before a change: the fields are read, and the class's own from now on

    QString m_module, m_namespace, m_name, m_xmlName;
    Role m_role;
    const TMessageClass *m_base = nullptr;
    const TMessageClass *m_same = nullptr; // the nearest class up the base line that has fields of its own, or its root
    mutable bool m_hasDerived = false;     // set by SetBase of a derived class
    int m_inherited = 0;
    mutable std::vector<TFieldDef> m_fields; // filled by read() while m_source is set
    mutable std::shared_ptr<Chain> m_chain;  // its first FieldCount() slots are this class's
    std::shared_ptr<const TFieldSource> m_source;
    int m_sourceKey = 0, m_sourceCount = 0;
    mutable std::once_flag m_read; // lookups may run in several threads: the first reads the fields
    mutable std::atomic<bool> m_isRead = false;
};
