/*
 * Keeps a list of key and entry pairs and fills such lists from tables. The two builders differ in
 * what the key means: MapByColumn stores the column both as key and in the entry, while MapByKey
 * leaves the entry's names empty and relies on the key. Lookups scan from the front.
 */
#include "json/TJSONMap.h"

#include <type_traits>

// Releasing an entry cannot fail, so releasing a map always reaches every one of its entries.
static_assert(std::is_nothrow_destructible_v<TDeDadosParaJSON>);

namespace {
// A plain int, so maps must not be made or released on two threads at once.
int g_live = 0;
}

TJSONMap::TJSONMap(QString name) : m_name(std::move(name)) { ++g_live; }

TJSONMap::~TJSONMap() noexcept { --g_live; }

int TJSONMap::LiveCount() { return g_live; }

// The entry must not be null, because Objects dereferences it unchecked. Growing the list moves
// the pointers and not the entries, so references to entries survive an Add, while those returned
// by Strings may not.
void TJSONMap::Add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_pairs.push_back(Pair{key, std::move(entry)});
}

int TJSONMap::IndexOf(const QString &key) const
{
    for (size_t i = 0; i < m_pairs.size(); ++i)
        if (m_pairs[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TDeDadosParaJSON *TJSONMap::Find(const QString &key) const
{
    const int index = IndexOf(key);
    return index < 0 ? nullptr : m_pairs[size_t(index)].entry.get();
}

std::unique_ptr<TJSONMap> MapByColumn(const char *name, std::initializer_list<TColumnField> fields)
{
    auto map = std::make_unique<TJSONMap>(QString::fromUtf8(name));
    for (const TColumnField &f : fields) {
        const QString column = QString::fromUtf8(f.column);
        map->Add(column, std::make_unique<TDeDadosParaJSON>(column, QString::fromUtf8(f.apiName), f.type));
    }
    return map;
}

std::unique_ptr<TJSONMap> MapByKey(const char *name, std::initializer_list<TKeyField> fields)
{
    auto map = std::make_unique<TJSONMap>(QString::fromUtf8(name));
    for (const TKeyField &f : fields)
        map->Add(QString::fromUtf8(f.field), std::make_unique<TDeDadosParaJSON>(QString(), QString(), f.type));
    return map;
}
