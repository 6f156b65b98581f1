#pragma once
// An object of a message class. Its fields are typed by the class; a field with the optional flag has a
// specified flag, false until something is assigned to it (an empty value included) and never cleared.
// The object owns every object its fields refer to: records, dates, decimals and the items of lists of them.
#include "platform/soap/TMessageClass.h"
#include "platform/soap/TRemotable.h"

#include <QVariant>
#include <memory>
#include <variant>
#include <vector>

class TMessageObject : public TRemotable {
public:
    explicit TMessageObject(const TMessageClass &cls);
    // Destroys, level by level from the most derived class, first the items of each list-of-objects field
    // in declaration order, then the object of each single object field in declaration order.
    ~TMessageObject() override;

    const TMessageClass &MessageClass() const { return m_class; }

    // Plain fields: text, integers (range-checked), booleans, doubles, enumerations (by XML value),
    // variants and schema text.
    void SetValue(const QString &field, const QVariant &value);
    QVariant Value(const QString &field) const;

    // Record, date and decimal fields; an object already held there is destroyed.
    void SetObject(const QString &field, std::unique_ptr<TRemotable> object);
    TRemotable *Object(const QString &field) const;

    // List fields of plain values.
    void SetValues(const QString &field, const QVariantList &values);
    QVariantList Values(const QString &field) const;

    // List fields of objects.
    void AppendObject(const QString &field, std::unique_ptr<TRemotable> object);
    const std::vector<TRemotable *> &Objects(const QString &field) const;

    // Whether the field will be written: always for a field without the optional flag.
    bool IsSpecified(const QString &field) const;

private:
    using Storage = std::variant<QVariant, TRemotable *, std::vector<TRemotable *>, QVariantList>;
    struct Slot {
        Storage value;
        bool specified = false;
    };

    int indexOf(const QString &field) const;
    const TFieldDef &checkedField(const QString &field, int index, bool list, bool object) const;
    QVariant checkedValue(const TFieldDef &def, const QVariant &value) const;
    void checkObject(const TFieldDef &def, const TRemotable *object) const;
    void assigned(int index);

    const TMessageClass &m_class;
    std::vector<Slot> m_slots;
};
