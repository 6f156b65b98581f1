#pragma once
// A contract module compiled into tables: what ContractCompiler makes of a description, what the build-time
// generator (platform/soap/gen) writes out as constant data, and what ContractRegistrar registers. Rows hold
// plain numbers only (texts as spans of the module's UTF-16 pool, references as row indexes), so the
// generated tables are read-only data that needs no relocation and no initialisation when the library loads.
#include "platform/soap/XSTypes.h"

namespace Contract {

constexpr qint32 kNone = -1;

struct TText {
    quint32 Offset = 0, Size = 0; // in the module's pool
};

// The type of a field, parameter, result or list item: a record names the module's class, an enumeration
// or a named list type the module's type row.
struct TTypeCell {
    TXSKind Kind = TXSKind::Text;
    bool List = false;
    qint32 Class = kNone;
    qint32 Type = kNone;
};

struct TNamespaceRow {
    TText Text;
    bool Provider = false; // the module's provider namespace, a deployment setting read at registration
};

struct TFieldRow {
    TText Name, ItemName;
    TTypeCell Type;
    TXSFlags Flags = 0;
};

struct TClassRow {
    TText Name, XmlName;
    qint32 Namespace = 0;
    qint32 Base = kNone; // an element class's base is its type class
    bool Element = false;
    qint32 FirstField = 0, FieldCount = 0;
    qint32 Line = 0;
};

// An enumeration, list type or alias.
struct TTypeRow {
    TTypeDefKind Kind = TTypeDefKind::List;
    TText Name, XmlName;
    qint32 Namespace = 0;
    TTypeCell Item;
    qint32 FirstValue = 0, ValueCount = 0; // enumerations: in the value pool
    qint32 Line = 0;
};

struct TParamRow {
    TText Name;
    TTypeCell Type;
    quint8 Mode = 0; // TParamDef::Direction
};

struct TOperationRow {
    TText Name;
    qint32 FirstParam = 0, ParamCount = 0;
    bool HasResult = false;
    TTypeCell Result;
};

// A method or parameter entry. A text marked Provider holds "{ns}" where the provider namespace goes.
struct TEntryRow {
    bool IsMethod = false;
    TText Operation, Name, Info;
    bool Provider = false;
    TXSFlags Flags = 0;
};

struct TInterfaceRow {
    TText Name, Encoding, Action; // Action: "{ns}" stands for the provider namespace when Provider is set
    qint32 Namespace = 0;
    bool Provider = false;
    bool Document = false;
    qint32 FirstOperation = 0, OperationCount = 0;
    qint32 FirstEntry = 0, EntryCount = 0;
    qint32 Line = 0;
};

// The message types in registration order: a class (with, after a type class, its list-item names) or a type.
struct TStepRow {
    enum class What : quint8 { Class, Type, ItemName } Kind = What::Class;
    qint32 Index = 0; // the class or type row; ItemName: the class row
    TText Property, Options;
};

template <class Row> struct TRows {
    const Row *Data = nullptr;
    qint32 Count = 0;
    const Row *begin() const { return Data; }
    const Row *end() const { return Data + Count; }
    const Row &operator[](qint32 i) const { return Data[i]; }
};

struct TModuleTable {
    const char16_t *Pool = nullptr;
    bool StaticPool = false; // compiled into the program: texts may be referred to without a copy
    TText Name, File;
    TText ProviderKey, ProviderDefault; // empty key: the module has no provider namespace
    qint32 ProviderLine = 0;
    TRows<TNamespaceRow> Namespaces;
    TRows<TInterfaceRow> Interfaces;
    TRows<TOperationRow> Operations;
    TRows<TParamRow> Params;
    TRows<TEntryRow> Entries;
    TRows<TClassRow> Classes;
    TRows<TFieldRow> Fields;
    TRows<qint32> BuildOrder; // class rows, every base before the classes derived from it
    TRows<TTypeRow> Types;
    TRows<TText> Values;
    TRows<TStepRow> Steps;
};

// The text of a table's span; a static pool's texts are used in place.
inline QString TextOf(const TModuleTable &table, TText t)
{
    const auto *data = reinterpret_cast<const QChar *>(table.Pool + t.Offset);
    return table.StaticPool ? QString::fromRawData(data, qsizetype(t.Size)) : QString(data, qsizetype(t.Size));
}

} // namespace Contract
