#pragma once
// What the SOAP registry knows about a type: flag bits of fields and parameters, the kinds of XML values,
// a reference to a field's or parameter's type, and the non-class remotable types (enumerations, list
// types, text aliases and the built-in XML types).
#include <QString>
#include <QStringList>

class TMessageClass;
struct TTypeDef;

using TXSFlags = quint8;
namespace XSFlag {
constexpr TXSFlags Optional = 1;    // the element may be absent
constexpr TXSFlags Unbounded = 2;   // a list written as repeated elements with no wrapper
constexpr TXSFlags Nillable = 4;    // the element may carry the nil attribute
constexpr TXSFlags Unqualified = 8; // written without namespace qualification
constexpr TXSFlags SchemaRef = 128; // stands for a reference to an embedded schema element
} // namespace XSFlag

// The XML Schema namespace of the built-in types.
inline const QString &XSDNamespace()
{
    static const QString ns = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    return ns;
}

enum class TXSKind : quint8 {
    Text,         // string
    UnsignedByte, // 8 bits
    Short,        // 16 bits
    Int,          // 32 bits
    Long,         // 64 bits
    Boolean,
    Double,
    Decimal,  // a TXSDecimal object
    DateTime, // a TXSDateTime object
    Variant,  // anyType
    Schema,   // an embedded XML schema document, kept as its text
    Enumeration,
    Record // an object of a message class
};

// The type of a field, parameter or result. A list holds items of Kind; Type names the registered list
// type where there is one (StreamBody), or the enumeration.
struct TTypeRef {
    TXSKind Kind = TXSKind::Text;
    bool List = false;
    const TMessageClass *Class = nullptr; // Kind == Record
    const TTypeDef *Type = nullptr;       // Kind == Enumeration, or the named list type

    // Records, dates and decimals are objects that a message owns.
    bool IsObject() const { return Kind == TXSKind::Record || Kind == TXSKind::Decimal || Kind == TXSKind::DateTime; }
    // Integers, booleans, doubles, enumerations, dates and decimals: the values .NET declares non-nillable.
    bool IsValue() const
    {
        return !List && Kind != TXSKind::Text && Kind != TXSKind::Record && Kind != TXSKind::Variant &&
               Kind != TXSKind::Schema;
    }
};

enum class TTypeDefKind : quint8 { Builtin, Enumeration, List, Alias };

// A remotable type that is not a class.
struct TTypeDef {
    TTypeDefKind Kind = TTypeDefKind::Builtin;
    QString Module;  // the contract module that declared it; empty for built-in types
    QString Name;    // internal name
    QString XmlName; // the name on the wire
    QString Namespace;
    QStringList Values; // enumerations: the XML values, the first being the value 0
    TTypeRef Item;      // list types: the item; aliases and built-ins: the value's type
};
