#pragma once
// A message class as registered data: the class of one complex type of a contract, derived from the
// remotable base or from another message class, with its fields in declaration order.
#include "platform/soap/XSTypes.h"

#include <QHash>
#include <memory>
#include <vector>

struct TFieldDef {
    QString Name; // the XML name, which is also the property name
    TTypeRef Type;
    TXSFlags Flags = 0;
    QString ItemName; // list fields: the item element's name where the contract registers one

    bool IsOptional() const { return Flags & XSFlag::Optional; }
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

    const std::vector<TFieldDef> &OwnFields() const { return m_fields; }
    // All fields, the base's first: the order in which they are written. Constant time, whatever the depth.
    int FieldCount() const { return m_inherited + int(m_fields.size()); }
    int InheritedFieldCount() const { return m_inherited; }
    const TFieldDef &Field(int index) const;
    int FieldIndex(const QString &name) const; // -1 when there is none
    bool InheritsFrom(const TMessageClass *other) const; // true for the class itself

private:
    // The fields of a chain of classes, root first, with an index by name. A derived class appends its
    // fields to its base's chain in place when no other class did so before; otherwise it copies the
    // base's part. A chain of any depth is so built and searched in time linear in its fields. A class
    // that neither derives nor is derived from needs none; a few fields are searched without an index.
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

    QString m_module, m_namespace, m_name, m_xmlName;
    Role m_role;
    const TMessageClass *m_base = nullptr;
    mutable bool m_hasDerived = false; // set by SetBase of a derived class
    int m_inherited = 0;
    std::vector<TFieldDef> m_fields;
    mutable std::shared_ptr<Chain> m_chain; // its first FieldCount() slots are this class's
};
