#include "platform/soap/ContractRegistrar.h"

#include "platform/Exceptions.h"
#include "platform/Settings.h"
#include "platform/soap/DotNetNamespaces.h"
#include "platform/soap/RemClassRegistry.h"

#include <QFile>
#include <QSet>

namespace Contract {

TContractLibrary::TContractLibrary(QString folder) : m_folder(std::move(folder)) {}

const TContractFile &TContractLibrary::File(const QString &name)
{
    if (auto found = m_files.value(name))
        return *found;
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".soap"));
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Contract description %1 cannot be read").arg(file.fileName()));
    auto parsed = std::make_shared<const TContractFile>(ParseContract(file.fileName(), file.readAll()));
    if (parsed->Name != name)
        throw Exception(QStringLiteral("%1 describes %2").arg(file.fileName(), parsed->Name));
    m_files.insert(name, parsed);
    return *parsed;
}

namespace {

QString key(const QString &ns, const QString &name) { return ns + QChar(0x1f) + name; }

struct Builtin {
    const char *Name;
    TXSKind Kind;
};
constexpr Builtin kBuiltins[] = {
    {"string", TXSKind::Text},   {"int", TXSKind::Int},         {"long", TXSKind::Long},         {"short", TXSKind::Short},
    {"unsignedByte", TXSKind::UnsignedByte}, {"boolean", TXSKind::Boolean}, {"decimal", TXSKind::Decimal},
    {"double", TXSKind::Double}, {"dateTime", TXSKind::DateTime}, {"anyType", TXSKind::Variant}, {"schema", TXSKind::Schema},
};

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
    TTypeRef Ref;
    QString Ns, Xml;
    bool Nullable = false;
    bool Stream = false;
};

class ModuleBuilder {
public:
    ModuleBuilder(TContractLibrary &library, const TContractFile &file) : m_file(file)
    {
        if (!file.IsModule)
            fail(file.FileName, 0, QStringLiteral("%1 is not a contract module").arg(file.Name));
        if (!file.ProviderKey.isEmpty())
            m_provider = Settings::Value(file.ProviderKey, file.ProviderDefault);
        addScope(file);
        for (const QString &used : file.Uses)
            addScope(library.File(used));
    }

    void Run()
    {
        createClasses();
        createListedTypes();
        resolveBases();
        resolveFields();
        buildInterfaces();
        registerInterfaces();
        registerTypes();
    }

private:
    struct ScopeRecord {
        const TRecordDecl *Decl;
        const TContractFile *File;
        QString Ns;
    };
    struct ScopeEnum {
        const TEnumDecl *Decl;
        QString Ns;
    };
    struct ClassPair {
        std::unique_ptr<TMessageClass> Type, Element;
        ScopeRecord Record;
    };
    struct BuiltInterface {
        std::unique_ptr<TInterfaceDef> Def;
        const TInterfaceDecl *Decl;
        std::vector<std::vector<Resolved>> Params;
        std::vector<std::optional<Resolved>> Results;
    };

    [[noreturn]] static void fail(const QString &file, int line, const QString &why)
    {
        throw Exception(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why));
    }
    [[noreturn]] void fail(int line, const QString &why) const { fail(m_file.FileName, line, why); }

    QString resolveNs(const QString &token, const QString &file, int line) const
    {
        if (token == QLatin1String("@net"))
            return DotNet::DefaultServiceNamespace();
        if (token == QLatin1String("@arrays"))
            return DotNet::SerializationArraysNamespace();
        if (token == QLatin1String("@message"))
            return DotNet::MessageNamespace();
        if (token == QLatin1String("@provider")) {
            if (m_file.ProviderKey.isEmpty())
                fail(file, line, QStringLiteral("module %1 declares no provider namespace").arg(m_file.Name));
            return m_provider;
        }
        if (token.startsWith(QLatin1Char('@')))
            fail(file, line, QStringLiteral("unknown namespace %1").arg(token));
        if (token.contains(QLatin1Char(':')))
            return token;
        return DotNet::DataContractNamespace(token);
    }

    void addScope(const TContractFile &file)
    {
        for (const TRecordDecl &r : file.Records) {
            const QString ns = resolveNs(r.Ns, file.FileName, r.Line);
            const QString k = key(ns, r.Name);
            if (m_records.contains(k))
                fail(file.FileName, r.Line, QStringLiteral("record %1 is described twice").arg(r.Name));
            m_records.insert(k, {&r, &file, ns});
            QStringList &spaces = m_byName[r.Name];
            if (!spaces.contains(ns))
                spaces.append(ns);
        }
        for (const TEnumDecl &e : file.Enums) {
            const QString ns = resolveNs(e.Ns, file.FileName, 0);
            m_enums.insert(key(ns, e.Name), {&e, ns});
            QStringList &spaces = m_byName[e.Name];
            if (!spaces.contains(ns))
                spaces.append(ns);
        }
    }

    // Internal names are unique in a module; derived ones take the first free numeric suffix.
    QString takeName(const QString &wanted, bool derived, int line)
    {
        QString name = wanted;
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
            const QString ns = resolveNs(line.Ns, m_file.FileName, line.Line);
            const QString k = key(ns, line.XmlName);
            if (!m_records.contains(k))
                fail(line.Line, QStringLiteral("no record %1 in %2").arg(line.XmlName, line.Ns));
            ClassPair pair{std::make_unique<TMessageClass>(m_file.Name, ns, takeName(line.Name, false, line.Line), line.XmlName),
                           nullptr, m_records.value(k)};
            m_classByName.insert(line.Name, pair.Type.get());
            if (!m_typeClass.contains(k))
                m_typeClass.insert(k, pair.Type.get());
            if (!line.Element.isEmpty()) {
                pair.Element = std::make_unique<TMessageClass>(m_file.Name, ns, takeName(line.Element, false, line.Line),
                                                               line.XmlName, TMessageClass::Role::Element);
                pair.Element->SetBase(pair.Type.get());
                m_classByName.insert(line.Element, pair.Element.get());
            }
            m_classes.push_back(std::move(pair));
        }
    }

    void createListedTypes()
    {
        for (const TTypeLine &line : m_file.Types) {
            if (line.What == TTypeLine::Kind::Class)
                continue;
            auto type = std::make_unique<TTypeDef>();
            type->Kind = line.What == TTypeLine::Kind::List ? TTypeDefKind::List : TTypeDefKind::Alias;
            type->Module = m_file.Name;
            type->Name = takeName(line.Name, false, line.Line);
            type->XmlName = line.XmlName;
            type->Namespace = resolveNs(line.Ns, m_file.FileName, line.Line);
            type->Item = resolve(line.Item, line.Line).Ref;
            m_listedByName.insert(type->Name, type.get());
            m_listed.push_back(std::move(type));
        }
    }

    Resolved builtin(const QString &name, bool list) const
    {
        Resolved r;
        if (name == QLatin1String("StreamBody")) {
            r.Ref = {TXSKind::UnsignedByte, true, nullptr, nullptr};
            r.Ns = DotNet::MessageNamespace();
            r.Xml = name;
            r.Stream = true;
            return r;
        }
        for (const Builtin &b : kBuiltins)
            if (name == QLatin1String(b.Name)) {
                r.Ref = {b.Kind, list, nullptr, nullptr};
                r.Ns = DotNet::SerializationArraysNamespace();
                r.Xml = name;
                return r;
            }
        return r;
    }

    // Type words repeat from field to field: each is resolved once per module.
    Resolved resolve(const QString &token, int line)
    {
        if (auto found = m_resolved.constFind(token); found != m_resolved.cend())
            return *found;
        const Resolved r = resolveWord(token, line);
        m_resolved.insert(token, r);
        return r;
    }

    Resolved resolveWord(QString token, int line)
    {
        Resolved r;
        const bool list = token.startsWith(QLatin1String("list:"));
        if (list)
            token.remove(0, 5);
        r.Nullable = token.endsWith(QLatin1Char('?'));
        if (r.Nullable)
            token.chop(1);
        if (token.startsWith(QLatin1Char('=')))
            return byInternalName(token.mid(1), list, r.Nullable, line);
        QString name = token, ns;
        const qsizetype bracket = token.indexOf(QLatin1Char('['));
        if (bracket > 0 && token.endsWith(QLatin1Char(']'))) {
            name = token.left(bracket);
            ns = resolveNs(token.mid(bracket + 1, token.size() - bracket - 2), m_file.FileName, line);
        } else {
            Resolved b = builtin(token, list);
            if (!b.Xml.isEmpty()) {
                b.Nullable = r.Nullable;
                useList(b);
                return b;
            }
            const QStringList spaces = m_byName.value(token);
            if (spaces.size() != 1)
                fail(line, spaces.isEmpty() ? QStringLiteral("unknown type %1").arg(token)
                                            : QStringLiteral("%1 is in %2 namespaces: name one").arg(token).arg(spaces.size()));
            ns = spaces.first();
        }
        const QString k = key(ns, name);
        r.Ns = ns;
        r.Xml = name;
        r.Ref.List = list;
        if (m_enums.contains(k)) {
            r.Ref.Kind = TXSKind::Enumeration;
            r.Ref.Type = enumeration(m_enums.value(k));
        } else if (m_records.contains(k)) {
            const TMessageClass *cls = m_typeClass.value(k);
            if (!cls)
                fail(line, QStringLiteral("module %1 holds no class for %2 of %3").arg(m_file.Name, name, ns));
            r.Ref.Kind = TXSKind::Record;
            r.Ref.Class = cls;
        } else {
            fail(line, QStringLiteral("unknown type %1 in %2").arg(name, ns));
        }
        useList(r);
        return r;
    }

    Resolved byInternalName(const QString &name, bool list, bool nullable, int line)
    {
        Resolved r;
        r.Nullable = nullable;
        if (const TMessageClass *cls = m_classByName.value(name)) {
            r.Ref = {TXSKind::Record, list, cls, nullptr};
            r.Ns = cls->Namespace();
            r.Xml = cls->XmlName();
        } else if (const TTypeDef *type = m_listedByName.value(name); type && !list) {
            // a list type stands for a list of its items; an alias for its value's type
            r.Ref = type->Item;
            r.Ref.List = type->Kind == TTypeDefKind::List;
            r.Ref.Type = type;
            r.Ns = type->Namespace;
            r.Xml = type->XmlName;
        } else {
            fail(line, QStringLiteral("module %1 has no class or type named %2").arg(m_file.Name, name));
        }
        return r;
    }

    const TTypeDef *enumeration(const ScopeEnum &e)
    {
        const QString k = key(e.Ns, e.Decl->Name);
        if (const TTypeDef *known = m_enumByKey.value(k))
            return known;
        auto type = std::make_unique<TTypeDef>();
        type->Kind = TTypeDefKind::Enumeration;
        type->Module = m_file.Name;
        type->Name = takeName(e.Decl->Name, true, 0);
        type->XmlName = e.Decl->Name;
        type->Namespace = e.Ns;
        type->Values = e.Decl->Values;
        m_enumByKey.insert(k, type.get());
        m_derivedEnums.push_back(std::move(type));
        return m_derivedEnums.back().get();
    }

    // A .NET module registers a list type for every item type its lists use: ArrayOf + the item's XML name
    // in the item's namespace; a byte stream is StreamBody in the message namespace.
    void useList(Resolved &r)
    {
        if (!m_file.NetConvention || !r.Ref.List)
            return;
        const QString xml = r.Stream ? r.Xml : QStringLiteral("ArrayOf") + r.Xml;
        const QString k = key(r.Ns, xml);
        TTypeDef *type = m_listByKey.value(k);
        if (!type) {
            auto created = std::make_unique<TTypeDef>();
            created->Kind = TTypeDefKind::List;
            created->Module = m_file.Name;
            created->Name = takeName(xml, true, 0);
            created->XmlName = xml;
            created->Namespace = r.Ns;
            created->Item = r.Ref;
            created->Item.List = false;
            type = created.get();
            m_listByKey.insert(k, type);
            m_derivedLists.push_back(std::move(created));
        }
        if (r.Ref.Kind != TXSKind::Enumeration)
            r.Ref.Type = type;
    }

    void resolveBases()
    {
        for (ClassPair &pair : m_classes) {
            const TRecordDecl &decl = *pair.Record.Decl;
            if (decl.Base.isEmpty())
                continue;
            const Resolved base = resolve(decl.Base, decl.Line);
            if (base.Ref.Kind != TXSKind::Record || base.Ref.List)
                fail(decl.Line, QStringLiteral("%1 cannot derive from %2").arg(decl.Name, decl.Base));
            pair.Type->SetBase(base.Ref.Class);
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
        for (ClassPair &pair : m_classes) {
            const ScopeRecord &rec = pair.Record;
            for (const TFieldDecl &f : rec.Decl->Fields) {
                const Resolved r = resolve(f.Type, f.Line);
                TFieldDef def{f.Name, r.Ref, 0, f.Items};
                if (!f.Flags.isEmpty())
                    def.Flags = explicitFlags(f.Flags, rec.File->FileName, f.Line);
                else if (m_file.NetConvention)
                    def.Flags = XSFlag::Optional | (r.Nullable || !r.Ref.IsValue() ? XSFlag::Nillable : 0);
                if (def.ItemName.isEmpty() && r.Ref.List && m_file.NetConvention)
                    def.ItemName = r.Xml;
                pair.Type->AddField(std::move(def));
            }
        }
    }

    void buildInterfaces()
    {
        for (const TInterfaceDecl &decl : m_file.Interfaces) {
            BuiltInterface built{std::make_unique<TInterfaceDef>(), &decl, {}, {}};
            built.Def->Module = m_file.Name;
            built.Def->Name = decl.Name;
            for (const TOperationDecl &op : decl.Operations) {
                TOperationDef def{op.Name, {}, std::nullopt};
                std::vector<Resolved> params;
                for (const TParamDecl &p : op.Params) {
                    params.push_back(resolve(p.Type, op.Line));
                    def.Params.push_back({p.Name, params.back().Ref, p.Mode});
                }
                std::optional<Resolved> result;
                if (!op.Result.isEmpty()) {
                    result = resolve(op.Result, op.Line);
                    def.Result = result->Ref;
                }
                built.Def->Operations.push_back(std::move(def));
                built.Params.push_back(std::move(params));
                built.Results.push_back(std::move(result));
            }
            m_interfaces.push_back(std::move(built));
        }
    }

    // The entries of a .NET operation: records, lists and enumerations name their namespace, lists their
    // item; text, records, lists and nullable values are nillable; plain integers, booleans, decimals and
    // dates get none. The result element is nillable and names its wrapper's namespace.
    static void netParam(const TInterfaceDef *intf, const QString &op, const QString &name, const Resolved &r, bool result)
    {
        QString ns, items;
        TXSFlags flags = XSFlag::Nillable;
        if (r.Stream) {
            ns = r.Ns;
            flags = 0;
        } else if (r.Ref.List) {
            ns = r.Ns;
            items = r.Xml;
        } else if (r.Ref.Kind == TXSKind::Record) {
            ns = r.Ns;
        } else if (r.Ref.Kind == TXSKind::Enumeration) {
            ns = r.Ns;
            flags = 0;
        } else if (r.Ref.IsValue() && !r.Nullable && !result) {
            return;
        }
        if (result)
            flags = XSFlag::Nillable;
        InvRegistry().RegisterParamInfo(intf, op, name, QString(), entryInfo(ns, items), flags);
    }

    void registerInterfaces()
    {
        TInvokableClassRegistry &inv = InvRegistry();
        for (BuiltInterface &built : m_interfaces) {
            const TInterfaceDecl &decl = *built.Decl;
            const QString ns = resolveNs(decl.Ns, m_file.FileName, decl.Line);
            const TInterfaceDef *intf = inv.RegisterInterface(std::move(built.Def), ns, decl.Encoding);
            inv.RegisterDefaultSOAPAction(intf, QString(decl.Action).replace(QLatin1String("{ns}"), ns));
            if (decl.Document)
                inv.RegisterInvokeOptions(intf, InvokeOption::Document);
            if (decl.EntryScheme == TInterfaceDecl::Entries::Net) {
                for (size_t i = 0; i < intf->Operations.size(); ++i) {
                    const TOperationDef &op = intf->Operations[i];
                    const QString element = op.Name + QStringLiteral("Result");
                    inv.RegisterMethodInfo(intf, op.Name, QString(), QStringLiteral("[ReturnName=\"%1\"]").arg(element),
                                           XSFlag::Optional | XSFlag::Nillable);
                    for (size_t p = 0; p < op.Params.size(); ++p)
                        netParam(intf, op.Name, op.Params[p].Name, built.Params[i][p], false);
                    if (built.Results[i])
                        netParam(intf, op.Name, element, *built.Results[i], true);
                }
            }
            for (const TEntryDecl &e : decl.ExplicitEntries) {
                const TXSFlags flags = explicitFlags(e.Flags, m_file.FileName, e.Line);
                if (e.IsMethod)
                    inv.RegisterMethodInfo(intf, e.Operation, QString(), QStringLiteral("[ReturnName=\"%1\"]").arg(e.Name), flags);
                else
                    inv.RegisterParamInfo(intf, e.Operation, e.Name, QString(),
                                          entryInfo(e.Ns.isEmpty() ? QString() : resolveNs(e.Ns, m_file.FileName, e.Line), e.Items),
                                          flags);
            }
        }
    }

    void registerTypes()
    {
        TRemotableClassRegistry &rem = RemClassRegistry();
        auto pair = m_classes.begin();
        auto listed = m_listed.begin();
        for (const TTypeLine &line : m_file.Types) {
            if (line.What == TTypeLine::Kind::Class) {
                const QString ns = pair->Type->Namespace();
                const QString typeName = pair->Type->Name();
                const TMessageClass *type = rem.RegisterXSClass(std::move(pair->Type), ns, typeName, line.XmlName);
                for (const TFieldDef &f : type->OwnFields())
                    if (!f.ItemName.isEmpty())
                        rem.RegisterExternalPropName(type, f.Name, QStringLiteral("[ArrayItemName=\"%1\"]").arg(f.ItemName));
                if (pair->Element) {
                    const QString elementName = pair->Element->Name();
                    rem.RegisterXSClass(std::move(pair->Element), ns, elementName, line.XmlName);
                }
                ++pair;
            } else {
                registerType(std::move(*listed++));
            }
        }
        for (auto &type : m_derivedEnums)
            registerType(std::move(type));
        for (auto &type : m_derivedLists)
            registerType(std::move(type));
    }

    static void registerType(std::unique_ptr<TTypeDef> type)
    {
        const QString ns = type->Namespace, name = type->Name, xml = type->XmlName;
        RemClassRegistry().RegisterXSInfo(std::move(type), ns, name, xml);
    }

    const TContractFile &m_file;
    QString m_provider;
    QHash<QString, ScopeRecord> m_records;
    QHash<QString, ScopeEnum> m_enums;
    QHash<QString, QStringList> m_byName; // XML name -> the namespaces that have it
    QSet<QString> m_names;
    std::vector<ClassPair> m_classes;
    QHash<QString, const TMessageClass *> m_typeClass; // namespace + XML name -> the module's type class
    QHash<QString, const TMessageClass *> m_classByName;
    std::vector<std::unique_ptr<TTypeDef>> m_listed;
    QHash<QString, const TTypeDef *> m_listedByName;
    std::vector<std::unique_ptr<TTypeDef>> m_derivedEnums, m_derivedLists;
    QHash<QString, const TTypeDef *> m_enumByKey;
    QHash<QString, TTypeDef *> m_listByKey;
    std::vector<BuiltInterface> m_interfaces;
    QHash<QString, Resolved> m_resolved;
};

} // namespace

void RegisterModule(TContractLibrary &library, const QString &module)
{
    ModuleBuilder(library, library.File(module)).Run();
}

} // namespace Contract
