/*
 * Compiles a contract module's description into flat tables of rows for classes, types, fields,
 * interfaces and registration steps. The library reads and caches the description files; the
 * compiler first gathers the records and enumerations of the module and of the files it uses, then
 * runs its passes over them in a fixed order. Rows name one another by index and name text by
 * offset and size in one shared pool. Type words are resolved against the gathered names, which
 * can add enumeration and list rows along the way. A description that cannot be compiled ends in
 * an exception, usually with file and line.
 */
#include "platform/soap/ContractCompiler.h"

#include "platform/Exceptions.h"
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/TMessageClass.h"

#include <QFile>
#include <QSet>

namespace Contract {

TContractLibrary::TContractLibrary(QString folder) : m_folder(std::move(folder)) {}

const TContractFile &TContractLibrary::File(const QString &name)
{
    // Descriptions are cached by name and held through shared pointers, so a returned reference
    // stays good when the table grows. The compiler keeps pointers into these files, so the
    // library has to outlive it.
    if (auto found = m_files.value(name))
        return *found;
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".soap"));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Contract description %1 cannot be read").arg(file.fileName()));
    auto parsed = std::make_shared<const TContractFile>(ParseContract(file.fileName(), file.readAll()));
    // The name inside the file has to match the one asked for, since that name is the cache key. A
    // file that fails here or earlier is not cached and is read again on the next call.
    if (parsed->Name != name)
        throw Exception(QStringLiteral("%1 describes %2").arg(file.fileName(), parsed->Name));
    m_files.insert(name, parsed);
    return *parsed;
}

// Gives views into this module's vectors and pool without copying them. The module has to outlive
// the table and stay unchanged, as an append could move the storage the pointers lead to.
TModuleTable TCompiledModule::Table() const
{
    const auto rows = [](const auto &v) {
        return TRows<typename std::decay_t<decltype(v)>::value_type>{v.data(), qint32(v.size())};
    };
    TModuleTable t;
    t.Pool = Pool.data();
    t.Name = Name;
    t.File = File;
    t.ProviderKey = ProviderKey;
    t.ProviderDefault = ProviderDefault;
    t.ProviderLine = ProviderLine;
    t.Namespaces = rows(Namespaces);
    t.Interfaces = rows(Interfaces);
    t.Operations = rows(Operations);
    t.Params = rows(Params);
    t.Entries = rows(Entries);
    t.Classes = rows(Classes);
    t.Fields = rows(Fields);
    t.BuildOrder = rows(BuildOrder);
    t.Types = rows(Types);
    t.Values = rows(Values);
    t.Steps = rows(Steps);
    return t;
}

namespace {

struct Builtin {
    const char *Name;
    TXSKind Kind;
};
// resolveWord looks here before it looks at declared names. A record called "string" can therefore
// be reached only with its namespace in brackets or through its internal name.
constexpr Builtin kBuiltins[] = {
    {"string", TXSKind::Text},
    {"int", TXSKind::Int},
    {"long", TXSKind::Long},
    {"short", TXSKind::Short},
    {"unsignedByte", TXSKind::UnsignedByte},
    {"boolean", TXSKind::Boolean},
    {"decimal", TXSKind::Decimal},
    {"double", TXSKind::Double},
    {"dateTime", TXSKind::DateTime},
    {"anyType", TXSKind::Variant},
    {"schema", TXSKind::Schema},
};

// Stands for the provider namespace in entry texts and actions until registration reads the setting.
const QString kProviderMark = QStringLiteral("{ns}");

// Namespace urn:a with item string gives [Namespace="urn:a", ArrayItemName="string"]. An empty
// part is left out, and with both empty the text is empty rather than a pair of brackets.
QString entryInfo(const QString &ns, const QString &items)
{
    QStringList parts;
    if (!ns.isEmpty())
        parts << QStringLiteral("Namespace=\"%1\"").arg(ns);
    if (!items.isEmpty())
        parts << QStringLiteral("ArrayItemName=\"%1\"").arg(items);
    return parts.isEmpty() ? QString() : QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A type as a field, parameter or result uses it; Ns and Xml are those of the item for a list.
struct Resolved {
    TTypeCell Cell;
    qint32 Ns = kNone;
    QString Xml;
    bool Nullable = false;
    bool Stream = false;
};

[[noreturn]] void fail(const QString &file, int line, const QString &why)
{
    throw Exception(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why));
}

class ModuleCompiler {
public:
    ModuleCompiler(TContractLibrary &library, const TContractFile &file) : m_file(file)
    {
        if (!file.IsModule)
            fail(file.FileName, 0, QStringLiteral("%1 is not a contract module").arg(file.Name));
        m_out.Name = text(file.Name);
        m_out.File = text(file.FileName);
        if (!file.ProviderKey.isEmpty()) {
            m_out.ProviderKey = text(file.ProviderKey);
            m_out.ProviderDefault = text(file.ProviderDefault);
            m_out.ProviderLine = file.ProviderLine;
        }
        // The module's own descriptions come first, then those of the files it names. The uses of
        // a used file are not followed, so a module has to name each file whose types it needs.
        addScope(file);
        for (const QString &used : file.Uses)
            addScope(library.File(used));
    }

    TCompiledModule Run()
    {
        // The order of the passes matters. Type words need the class rows, and internal names need
        // the listed types as well. The field check walks the build order that resolveBases makes,
        // and buildSteps reads the item names that resolveFields stores. The result is moved out
        // at the end, so a compiler runs once.
        createClasses();
        createListedTypes();
        resolveBases();
        resolveFields();
        checkFieldNames();
        buildInterfaces();
        buildSteps();
        return std::move(m_out);
    }

private:
    struct ScopeRecord {
        // Both pointers lead into a file the library holds. The file is kept beside the
        // declaration because a record can come from a used file, and errors have to name that one
        // rather than the module's.
        const TRecordDecl *Decl = nullptr;
        const TContractFile *File = nullptr;
        qint32 Ns = kNone;
    };
    struct ScopeEnum {
        const TEnumDecl *Decl = nullptr;
        const TContractFile *File = nullptr;
        qint32 Ns = kNone;
    };

    [[noreturn]] void fail(int line, const QString &why) const { Contract::fail(m_file.FileName, line, why); }

    TText text(const QString &s)
    {
        // Equal strings share one stretch of the pool. On an empty pool "Ping" gives offset 0 and
        // size 4, "Id" then gives 4 and 2, and a second "Ping" gives 0 and 4 again. Sizes count
        // UTF-16 units and no terminator is stored, so a text can be read only with its size.
        if (auto found = m_texts.constFind(s); found != m_texts.cend())
            return *found;
        const TText t{quint32(m_out.Pool.size()), quint32(s.size())};
        m_out.Pool.append(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
        m_texts.insert(s, t);
        return t;
    }

    // The separator keeps number and name apart: without it, row 1 with name 2A and row 12 with
    // name A would both give 12A.
    static QString key(qint32 ns, const QString &name) { return QString::number(ns) + QChar(0x1f) + name; }

    qint32 namespaceRow(const QString &textOfNs, bool provider)
    {
        // The provider's namespace is filed under the empty key, which is free because resolveNs
        // refuses an empty token. Equal texts share a row, so lookup keys can compare row numbers
        // instead of texts. A literal namespace that equals the provider's default still gets its
        // own row, as the provider's text is settled later.
        const QString k = provider ? QString() : textOfNs;
        if (auto found = m_nsRows.constFind(k); found != m_nsRows.cend())
            return *found;
        m_out.Namespaces.push_back({provider ? TText{} : text(textOfNs), provider});
        const qint32 row = qint32(m_out.Namespaces.size() - 1);
        m_nsRows.insert(k, row);
        return row;
    }

    // The namespace's text, or the provider mark.
    QString namespaceText(qint32 row) const
    {
        const TNamespaceRow &ns = m_out.Namespaces[size_t(row)];
        return ns.Provider ? kProviderMark : poolText(ns.Text);
    }

    qint32 resolveNs(const QString &token, const QString &file, int line)
    {
        if (token.isEmpty())
            Contract::fail(file, line, QStringLiteral("an empty namespace"));
        if (token == QLatin1String("@net"))
            return namespaceRow(DotNet::DefaultServiceNamespace(), false);
        if (token == QLatin1String("@arrays"))
            return namespaceRow(DotNet::SerializationArraysNamespace(), false);
        if (token == QLatin1String("@message"))
            return namespaceRow(DotNet::MessageNamespace(), false);
        // The provider is that of the module being compiled, even when the word stands in a used
        // file. A shared description with this word can therefore be used only by modules that
        // declare a provider.
        if (token == QLatin1String("@provider")) {
            if (m_file.ProviderKey.isEmpty())
                Contract::fail(file, line, QStringLiteral("module %1 declares no provider namespace").arg(m_file.Name));
            return namespaceRow(QString(), true);
        }
        // Tested before the colon, so a misspelt @ word is refused even if it contains one. After
        // this, a token with a colon such as urn:a is taken as it stands, and one without, such as
        // Shop.Orders, goes through the data contract rule.
        if (token.startsWith(QLatin1Char('@')))
            Contract::fail(file, line, QStringLiteral("unknown namespace %1").arg(token));
        if (token.contains(QLatin1Char(':')))
            return namespaceRow(token, false);
        return namespaceRow(DotNet::DataContractNamespace(token), false);
    }

    void addScope(const TContractFile &file)
    {
        for (const TRecordDecl &r : file.Records) {
            const qint32 ns = resolveNs(r.Ns, file.FileName, r.Line);
            const QString k = key(ns, r.Name);
            // The files share one table, so a record is refused here even when its first
            // description is in another file. The same name in another namespace has another key
            // and is accepted.
            if (m_records.contains(k))
                fail(file.FileName, r.Line, QStringLiteral("record %1 is described twice").arg(r.Name));
            m_records.insert(k, {&r, &file, ns});
            declared(r.Name, ns);
        }
        for (const TEnumDecl &e : file.Enums) {
            const qint32 ns = resolveNs(e.Ns, file.FileName, e.Line);
            const QString k = key(ns, e.Name);
            // A missing key gives a ScopeEnum whose Decl is null, which is what tells a first
            // description from a second.
            if (const ScopeEnum first = m_enums.value(k); first.Decl)
                fail(file.FileName, e.Line,
                     QStringLiteral("enumeration %1 is described twice (first in %2:%3)")
                         .arg(e.Name, first.File->FileName)
                         .arg(first.Decl->Line));
            if (m_records.contains(k))
                fail(file.FileName, e.Line,
                     QStringLiteral("%1 is described as a record and as an enumeration").arg(e.Name));
            m_enums.insert(k, {&e, &file, ns});
            declared(e.Name, ns);
        }
    }
    [[noreturn]] static void fail(const QString &file, int line, const QString &why)
    {
        Contract::fail(file, line, why);
    }

    QString poolText(TText t) const
    {
        return QString(reinterpret_cast<const QChar *>(m_out.Pool.data() + t.Offset), t.Size);
    }

    void declared(const QString &name, qint32 ns)
    {
        QList<qint32> &spaces = m_byName[name];
        // resolveWord accepts a bare name only if this list holds exactly one namespace, so a
        // namespace must not be entered twice.
        if (!spaces.contains(ns))
            spaces.append(ns);
    }

    // Internal names are unique in a module; derived ones take the first free numeric suffix.
    QString takeName(const QString &wanted, bool derived, int line)
    {
        QString name = wanted;
        // If ArrayOfItem is taken, a derived name tries ArrayOfItem2, then ArrayOfItem3. A name
        // written in the description is never altered but refused when taken. The line serves only
        // that error, which is why callers with derived names pass 0.
        for (int n = 2; m_names.contains(name); ++n) {
            if (!derived)
                fail(line, QStringLiteral("the name %1 is used twice").arg(wanted));
            name = wanted + QString::number(n);
        }
        m_names.insert(name);
        return name;
    }

    void createClasses()
    {
        for (const TTypeLine &line : m_file.Types) {
            if (line.What != TTypeLine::Kind::Class)
                continue;
            const qint32 ns = resolveNs(line.Ns, m_file.FileName, line.Line);
            const QString k = key(ns, line.XmlName);
            if (!m_records.contains(k))
                fail(line.Line, QStringLiteral("no record %1 in %2").arg(line.XmlName, line.Ns));
            const qint32 type = addClass(takeName(line.Name, false, line.Line), line.XmlName, ns, kNone, line.Line);
            // addClass has just appended an empty record for this row, and back() is still that
            // one. It has to be filled before the element class below appends its own.
            m_classRecord.back() = m_records.value(k);
            m_classByName.insert(line.Name, type);
            // When several class lines name the same record, type words lead to the first. The
            // others can be reached only by internal name.
            if (!m_typeClass.contains(k))
                m_typeClass.insert(k, type);
            m_lineRows.push_back(type);
            // The element class gets the row right after its type class and has it as base.
            // buildSteps relies on this neighbourhood to find it. It has no record, so the later
            // passes give it no fields of its own.
            if (!line.Element.isEmpty())
                m_classByName.insert(line.Element, addClass(takeName(line.Element, false, line.Line), line.XmlName, ns,
                                                            type, line.Line));
        }
    }

    qint32 addClass(const QString &name, const QString &xml, qint32 ns, qint32 elementOf, int line)
    {
        TClassRow row;
        row.Name = text(name);
        row.XmlName = text(xml);
        row.Namespace = ns;
        row.Base = elementOf;
        row.Element = elementOf != kNone;
        row.Line = line;
        m_out.Classes.push_back(row);
        // Grows together with the class rows, so that one index serves both.
        m_classRecord.push_back({});
        return qint32(m_out.Classes.size() - 1);
    }

    void createListedTypes()
    {
        for (const TTypeLine &line : m_file.Types) {
            if (line.What == TTypeLine::Kind::Class)
                continue;
            TTypeRow row;
            row.Kind = line.What == TTypeLine::Kind::List ? TTypeDefKind::List : TTypeDefKind::Alias;
            const QString name = takeName(line.Name, false, line.Line);
            row.Name = text(name);
            row.XmlName = text(line.XmlName);
            row.Namespace = resolveNs(line.Ns, m_file.FileName, line.Line);
            // Resolving the item can append enumeration or list rows, so this row is filled aside
            // and its index is taken only after its own push. With two rows present and an item
            // that adds an enumeration as row 2, this type becomes row 3. An item given by
            // internal name can be a class, or a list or alias from a line further up.
            row.Item = resolve(line.Item, m_file.FileName, line.Line).Cell;
            row.Line = line.Line;
            m_out.Types.push_back(row);
            const qint32 index = qint32(m_out.Types.size() - 1);
            m_listedByName.insert(name, index);
            m_listedRows.push_back(index);
        }
    }

    Resolved builtin(const QString &name, bool list)
    {
        // A result whose Xml is still empty means that the name is not a builtin; resolveWord
        // tests for that and goes on to the declared names.
        Resolved r;
        if (name == QLatin1String("StreamBody")) {
            // A stream is a list of bytes in itself, whether or not the word carried the list
            // prefix.
            r.Cell = {TXSKind::UnsignedByte, true, kNone, kNone};
            r.Ns = namespaceRow(DotNet::MessageNamespace(), false);
            r.Xml = name;
            r.Stream = true;
            return r;
        }
        for (const Builtin &b : kBuiltins)
            if (name == QLatin1String(b.Name)) {
                r.Cell = {b.Kind, list, kNone, kNone};
                r.Ns = namespaceRow(DotNet::SerializationArraysNamespace(), false);
                r.Xml = name;
                return r;
            }
        return r;
    }

    // Type words repeat from field to field: each is resolved once per module.
    Resolved resolve(const QString &token, const QString &file, int line)
    {
        // The word alone is enough as a key, because names and provider are the same throughout
        // the module; file and line serve only the errors. A word that fails throws and is not
        // stored.
        if (auto found = m_resolved.constFind(token); found != m_resolved.cend())
            return *found;
        const Resolved r = resolveWord(token, file, line);
        m_resolved.insert(token, r);
        return r;
    }

    Resolved resolveWord(QString token, const QString &file, int line)
    {
        Resolved r;
        // The marks are taken off from the outside in: list: at the front, then ? at the end, then
        // = or a bracketed namespace. So list:Item[urn:a]? is a nullable list of Item in urn:a,
        // and the ? has to follow the bracket.
        const bool list = token.startsWith(QLatin1String("list:"));
        if (list)
            token.remove(0, 5);
        r.Nullable = token.endsWith(QLatin1Char('?'));
        if (r.Nullable)
            token.chop(1);
        if (token.startsWith(QLatin1Char('=')))
            return byInternalName(token.mid(1), list, r.Nullable, file, line);
        QString name = token;
        qint32 ns = kNone;
        const qsizetype bracket = token.indexOf(QLatin1Char('['));
        // For Item[urn:a] the bracket is at 4 and the size is 11, so the 5 characters from
        // position 5 are the namespace. A bracket at position 0 has no name before it and is not
        // taken as one.
        if (bracket > 0 && token.endsWith(QLatin1Char(']'))) {
            name = token.left(bracket);
            ns = resolveNs(token.mid(bracket + 1, token.size() - bracket - 2), file, line);
        } else {
            Resolved b = builtin(token, list);
            if (!b.Xml.isEmpty()) {
                b.Nullable = r.Nullable;
                useList(b);
                return b;
            }
            const QList<qint32> spaces = m_byName.value(token);
            if (spaces.size() != 1)
                fail(file, line,
                     spaces.isEmpty()
                         ? QStringLiteral("unknown type %1").arg(token)
                         : QStringLiteral("%1 is in %2 namespaces: name one").arg(token).arg(spaces.size()));
            ns = spaces.first();
        }
        const QString k = key(ns, name);
        r.Ns = ns;
        r.Xml = name;
        r.Cell.List = list;
        // An enumeration gets its row here on first use, so one that is in scope but unused leaves
        // no trace in the module. A record is different: its class has to be listed by the module
        // and is never added on demand.
        if (m_enums.contains(k)) {
            r.Cell.Kind = TXSKind::Enumeration;
            r.Cell.Type = enumeration(m_enums.value(k));
        } else if (m_records.contains(k)) {
            const qint32 cls = m_typeClass.value(k, kNone);
            if (cls == kNone)
                fail(file, line,
                     QStringLiteral("module %1 holds no class for %2 of %3").arg(m_file.Name, name, namespaceText(ns)));
            r.Cell.Kind = TXSKind::Record;
            r.Cell.Class = cls;
        } else {
            fail(file, line, QStringLiteral("unknown type %1 in %2").arg(name, namespaceText(ns)));
        }
        useList(r);
        return r;
    }

    Resolved byInternalName(const QString &name, bool list, bool nullable, const QString &file, int line)
    {
        Resolved r;
        r.Nullable = nullable;
        if (const qint32 cls = m_classByName.value(name, kNone); cls != kNone) {
            r.Cell = {TXSKind::Record, list, cls, kNone};
            r.Ns = m_out.Classes[size_t(cls)].Namespace;
            r.Xml = poolText(m_out.Classes[size_t(cls)].XmlName);
        } else if (const qint32 type = m_listedByName.value(name, kNone); type != kNone && !list) {
            // a list type stands for a list of its items; an alias for its value's type
            const TTypeRow &row = m_out.Types[size_t(type)];
            r.Cell = row.Item;
            r.Cell.List = row.Kind == TTypeDefKind::List;
            // The cell points at the named list or alias row itself, replacing whatever type the
            // item's cell carried.
            r.Cell.Type = type;
            r.Ns = row.Namespace;
            r.Xml = poolText(row.XmlName);
        } else {
            fail(file, line, QStringLiteral("module %1 has no class or type named %2").arg(m_file.Name, name));
        }
        return r;
    }

    qint32 enumeration(const ScopeEnum &e)
    {
        const QString k = key(e.Ns, e.Decl->Name);
        if (const qint32 known = m_enumRows.value(k, kNone); known != kNone)
            return known;
        TTypeRow row;
        row.Kind = TTypeDefKind::Enumeration;
        // The internal name can get a suffix when it is taken, while XmlName keeps the declared
        // name for the XML.
        row.Name = text(takeName(e.Decl->Name, true, 0));
        row.XmlName = text(e.Decl->Name);
        row.Namespace = e.Ns;
        // Read before the values are appended, so it is the index of the first of them: with 5
        // values present and 3 declared here, the row holds 5 and 3.
        row.FirstValue = qint32(m_out.Values.size());
        row.ValueCount = qint32(e.Decl->Values.size());
        row.Line = e.Decl->Line;
        for (const QString &value : e.Decl->Values)
            m_out.Values.push_back(text(value));
        m_out.Types.push_back(row);
        const qint32 index = qint32(m_out.Types.size() - 1);
        m_enumRows.insert(k, index);
        m_derivedEnums.push_back(index);
        return index;
    }

    // A .NET module registers a list type for every item type its lists use: ArrayOf + the item's XML name
    // in the item's namespace; a byte stream is StreamBody in the message namespace.
    void useList(Resolved &r)
    {
        if (!m_file.NetConvention || !r.Cell.List)
            return;
        // Item string gives ArrayOfstring: the XML name is appended as it is, with its case
        // unchanged. Later lists of the same item find this row by its key and reuse it.
        const QString xml = r.Stream ? r.Xml : QStringLiteral("ArrayOf") + r.Xml;
        const QString k = key(r.Ns, xml);
        qint32 index = m_listRows.value(k, kNone);
        if (index == kNone) {
            TTypeRow row;
            row.Kind = TTypeDefKind::List;
            row.Name = text(takeName(xml, true, 0));
            row.XmlName = text(xml);
            row.Namespace = r.Ns;
            row.Item = r.Cell;
            // The row describes a single item, so the list mark is taken off the copy. The copy is
            // made before the cell gets its list type below, so the item does not refer back to
            // its own list.
            row.Item.List = false;
            m_out.Types.push_back(row);
            index = qint32(m_out.Types.size() - 1);
            m_listRows.insert(k, index);
            m_derivedLists.push_back(index);
        }
        // A cell has one type index. For an enumeration it already names the enumeration's row and
        // has to keep it; for other items it is free to name the list type.
        if (r.Cell.Kind != TXSKind::Enumeration)
            r.Cell.Type = index;
    }

    // Bases are linked, then every class is placed after its base; a base chain that comes back to a
    // record is refused.
    void resolveBases()
    {
        for (size_t i = 0; i < m_out.Classes.size(); ++i) {
            // Element classes have no record and keep the base that addClass gave them.
            const ScopeRecord &rec = m_classRecord[i];
            if (!rec.Decl || rec.Decl->Base.isEmpty())
                continue;
            const Resolved base = resolve(rec.Decl->Base, rec.File->FileName, rec.Decl->Line);
            if (base.Cell.Kind != TXSKind::Record || base.Cell.List)
                fail(rec.File->FileName, rec.Decl->Line,
                     QStringLiteral("%1 cannot derive from %2").arg(rec.Decl->Name, rec.Decl->Base));
            m_out.Classes[i].Base = base.Cell.Class;
        }
        // Each class climbs its base chain until it meets a placed class or the end, and the path
        // is then placed from the top down. If class 0 derives from 1 and 1 from 2, the path 0, 1,
        // 2 is placed as 2, 1, 0, and the turns of 1 and 2 find nothing left to do. Meeting a
        // class that is still on the path means that the chain is a loop.
        enum : quint8 { Unplaced, OnPath, Placed };
        std::vector<quint8> state(m_out.Classes.size(), Unplaced);
        std::vector<qint32> path;
        for (size_t i = 0; i < m_out.Classes.size(); ++i) {
            path.clear();
            qint32 c = qint32(i);
            while (c != kNone && state[size_t(c)] == Unplaced) {
                state[size_t(c)] = OnPath;
                path.push_back(c);
                c = m_out.Classes[size_t(c)].Base;
            }
            if (c != kNone && state[size_t(c)] == OnPath) {
                const ScopeRecord &rec = m_classRecord[size_t(c)];
                fail(rec.File->FileName, rec.Decl->Line,
                     QStringLiteral("record %1 derives from itself").arg(rec.Decl->Name));
            }
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                state[size_t(*it)] = Placed;
                m_out.BuildOrder.push_back(*it);
            }
        }
    }

    static TXSFlags explicitFlags(const QStringList &words, const QString &file, int line)
    {
        TXSFlags flags = 0;
        for (const QString &w : words) {
            if (w == QLatin1String("optional"))
                flags |= XSFlag::Optional;
            else if (w == QLatin1String("nillable"))
                flags |= XSFlag::Nillable;
            else if (w == QLatin1String("unbounded"))
                flags |= XSFlag::Unbounded;
            else if (w == QLatin1String("unqualified"))
                flags |= XSFlag::Unqualified;
            else if (w == QLatin1String("schema"))
                flags |= XSFlag::SchemaRef;
            else if (w != QLatin1String("required"))
                fail(file, line, QStringLiteral("unknown flag %1").arg(w));
        }
        return flags;
    }

    void resolveFields()
    {
        for (size_t i = 0; i < m_out.Classes.size(); ++i) {
            const ScopeRecord &rec = m_classRecord[i];
            if (!rec.Decl)
                continue;
            // The reference is held while field types are resolved, which is sound because
            // resolve() can add type rows but no class rows. If classes were ever created on
            // demand there, it could be left dangling.
            TClassRow &row = m_out.Classes[i];
            // A class's fields lie next to each other, so start and count describe them; inherited
            // fields are not repeated here and are found through the base.
            row.FirstField = qint32(m_out.Fields.size());
            row.FieldCount = qint32(rec.Decl->Fields.size());
            for (const TFieldDecl &f : rec.Decl->Fields) {
                const Resolved r = resolve(f.Type, rec.File->FileName, f.Line);
                TFieldRow field;
                field.Name = text(f.Name);
                field.Type = r.Cell;
                // Written flags replace the .NET defaults instead of adding to them. This is what
                // the word "required" is for: explicitFlags adds nothing for it, but its presence
                // keeps the defaults away. By default an int is optional, and an int? is nillable
                // too.
                if (!f.Flags.isEmpty())
                    field.Flags = explicitFlags(f.Flags, rec.File->FileName, f.Line);
                else if (m_file.NetConvention)
                    field.Flags = XSFlag::Optional | (r.Nullable || !isValue(r.Cell) ? XSFlag::Nillable : 0);
                QString items = f.Items;
                // A .NET list without a written item name takes the XML name of its item, so a
                // list of string gets the item name string.
                if (items.isEmpty() && r.Cell.List && m_file.NetConvention)
                    items = r.Xml;
                field.ItemName = text(items);
                m_out.Fields.push_back(field);
            }
        }
    }

    static bool isValue(const TTypeCell &c) { return TTypeRef{c.Kind, c.List, nullptr, nullptr}.IsValue(); }

    // A record may not declare a field twice, nor one its base chain has: the message classes' own rule,
    // checked here so that the error names the description's file and line.
    void checkFieldNames()
    {
        std::vector<std::unique_ptr<TMessageClass>> classes(m_out.Classes.size());
        // The build order puts a base before the classes derived from it, so the base's object
        // below already exists and has its fields.
        for (const qint32 i : m_out.BuildOrder) {
            const TClassRow &row = m_out.Classes[size_t(i)];
            const ScopeRecord &rec = m_classRecord[size_t(i)];
            auto cls =
                std::make_unique<TMessageClass>(QString(), QString(), rec.Decl ? rec.Decl->Name : QString(), QString());
            if (row.Base != kNone)
                cls->SetBase(classes[size_t(row.Base)].get());
            if (rec.Decl)
                for (const TFieldDecl &f : rec.Decl->Fields) {
                    const int known = cls->FieldIndex(f.Name);
                    // Inherited fields have the lower indexes. With 3 of them, a hit at 4 is a
                    // field this record has already declared, and a hit at 1 belongs to the base.
                    // The two cases get different errors, so this test has to come first.
                    if (known >= cls->InheritedFieldCount())
                        fail(rec.File->FileName, f.Line,
                             QStringLiteral("field %1 of record %2 is declared twice").arg(f.Name, rec.Decl->Name));
                    if (known >= 0)
                        fail(rec.File->FileName, f.Line,
                             QStringLiteral("record %1 declares %2, which its base %3 has already")
                                 .arg(rec.Decl->Name, f.Name, rec.Decl->Base));
                    cls->AddField({f.Name, {}, 0, {}});
                }
            classes[size_t(i)] = std::move(cls);
        }
    }

    void addEntry(bool method, const QString &op, const QString &name, qint32 ns, const QString &items, TXSFlags flags)
    {
        TEntryRow e;
        e.IsMethod = method;
        e.Operation = text(op);
        e.Name = text(name);
        // A method entry carries only the name of its return element, as in
        // [ReturnName="PingResult"], and takes no part of the namespace or items passed in.
        e.Info = text(method ? QStringLiteral("[ReturnName=\"%1\"]").arg(name)
                             : entryInfo(ns == kNone ? QString() : namespaceText(ns), items));
        // Marks an entry whose text holds the provider mark, so that it can be told from one whose
        // namespace is already final.
        e.Provider = ns != kNone && m_out.Namespaces[size_t(ns)].Provider;
        e.Flags = flags;
        m_out.Entries.push_back(e);
    }

    // The entries of a .NET operation: records, lists and enumerations name their namespace, lists their
    // item; text, records, lists and nullable values are nillable; plain integers, booleans, decimals and
    // dates get none. The result element is nillable and names its wrapper's namespace.
    void netParam(const QString &op, const QString &name, const Resolved &r, bool result)
    {
        qint32 ns = kNone;
        QString items;
        TXSFlags flags = XSFlag::Nillable;
        if (r.Stream) {
            ns = r.Ns;
            flags = 0;
        } else if (r.Cell.List) {
            ns = r.Ns;
            items = r.Xml;
        } else if (r.Cell.Kind == TXSKind::Record) {
            ns = r.Ns;
        } else if (r.Cell.Kind == TXSKind::Enumeration) {
            ns = r.Ns;
            flags = 0;
        } else if (isValue(r.Cell) && !r.Nullable && !result) {
            // An int parameter ends here without an entry, but an int result goes on and gets one,
            // because the result is always described.
            return;
        }
        // Overrides the 0 that streams and enumerations set above: as results they are nillable as
        // well.
        if (result)
            flags = XSFlag::Nillable;
        addEntry(false, op, name, ns, items, flags);
    }

    void buildInterfaces()
    {
        QHash<QString, int> seen;
        for (const TInterfaceDecl &decl : m_file.Interfaces) {
            if (seen.contains(decl.Name))
                fail(decl.Line, QStringLiteral("interface %1 is declared twice (first on line %2)")
                                    .arg(decl.Name)
                                    .arg(seen.value(decl.Name)));
            seen.insert(decl.Name, decl.Line);
            TInterfaceRow row;
            row.Name = text(decl.Name);
            row.Encoding = text(decl.Encoding);
            row.Namespace = resolveNs(decl.Ns, m_file.FileName, decl.Line);
            row.Provider = m_out.Namespaces[size_t(row.Namespace)].Provider;
            // Works on a copy, as replace() changes the string in place. In urn:a the action
            // {ns}/Ping becomes urn:a/Ping; for the provider's namespace the mark is replaced by
            // itself and so stays in the text.
            row.Action = text(QString(decl.Action).replace(QLatin1String("{ns}"), namespaceText(row.Namespace)));
            row.Document = decl.Document;
            row.Line = decl.Line;
            // Both starts are noted before anything is added, and the counts at the end are the
            // difference: from 4 operations to 7 makes 3. Rows of another interface must not be
            // added in between.
            row.FirstOperation = qint32(m_out.Operations.size());
            row.FirstEntry = qint32(m_out.Entries.size());
            for (const TOperationDecl &op : decl.Operations) {
                TOperationRow o;
                o.Name = text(op.Name);
                o.FirstParam = qint32(m_out.Params.size());
                std::vector<Resolved> params;
                for (const TParamDecl &p : op.Params) {
                    // The resolved types are kept in the order of the parameters, because the
                    // entries below need the namespace, XML name and nullability that the cell
                    // does not hold.
                    params.push_back(resolve(p.Type, m_file.FileName, op.Line));
                    m_out.Params.push_back({text(p.Name), params.back().Cell, quint8(p.Mode)});
                }
                o.ParamCount = qint32(op.Params.size());
                Resolved result;
                if (!op.Result.isEmpty()) {
                    result = resolve(op.Result, m_file.FileName, op.Line);
                    o.HasResult = true;
                    o.Result = result.Cell;
                }
                m_out.Operations.push_back(o);
                // Only the generated entries depend on the scheme; the operation and its
                // parameters are stored before this point for every interface.
                if (decl.EntryScheme != TInterfaceDecl::Entries::Net)
                    continue;
                const QString element = op.Name + QStringLiteral("Result");
                // The entry of the method comes first, then those of its parameters, then that of
                // the result. For Ping the result element is PingResult, and the method and result
                // entries both use that name.
                addEntry(true, op.Name, element, kNone, QString(), XSFlag::Optional | XSFlag::Nillable);
                for (size_t p = 0; p < op.Params.size(); ++p)
                    netParam(op.Name, op.Params[p].Name, params[p], false);
                if (o.HasResult)
                    netParam(op.Name, element, result, true);
            }
            // Written entries follow the generated ones in the same range of the interface, so its
            // entry count covers both.
            for (const TEntryDecl &e : decl.ExplicitEntries)
                addEntry(e.IsMethod, e.Operation, e.Name,
                         e.Ns.isEmpty() ? kNone : resolveNs(e.Ns, m_file.FileName, e.Line), e.Items,
                         explicitFlags(e.Flags, m_file.FileName, e.Line));
            row.OperationCount = qint32(m_out.Operations.size()) - row.FirstOperation;
            row.EntryCount = qint32(m_out.Entries.size()) - row.FirstEntry;
            m_out.Interfaces.push_back(row);
        }
    }

    void buildSteps()
    {
        // The type lines are walked in the same order in which createClasses and createListedTypes
        // noted their rows, one row for each line. The two counters therefore stay in step with
        // the lines only as long as those passes note a row for every line of their kind.
        size_t classLine = 0, typeLine = 0;
        for (const TTypeLine &line : m_file.Types) {
            if (line.What != TTypeLine::Kind::Class) {
                m_out.Steps.push_back({TStepRow::What::Type, m_listedRows[typeLine++], {}, {}});
                continue;
            }
            const qint32 type = m_lineRows[classLine++];
            m_out.Steps.push_back({TStepRow::What::Class, type, {}, {}});
            const TClassRow &row = m_out.Classes[size_t(type)];
            // The item names follow the step of the class that they belong to, one for each field
            // that has one.
            for (qint32 f = row.FirstField; f < row.FirstField + row.FieldCount; ++f)
                if (const TFieldRow &field = m_out.Fields[size_t(f)]; field.ItemName.Size > 0) {
                    const QString options = QStringLiteral("[ArrayItemName=\"%1\"]").arg(poolText(field.ItemName));
                    m_out.Steps.push_back({TStepRow::What::ItemName, type, field.Name, text(options)});
                }
            // An element class, when there is one, is the next row. The base alone would not prove
            // it, since an ordinary class derived from this one can stand there too, so the
            // Element mark is tested as well.
            if (size_t(type + 1) < m_out.Classes.size() && m_out.Classes[size_t(type + 1)].Base == type &&
                m_out.Classes[size_t(type + 1)].Element)
                m_out.Steps.push_back({TStepRow::What::Class, type + 1, {}, {}});
        }
        // Types that the description does not list come after its own lines, in the order of their
        // first use. Enumerations go before lists because a list can have one as its item.
        for (const qint32 t : m_derivedEnums)
            m_out.Steps.push_back({TStepRow::What::Type, t, {}, {}});
        for (const qint32 t : m_derivedLists)
            m_out.Steps.push_back({TStepRow::What::Type, t, {}, {}});
    }

    const TContractFile &m_file;
    TCompiledModule m_out;
    QHash<QString, TText> m_texts;
    QHash<QString, qint32> m_nsRows; // namespace text (empty for the provider's) -> row
    QHash<QString, ScopeRecord> m_records;
    QHash<QString, ScopeEnum> m_enums;
    QHash<QString, QList<qint32>> m_byName; // XML name -> the namespaces that have it
    // Holds the internal names of classes, listed types and derived types together, so none of
    // these can share a name with another.
    QSet<QString> m_names;
    std::vector<ScopeRecord> m_classRecord; // per class row; none for element classes
    std::vector<qint32> m_lineRows,
        m_listedRows;                   // the type class of each class line, the type of each list or alias line
    QHash<QString, qint32> m_typeClass; // namespace + XML name -> the module's type class
    QHash<QString, qint32> m_classByName, m_listedByName;
    // Keyed by namespace row and XML name, so that each enumeration and each derived list gets a
    // single row however often it is used.
    QHash<QString, qint32> m_enumRows, m_listRows;
    std::vector<qint32> m_derivedEnums, m_derivedLists;
    QHash<QString, Resolved> m_resolved;
};

} // namespace

TCompiledModule CompileModule(TContractLibrary &library, const QString &module)
{
    // The library caches what it reads, so modules compiled with the same library share the files
    // they have in common. The compiler itself lasts for this one call.
    return ModuleCompiler(library, library.File(module)).Run();
}

} // namespace Contract
