#pragma once
// The contract description notation (services/README.md): one text file per contract module, plus shared
// files that modules use. Parsing only splits the text into declarations; ContractCompiler resolves names
// and namespaces into tables, ContractResolver builds their objects and ContractRegistrar registers them.
#include "platform/soap/InvRegistry.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace Contract {

struct TFieldDecl {
    QString Name, Type; // Type as written: "Pessoa", "list:Motorista[Dominio.ObjetosDeValor]", "int?", "=Retorno"
    QStringList Flags;  // explicit flag words; empty means the module's convention decides
    QString Items;      // explicit item element name of a list field
    int Line = 0;
};

struct TRecordDecl {
    QString Ns, Name, Base;
    std::vector<TFieldDecl> Fields;
    int Line = 0;
};

struct TEnumDecl {
    QString Ns, Name;
    QStringList Values;
    int Line = 0;
};

// A line that registers something, in file order: a class, a list type or an alias.
struct TTypeLine {
    enum class Kind : quint8 { Class, List, Alias } What = Kind::Class;
    QString Ns;
    QString XmlName; // class: its XML type; list: the XML name (the name unless xml= says otherwise)
    QString Name;    // class: the type class; list and alias: the internal name
    QString Element; // class: the element class, empty when there is none
    QString Item;    // list: the item type; alias: the aliased type
    int Line = 0;
};

struct TParamDecl {
    QString Name, Type;
    TParamDef::Direction Mode = TParamDef::Direction::In;
};

struct TOperationDecl {
    QString Name;
    std::vector<TParamDecl> Params;
    QString Result; // empty for none
    int Line = 0;
};

// A method or parameter entry written out, for interfaces whose entries follow no scheme.
struct TEntryDecl {
    bool IsMethod = false;
    QString Operation, Name, Ns, Items; // method: Name is the result element
    QStringList Flags;
    int Line = 0;
};

struct TInterfaceDecl {
    enum class Entries : quint8 { Net, None, Explicit };
    QString Name, Ns, Encoding, Action;
    bool Document = false;
    Entries EntryScheme = Entries::None;
    std::vector<TOperationDecl> Operations;
    std::vector<TEntryDecl> ExplicitEntries;
    int Line = 0;
};

struct TContractFile {
    QString FileName;
    QString Name;
    bool IsModule = false;
    bool NetConvention = false; // .NET data-contract defaults for fields, lists and operation entries
    QStringList Uses;
    QString ProviderKey, ProviderDefault;
    int ProviderLine = 0;
    std::vector<TInterfaceDecl> Interfaces;
    std::vector<TRecordDecl> Records;
    std::vector<TEnumDecl> Enums;
    std::vector<TTypeLine> Types;
};

// Raises Exception naming the file and line of the first malformed declaration.
TContractFile ParseContract(const QString &fileName, const QByteArray &text);

// Whether a namespace text is an absolute URI: a scheme, a colon and the rest, with no blank.
bool IsNamespaceUri(const QString &text);

} // namespace Contract
