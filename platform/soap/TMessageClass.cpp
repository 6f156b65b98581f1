#include "platform/soap/TMessageClass.h"

#include "platform/Exceptions.h"

TMessageClass::TMessageClass(QString module, QString ns, QString name, QString xmlName, Role role)
    : m_module(std::move(module)), m_namespace(std::move(ns)), m_name(std::move(name)), m_xmlName(std::move(xmlName)),
      m_role(role)
{
}

TMessageClass::Chain &TMessageClass::ownChain() const
{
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
    if (FieldCount() > kScanned)
        for (int i = 0; i < FieldCount(); ++i)
            chain->Index.insert(Field(i).Name, i);
    m_chain = std::move(chain);
    return *m_chain;
}

void TMessageClass::SetBase(const TMessageClass *base)
{
    if (m_hasDerived)
        throw Exception(QStringLiteral("Class %1 cannot take base %2: classes derive from it already")
                            .arg(m_name, base ? base->Name() : QStringLiteral("(none)")));
    if (base == this)
        throw Exception(QStringLiteral("Class %1 cannot derive from itself").arg(m_name));
    const std::vector<TFieldDef> own = std::move(m_fields);
    m_fields.clear();
    m_chain.reset();
    m_base = base;
    m_inherited = 0;
    if (base) {
        base->ownChain();
        base->m_hasDerived = true;
        m_chain = base->m_chain;
        m_inherited = base->FieldCount();
    }
    m_fields.reserve(own.size());
    for (const TFieldDef &f : own)
        AddField(f);
}

void TMessageClass::AddField(TFieldDef field)
{
    if (m_hasDerived)
        throw Exception(QStringLiteral("Class %1 takes no field %2: classes derive from it already").arg(m_name, field.Name));
    if (FieldIndex(field.Name) >= 0)
        throw Exception(QStringLiteral("Class %1 already has a field %2").arg(m_name, field.Name));
    if (!m_chain && !m_base && m_fields.size() < size_t(kScanned)) {
        m_fields.push_back(std::move(field)); // a few fields of a root class: no chain yet
        return;
    }
    Chain &chain = ownChain();
    if (!chain.Index.isEmpty())
        chain.Index.insert(field.Name, FieldCount());
    chain.Slots.push_back({this, int(m_fields.size())});
    m_fields.push_back(std::move(field));
    if (chain.Index.isEmpty() && FieldCount() > kScanned)
        for (int i = 0; i < FieldCount(); ++i)
            chain.Index.insert(Field(i).Name, i);
}

const TFieldDef &TMessageClass::Field(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("Class %1 has no field %2").arg(m_name).arg(index));
    if (!m_chain)
        return m_fields[size_t(index)];
    const Chain::Slot &slot = m_chain->Slots[size_t(index)];
    return slot.Owner->m_fields[size_t(slot.Own)];
}

int TMessageClass::FieldIndex(const QString &name) const
{
    if (!m_chain || m_chain->Index.isEmpty()) {
        for (int i = 0; i < FieldCount(); ++i)
            if (Field(i).Name == name)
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
