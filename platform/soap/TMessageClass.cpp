/*
 * Keeps a message class's fields and finds them by index or name across its base line. Own fields
 * are added one by one, or announced by count and read from a source when first needed; AddField
 * and SetBase first turn such fields into ordinary ones. Derived classes share a chain of slots
 * with their base where they can, and a class that adds nothing passes lookups on to m_same. A
 * base must have its fields before SetBase names it, since adding them later throws.
 */
#include "platform/soap/TMessageClass.h"

#include "platform/Exceptions.h"

TMessageClass::TMessageClass(QString module, QString ns, QString name, QString xmlName, Role role)
    : m_module(std::move(module)), m_namespace(std::move(ns)), m_name(std::move(name)), m_xmlName(std::move(xmlName)),
      m_role(role)
{
}

void TMessageClass::SetFieldSource(std::shared_ptr<const TFieldSource> source, int key, int count)
{
    if (ownCount() > 0 || m_base || m_hasDerived)
        throw Exception(
            QStringLiteral("Class %1 takes fields from a source only while it has no field and no base").arg(m_name));
    m_source = std::move(source);
    m_sourceKey = key;
    m_sourceCount = m_source ? count : 0;
}

void TMessageClass::read() const
{
    if (!m_source)
        return;
    std::call_once(m_read, [this] {
        m_fields.reserve(size_t(m_sourceCount));
        m_source->Fill(m_sourceKey, m_fields);
        if (int(m_fields.size()) != m_sourceCount)
            throw Exception(
                QStringLiteral("Class %1 has %2 fields, not %3").arg(m_name).arg(m_fields.size()).arg(m_sourceCount));
        // Calls chain(), not ownChain(), which would enter read() again inside call_once. m_isRead
        // is set last, so a thread that sees it true also sees the fields and the index.
        if (m_sourceCount > kScanned)
            chain(); // the index by name, as AddField builds it past that many fields
        m_isRead.store(true, std::memory_order_release);
    });
}

void TMessageClass::dropSource()
{
    // Reading comes first, as read() does nothing once the source is gone; ownCount() then passes
    // from the announced count to the equal size of m_fields.
    read();
    m_source.reset();
}

const std::vector<TFieldDef> &TMessageClass::OwnFields() const
{
    read();
    return m_fields;
}

TMessageClass::Chain &TMessageClass::ownChain() const
{
    read();
    return chain();
}

TMessageClass::Chain &TMessageClass::chain() const
{
    if (!m_chain && m_base) {
        // the first field of a derived class goes on its base line's chain
        m_same->ownChain();
        m_chain = m_same->m_chain;
    }
    // Say a root has 3 fields and one derived class has extended their chain to 5 slots. When a
    // second class derives and adds a field, the root finds 5 slots against its count of 3 and
    // copies the first 3 to a new chain, while the first derived class keeps the old one.
    if (m_chain && m_chain->Slots.size() == size_t(FieldCount()))
        return *m_chain;
    // none yet, or another class extended the shared chain past this class: a chain of this class's part
    auto chain = std::make_shared<Chain>();
    chain->Slots.reserve(size_t(FieldCount()));
    if (m_chain)
        chain->Slots.assign(m_chain->Slots.begin(), m_chain->Slots.begin() + FieldCount());
    else
        for (int i = 0; i < int(m_fields.size()); ++i)
            chain->Slots.push_back({this, i});
    m_chain = std::move(chain);
    if (FieldCount() > kScanned)
        for (int i = 0; i < FieldCount(); ++i)
            m_chain->Index.insert(field(i).Name, i);
    return *m_chain;
}

void TMessageClass::SetBase(const TMessageClass *base)
{
    if (m_hasDerived)
        throw Exception(QStringLiteral("Class %1 cannot take base %2: classes derive from it already")
                            .arg(m_name, base ? base->Name() : QStringLiteral("(none)")));
    if (base == this)
        throw Exception(QStringLiteral("Class %1 cannot derive from itself").arg(m_name));
    dropSource();
    // The own fields are taken out and added again, so that AddField checks their names against
    // the new base and places them after its fields.
    const std::vector<TFieldDef> own = std::move(m_fields);
    m_fields.clear();
    m_chain.reset();
    m_base = base;
    m_same = nullptr;
    m_inherited = 0;
    if (base) {
        base->m_hasDerived = true;
        // If A has 4 fields, B derives from A and adds none, and C derives from B, then C's m_same
        // is A.
        m_same = base->ownCount() == 0 && base->m_base ? base->m_same : base;
        m_inherited = base->FieldCount();
    }
    m_fields.reserve(own.size());
    for (const TFieldDef &f : own)
        AddField(f);
}

void TMessageClass::AddField(TFieldDef field)
{
    if (m_hasDerived)
        throw Exception(
            QStringLiteral("Class %1 takes no field %2: classes derive from it already").arg(m_name, field.Name));
    dropSource();
    if (FieldIndex(field.Name) >= 0)
        throw Exception(QStringLiteral("Class %1 already has a field %2").arg(m_name, field.Name));
    // The 16th field of a root still goes in here; the 17th builds a chain of 16 slots, adds its
    // own and then indexes all 17.
    if (!m_chain && !m_base && m_fields.size() < size_t(kScanned)) {
        m_fields.push_back(std::move(field)); // a few fields of a root class: no chain yet
        return;
    }
    Chain &chain = ownChain();
    // FieldCount() is still the new field's index here, since the field itself is stored below.
    if (!chain.Index.isEmpty())
        chain.Index.insert(field.Name, FieldCount());
    chain.Slots.push_back({this, int(m_fields.size())});
    m_fields.push_back(std::move(field));
    if (chain.Index.isEmpty() && FieldCount() > kScanned)
        for (int i = 0; i < FieldCount(); ++i)
            chain.Index.insert(this->field(i).Name, i);
}

const TFieldDef &TMessageClass::Field(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("Class %1 has no field %2").arg(m_name).arg(index));
    read();
    return field(index);
}

const TFieldDef &TMessageClass::field(int index) const
{
    if (ownCount() == 0 && m_base)
        return m_same->Field(index);
    if (!m_chain)
        return m_fields[size_t(index)];
    const Chain::Slot &slot = m_chain->Slots[size_t(index)];
    return slot.Owner->m_fields[size_t(slot.Own)];
}

int TMessageClass::FieldIndex(const QString &name) const
{
    if (ownCount() == 0 && m_base)
        return m_same->FieldIndex(name);
    // Answering from the source lets a lookup by name leave the fields unread.
    if (m_source && !m_isRead.load(std::memory_order_acquire))
        return m_source->IndexOf(m_sourceKey, name); // a root's own fields are all it has
    read();
    if (!m_chain || m_chain->Index.isEmpty()) {
        for (int i = 0; i < FieldCount(); ++i)
            if (field(i).Name == name)
                return i;
        return -1;
    }
    const auto found = m_chain->Index.constFind(name);
    // names past this class's part belong to a class derived from it
    return found != m_chain->Index.cend() && *found < FieldCount() ? *found : -1;
}

bool TMessageClass::InheritsFrom(const TMessageClass *other) const
{
    for (const TMessageClass *c = this; c; c = c->m_base)
        if (c == other)
            return true;
    return false;
}
