/*
 * Registers message classes, type descriptions and property options, and finds them by pointer, by
 * module and name, or by XML namespace and name. Registering stores the entry, its owner and a
 * pointer lookup at once; catchUp fills the name indexes when a name lookup next needs them. Class
 * names are unique within a module, while several classes or types may share an XML name. RollBack
 * undoes registrations newest first, back to a Mark, and leaves the builtins in place.
 */
#include "platform/soap/RemClassRegistry.h"

#include "platform/Exceptions.h"

#include <algorithm>

using Guard = std::lock_guard<std::recursive_mutex>;

TRemotableClassRegistry::TRemotableClassRegistry()
{
    registerBuiltin("string", TXSKind::Text);
    registerBuiltin("normalizedString", TXSKind::Text);
    registerBuiltin("anyURI", TXSKind::Text);
    registerBuiltin("QName", TXSKind::Text);
    registerBuiltin("base64Binary", TXSKind::Text);
    registerBuiltin("hexBinary", TXSKind::Text);
    registerBuiltin("boolean", TXSKind::Boolean);
    registerBuiltin("unsignedByte", TXSKind::UnsignedByte);
    registerBuiltin("byte", TXSKind::Short);
    registerBuiltin("short", TXSKind::Short);
    // An unsigned type may need the next wider kind: unsignedShort reaches 65535, past the 32767
    // of short, so it goes to Int, and unsignedInt reaches 4294967295, past int, so it goes to
    // Long.
    registerBuiltin("unsignedShort", TXSKind::Int);
    registerBuiltin("int", TXSKind::Int);
    registerBuiltin("integer", TXSKind::Long);
    registerBuiltin("unsignedInt", TXSKind::Long);
    registerBuiltin("long", TXSKind::Long);
    registerBuiltin("float", TXSKind::Double);
    registerBuiltin("double", TXSKind::Double);
    registerBuiltin("decimal", TXSKind::Decimal);
    registerBuiltin("dateTime", TXSKind::DateTime);
    registerBuiltin("anyType", TXSKind::Variant);
}

// Runs from the constructor, before other types exist. Builtins lie in m_builtins, which Mark does
// not count, and at the bottom of m_ownedTypes, so RollBack never reaches them. They are indexed
// at once and so stand ahead of a later type with the same namespace and name.
void TRemotableClassRegistry::registerBuiltin(const char *xmlName, TXSKind kind)
{
    auto type = std::make_unique<TTypeDef>();
    type->Kind = TTypeDefKind::Builtin;
    type->Name = type->XmlName = QString::fromLatin1(xmlName);
    type->Namespace = XSDNamespace();
    type->Item.Kind = kind;
    m_builtins.push_back({type.get(), type->Namespace, type->Name, QString()});
    m_typesByXml[key(type->Namespace, type->Name)].push_back(&m_builtins.back());
    m_typeEntry.insert(type.get(), &m_builtins.back());
    m_ownedTypes.push_back(std::move(type));
}

const TMessageClass *TRemotableClassRegistry::RegisterXSClass(std::unique_ptr<TMessageClass> cls, const QString &ns,
                                                              const QString &name, const QString &externalName,
                                                              bool scalar, TObjMultiOptions multiRef)
{
    const TMessageClass *c = cls.get();
    std::vector<TXSClassRegistration> one;
    one.push_back({std::move(cls), ns, name, externalName, scalar, multiRef});
    RegisterXSClasses(std::move(one));
    return c;
}

// All checks come before the first entry is added, so a refused batch registers none of its
// classes.
void TRemotableClassRegistry::RegisterXSClasses(std::vector<TXSClassRegistration> classes)
{
    Guard guard(m_lock);
    for (const TXSClassRegistration &r : classes)
        if (!r.Class)
            throw Exception(QStringLiteral("No class given for %1").arg(r.Name));
    // by module and name, so that a name given twice lies next to itself; modules by number, in their order
    // of first appearance (a batch mostly holds one), so that sorting compares names
    std::vector<const QString *> modules;
    using Name = std::pair<size_t, QStringView>;
    std::vector<Name> names;
    names.reserve(classes.size());
    size_t module = 0;
    for (const TXSClassRegistration &r : classes) {
        // module still holds the previous class's number, so the search runs only when the module
        // changes. Classes of modules A, A, B, A get the numbers 0, 0, 1, 0.
        if (modules.empty() || *modules[module] != r.Class->Module()) {
            module = size_t(std::find_if(modules.begin(), modules.end(),
                                         [&](const QString *m) { return *m == r.Class->Module(); }) -
                            modules.begin());
            if (module == modules.size())
                modules.push_back(&r.Class->Module());
        }
        names.emplace_back(module, r.Name);
    }
    std::sort(names.begin(), names.end());
    // Sorted, two entries (0, "X") are adjacent and refused, while (0, "X") and (1, "X") differ:
    // two modules may use the same name.
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end())
        throw Exception(
            QStringLiteral("Class %1 of %2 is registered twice").arg(twice->second, *modules[twice->first]));
    // against the registry, for a module that has classes there already
    std::vector<size_t> counts(modules.size());
    for (const Name &n : names)
        ++counts[n.first];
    // ClassByName brings the indexes up to date, so it is called only for modules that already
    // have classes; a batch of new modules leaves that work for later. It locks again, which the
    // recursive mutex allows.
    for (size_t m = 0; m < modules.size(); ++m)
        if (m_moduleClasses.contains(*modules[m]))
            for (const Name &n : names)
                if (n.first == m && ClassByName(*modules[m], n.second.toString()))
                    throw Exception(QStringLiteral("Class %1 of %2 is registered twice").arg(n.second, *modules[m]));
    for (size_t m = 0; m < modules.size(); ++m)
        m_moduleClasses[*modules[m]] += counts[m];
    // room for the batch at once: growing step by step would rehash the table several times over
    if (m_classEntry.capacity() < m_classEntry.size() + qsizetype(classes.size()))
        m_classEntry.reserve(m_classEntry.size() + qsizetype(classes.size()));
    for (TXSClassRegistration &r : classes) {
        const TMessageClass *c = r.Class.get();
        m_ownedClasses.push_back(std::move(r.Class));
        m_classes.push_back({c, r.Namespace, r.Name, r.ExternalName, r.Scalar, r.MultiRef});
        // This map, and later the indexes, point to the entry itself, so m_classes has to keep its
        // elements in place as it grows.
        m_classEntry.insert(c, &m_classes.back());
    }
}

// Unlike classes, types are not checked for a repeated name; those sharing an XML name are listed
// together and FindType picks among them.
const TTypeDef *TRemotableClassRegistry::RegisterXSInfo(std::unique_ptr<TTypeDef> type, const QString &ns,
                                                        const QString &name, const QString &externalName)
{
    Guard guard(m_lock);
    if (!type)
        throw Exception(QStringLiteral("No type given for %1").arg(name));
    const TTypeDef *t = type.get();
    m_ownedTypes.push_back(std::move(type));
    m_types.push_back({t, ns, name, externalName});
    m_typeEntry.insert(t, &m_types.back());
    return t;
}

void TRemotableClassRegistry::RegisterExternalPropName(const TMessageClass *cls, const QString &property,
                                                       const QString &options)
{
    Guard guard(m_lock);
    if (!m_classEntry.contains(cls))
        throw Exception(QStringLiteral("Class %1 is not registered").arg(cls ? cls->Name() : QStringLiteral("(none)")));
    if (cls->FieldIndex(property) < 0)
        throw Exception(QStringLiteral("Class %1 has no property %2").arg(cls->Name(), property));
    m_props.push_back({cls, property, options});
}

const TMessageClass *TRemotableClassRegistry::FindClass(const QString &ns, const QString &xmlName,
                                                        const QString &module) const
{
    Guard guard(m_lock);
    catchUp();
    // An unknown key gives an empty list and so nullptr; an empty module accepts the first class
    // registered under the XML name.
    for (const TRemClassEntry *e : m_classesByXml.value(key(ns, xmlName)))
        if (module.isEmpty() || e->Class->Module() == module)
            return e->Class;
    return nullptr;
}

std::vector<const TRemClassEntry *> TRemotableClassRegistry::ClassEntries(const QString &ns,
                                                                          const QString &xmlName) const
{
    Guard guard(m_lock);
    catchUp();
    return m_classesByXml.value(key(ns, xmlName));
}

const TRemClassEntry *TRemotableClassRegistry::ClassEntry(const TMessageClass *cls) const
{
    Guard guard(m_lock);
    // Needs no catchUp, as this map is filled on registration.
    return m_classEntry.value(cls);
}

const TMessageClass *TRemotableClassRegistry::ClassByName(const QString &module, const QString &name) const
{
    Guard guard(m_lock);
    catchUp();
    return m_classByName.value(key(module, name));
}

const TTypeDef *TRemotableClassRegistry::FindType(const QString &ns, const QString &xmlName,
                                                  const QString &module) const
{
    Guard guard(m_lock);
    catchUp();
    for (const TRemTypeEntry *e : m_typesByXml.value(key(ns, xmlName)))
        if (module.isEmpty() || e->Type->Module == module)
            return e->Type;
    return nullptr;
}

const TRemTypeEntry *TRemotableClassRegistry::TypeEntry(const TTypeDef *type) const
{
    Guard guard(m_lock);
    return m_typeEntry.value(type);
}

QString TRemotableClassRegistry::ExternalPropOptions(const TMessageClass *cls, const QString &property) const
{
    Guard guard(m_lock);
    // The first entry for a property counts. An empty result means either no entry or one with
    // empty options.
    for (const TExtPropEntry &e : m_props)
        if (e.Class == cls && e.Property == property)
            return e.Options;
    return QString();
}

bool TRemotableClassRegistry::HasClassesOf(const QString &module) const
{
    Guard guard(m_lock);
    // Exact without catchUp: counts change on registration, and RollBack erases a module whose
    // count reaches zero.
    return m_moduleClasses.contains(module);
}

// Callers must hold m_lock, as this const method changes the indexes. Each counter tells how many
// entries from the front are indexed, so only new ones are visited and the lists fill in
// registration order.
void TRemotableClassRegistry::catchUp() const
{
    for (; m_indexedClasses < m_classes.size(); ++m_indexedClasses) {
        const TRemClassEntry &e = m_classes[m_indexedClasses];
        m_classesByXml[key(e.Namespace, e.XmlName())].push_back(&e);
        m_classByName.insert(key(e.Class->Module(), e.Name), e.Class);
    }
    for (; m_indexedTypes < m_types.size(); ++m_indexedTypes) {
        const TRemTypeEntry &e = m_types[m_indexedTypes];
        m_typesByXml[key(e.Namespace, e.XmlName())].push_back(&e);
    }
}

TRemotableClassRegistry::TMark TRemotableClassRegistry::Mark() const
{
    Guard guard(m_lock);
    return {m_classes.size(), m_types.size(), m_props.size()};
}

namespace {

// Entries go in the reverse order of their registration, so each is the last of its lookup list.
template <class Key, class Entry> void dropLast(QHash<Key, std::vector<const Entry *>> &byXml, const Key &key)
{
    // The key must already have a list: [] would add an empty one, on which pop_back is undefined.
    auto &list = byXml[key];
    list.pop_back();
    if (list.empty())
        byXml.remove(key);
}

} // namespace

void TRemotableClassRegistry::RollBack(const TMark &mark)
{
    Guard guard(m_lock);
    // An option needs its class registered first, so options of the classes dropped below lie past
    // the mark and go here.
    m_props.resize(std::min(mark.Props, m_props.size()));
    while (m_types.size() > mark.Types) {
        const TRemTypeEntry &e = m_types.back();
        // Equal only if the last type has been indexed. With 10 types, 8 indexed and a mark of 6,
        // the first two removals skip the index and the next two also leave it, so both counts end
        // at 6.
        if (m_indexedTypes == m_types.size()) {
            dropLast(m_typesByXml, key(e.Namespace, e.XmlName()));
            --m_indexedTypes;
        }
        m_typeEntry.remove(e.Type);
        m_types.pop_back();
        m_ownedTypes.pop_back();
    }
    while (m_classes.size() > mark.Classes) {
        const TRemClassEntry &e = m_classes.back();
        if (m_indexedClasses == m_classes.size()) {
            dropLast(m_classesByXml, key(e.Namespace, e.XmlName()));
            // Names are unique within a module, so this cannot take away another class's entry.
            m_classByName.remove(key(e.Class->Module(), e.Name));
            --m_indexedClasses;
        }
        const auto count = m_moduleClasses.find(e.Class->Module());
        if (--*count == 0)
            m_moduleClasses.erase(count);
        m_classEntry.remove(e.Class);
        m_classes.pop_back();
        m_ownedClasses.pop_back();
    }
}
