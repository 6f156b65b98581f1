#include "platform/soap/TMessageClass.h"

#include "platform/Exceptions.h"

TMessageClass::TMessageClass(QString module, QString ns, QString name, QString xmlName, Role role)
    : m_module(std::move(module)), m_namespace(std::move(ns)), m_name(std::move(name)), m_xmlName(std::move(xmlName)),
      m_role(role)
{
}

void TMessageClass::SetBase(const TMessageClass *base)
{
    if (base && base->InheritsFrom(this))
        throw Exception(QStringLiteral("Class %1 cannot derive from %2, which derives from it").arg(m_name, base->Name()));
    m_base = base;
}

void TMessageClass::AddField(TFieldDef field)
{
    if (FieldIndex(field.Name) >= 0)
        throw Exception(QStringLiteral("Class %1 already has a field %2").arg(m_name, field.Name));
    m_fields.push_back(std::move(field));
}

const TFieldDef &TMessageClass::Field(int index) const
{
    const int inherited = InheritedFieldCount();
    if (index < inherited)
        return m_base->Field(index);
    return m_fields.at(size_t(index - inherited));
}

int TMessageClass::FieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].Name == name)
            return InheritedFieldCount() + int(i);
    return m_base ? m_base->FieldIndex(name) : -1;
}

bool TMessageClass::InheritsFrom(const TMessageClass *other) const
{
    for (const TMessageClass *c = this; c; c = c->m_base)
        if (c == other)
            return true;
    return false;
}
