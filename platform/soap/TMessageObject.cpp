/*
 * Stores the field values of one message object in slots numbered like the fields of its class,
 * inherited ones first. The constructor gives each slot the kind of storage its field type calls
 * for. Each accessor then finds the index by name, has checkedField confirm that the field is of
 * the kind it serves, and only then opens the slot; setters also check the value or object before
 * storing it and marking the field as assigned. The class is held by reference, so it must outlive
 * the object and keep its fields unchanged.
 */
#include "platform/soap/TMessageObject.h"

#include "platform/Exceptions.h"

#include <limits>

namespace {

void destroy(TRemotable *&slot)
{
    // The slot is emptied before the delete, so code run by the object's destructor finds null
    // there and not a pointer to an object being destroyed.
    TRemotable *object = slot;
    slot = nullptr;
    delete object;
}

QString kindName(const TTypeRef &type)
{
    // Indexed by the numeric value of the kind, so the order here must follow that of TXSKind.
    static const char *const names[] = {"text",    "unsignedByte", "short",   "int",      "long",
                                        "boolean", "double",       "decimal", "dateTime", "anyType",
                                        "schema",  "enumeration",  "record"};
    return QString::fromLatin1(names[int(type.Kind)]) + (type.List ? QStringLiteral(" list") : QString());
}

} // namespace

TMessageObject::TMessageObject(const TMessageClass &cls) : m_class(cls), m_slots(size_t(cls.FieldCount()))
{
    for (int i = 0; i < cls.FieldCount(); ++i) {
        const TTypeRef &type = cls.Field(i).Type;
        Storage &value = m_slots[size_t(i)].value;
        // The alternative chosen here is the one the accessors later ask std::get for. A plain
        // single field matches no branch and keeps the variant's first alternative, an empty
        // QVariant.
        if (type.List && type.IsObject())
            value = std::vector<TRemotable *>();
        else if (type.List)
            value = QVariantList();
        else if (type.IsObject())
            value = static_cast<TRemotable *>(nullptr);
    }
}

TMessageObject::~TMessageObject()
{
    for (const TMessageClass *level = &m_class; level; level = level->Base()) {
        // With 3 fields in the base and 2 in the derived class, the first pass covers slots 3 and
        // 4 and the second slots 0 to 2. A level without own fields has a count of 0 and is passed
        // over.
        const int first = level->InheritedFieldCount();
        const int count = int(level->OwnFields().size());
        for (int i = first; i < first + count; ++i)
            if (auto *list = std::get_if<std::vector<TRemotable *>>(&m_slots[size_t(i)].value)) {
                // Taken by reference, so that destroy() clears the entry in the list itself before
                // deleting the item.
                for (TRemotable *&item : *list)
                    destroy(item);
                list->clear();
            }
        for (int i = first; i < first + count; ++i)
            if (auto *object = std::get_if<TRemotable *>(&m_slots[size_t(i)].value))
                destroy(*object);
    }
}

int TMessageObject::indexOf(const QString &field) const
{
    const int index = m_class.FieldIndex(field);
    if (index < 0)
        throw Exception(QStringLiteral("Class %1 has no field %2").arg(m_class.Name(), field));
    return index;
}

const TFieldDef &TMessageObject::checkedField(const QString &field, int index, bool list, bool object) const
{
    const TFieldDef &def = m_class.Field(index);
    // The two flags together pick the same alternative as the constructor did, so a std::get after
    // this check finds the type it names.
    if (def.Type.List != list || def.Type.IsObject() != object)
        throw Exception(QStringLiteral("Field %1 of %2 holds %3").arg(field, m_class.Name(), kindName(def.Type)));
    return def;
}

QVariant TMessageObject::checkedValue(const TFieldDef &def, const QVariant &value) const
{
    const auto wrong = [&] {
        return Exception(QStringLiteral("Field %1 of %2 cannot hold %3 (%4 expected)")
                             .arg(def.Name, m_class.Name(), value.toString(), kindName(def.Type)));
    };
    const int type = value.typeId();
    const auto integer = [&](qint64 low, qint64 high) {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        // The stored type is tested as well, because toLongLong would also convert text such as
        // "12" or a boolean. An accepted number is kept as a qint64 whatever the field's width:
        // for unsignedByte, 255 is stored and 300 throws.
        const bool isInteger = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
                               type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::UShort ||
                               type == QMetaType::UChar || type == QMetaType::SChar;
        if (!isInteger || !ok || n < low || n > high)
            throw wrong();
        return QVariant(n);
    };
    switch (def.Type.Kind) {
    case TXSKind::Text:
    case TXSKind::Schema:
        if (type != QMetaType::QString)
            throw wrong();
        return value;
    case TXSKind::UnsignedByte:
        return integer(0, 255);
    case TXSKind::Short:
        return integer(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case TXSKind::Int:
        return integer(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case TXSKind::Long:
        return integer(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case TXSKind::Boolean:
        if (type != QMetaType::Bool)
            throw wrong();
        return value;
    case TXSKind::Double:
        // Signed whole numbers are taken too and stored as doubles, so 3 becomes 3.0.
        if (type != QMetaType::Double && type != QMetaType::Float && type != QMetaType::Int &&
            type != QMetaType::LongLong)
            throw wrong();
        return QVariant(value.toDouble());
    case TXSKind::Enumeration:
        // An enumeration field without a type definition has no values to compare with and so
        // refuses every text.
        if (type != QMetaType::QString || !def.Type.Type || !def.Type.Type->Values.contains(value.toString()))
            throw wrong();
        return value;
    case TXSKind::Variant:
        return value;
    // These kinds are held as objects and set through SetObject or AppendObject, so a plain value
    // for them ends in the exception below.
    case TXSKind::Decimal:
    case TXSKind::DateTime:
    case TXSKind::Record:
        break;
    }
    throw wrong();
}

void TMessageObject::checkObject(const TFieldDef &def, const TRemotable *object) const
{
    bool fits = false;
    switch (def.Type.Kind) {
    case TXSKind::Decimal:
        fits = dynamic_cast<const TXSDecimal *>(object);
        break;
    case TXSKind::DateTime:
        fits = dynamic_cast<const TXSDateTime *>(object);
        break;
    default:
        // An object of a derived class fits a field of its base class, but not the other way
        // round. A field with no class set accepts no object, as InheritsFrom is false for null.
        if (auto *message = dynamic_cast<const TMessageObject *>(object))
            fits = message->MessageClass().InheritsFrom(def.Type.Class);
        break;
    }
    if (!fits)
        throw Exception(
            QStringLiteral("Field %1 of %2 cannot hold that object (%3 expected)")
                .arg(def.Name, m_class.Name(), def.Type.Class ? def.Type.Class->Name() : kindName(def.Type)));
}

void TMessageObject::assigned(int index) { m_slots[size_t(index)].specified = true; }

void TMessageObject::SetValue(const QString &field, const QVariant &value)
{
    const int index = indexOf(field);
    const TFieldDef &def = checkedField(field, index, false, false);
    // The check throws before the assignment, so a refused value leaves both the old value and the
    // specified flag as they were.
    m_slots[size_t(index)].value = checkedValue(def, value);
    assigned(index);
}

QVariant TMessageObject::Value(const QString &field) const
{
    const int index = indexOf(field);
    checkedField(field, index, false, false);
    return std::get<QVariant>(m_slots[size_t(index)].value);
}

void TMessageObject::SetObject(const QString &field, std::unique_ptr<TRemotable> object)
{
    const int index = indexOf(field);
    const TFieldDef &def = checkedField(field, index, false, true);
    // Null skips the type check: it empties the field, which still counts as assigned afterwards.
    if (object)
        checkObject(def, object.get());
    TRemotable *&slot = std::get<TRemotable *>(m_slots[size_t(index)].value);
    if (slot != object.get()) {
        destroy(slot);
        slot = object.release();
    }
    assigned(index);
}

TRemotable *TMessageObject::Object(const QString &field) const
{
    const int index = indexOf(field);
    checkedField(field, index, false, true);
    // The object stays owned by this one; the result is null until one has been set.
    return std::get<TRemotable *>(m_slots[size_t(index)].value);
}

void TMessageObject::SetValues(const QString &field, const QVariantList &values)
{
    const int index = indexOf(field);
    const TFieldDef &def = checkedField(field, index, true, false);
    // Items are checked into a separate list, so one bad item leaves the field's old values in
    // place. An empty list is accepted and marks the field as assigned.
    QVariantList checked;
    checked.reserve(values.size());
    for (const QVariant &v : values)
        checked.append(checkedValue(def, v));
    m_slots[size_t(index)].value = checked;
    assigned(index);
}

QVariantList TMessageObject::Values(const QString &field) const
{
    const int index = indexOf(field);
    checkedField(field, index, true, false);
    return std::get<QVariantList>(m_slots[size_t(index)].value);
}

void TMessageObject::AppendObject(const QString &field, std::unique_ptr<TRemotable> object)
{
    const int index = indexOf(field);
    const TFieldDef &def = checkedField(field, index, true, true);
    if (!object)
        throw Exception(QStringLiteral("Field %1 of %2 takes no empty item").arg(field, m_class.Name()));
    checkObject(def, object.get());
    // The pointer is released only after push_back has succeeded; if the list cannot grow, the
    // unique_ptr still owns the object and frees it.
    std::get<std::vector<TRemotable *>>(m_slots[size_t(index)].value).push_back(object.get());
    object.release();
    assigned(index);
}

const std::vector<TRemotable *> &TMessageObject::Objects(const QString &field) const
{
    const int index = indexOf(field);
    checkedField(field, index, true, true);
    // This is the stored list itself, not a copy: a later AppendObject to the field shows in it
    // and may invalidate iterators into it.
    return std::get<std::vector<TRemotable *>>(m_slots[size_t(index)].value);
}

bool TMessageObject::IsSpecified(const QString &field) const
{
    const int index = indexOf(field);
    // A field without the optional flag reports true even while its slot still holds the empty
    // value, null or empty list it was built with.
    return !m_class.Field(index).IsOptional() || m_slots[size_t(index)].specified;
}
