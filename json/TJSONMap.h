#pragma once
// A field map: (key, entry) pairs kept in the order they were added, not sorted, duplicates allowed;
// the map owns its entries. Keys compare without regard to case and a lookup finds the first pair
// whose key matches, so a key that occurs more than once (empty, a single blank) reaches its later
// entries only by walking the map.
#include "json/UDeDadosParaJSON.h"

#include <initializer_list>
#include <memory>
#include <vector>

class TJSONMap {
public:
    explicit TJSONMap(QString name);
    ~TJSONMap() noexcept;
    TJSONMap(const TJSONMap &) = delete;
    TJSONMap &operator=(const TJSONMap &) = delete;

    // The map's own name (the library-wide variable's), quoted by error messages.
    const QString &Name() const { return m_name; }

    int Count() const { return int(m_pairs.size()); }
    const QString &Strings(int index) const { return m_pairs.at(size_t(index)).key; }
    const TDeDadosParaJSON &Objects(int index) const { return *m_pairs.at(size_t(index)).entry; }
    void Add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry);

    // Position of the first pair whose key matches, or -1.
    int IndexOf(const QString &key) const;
    // Entry of the first pair whose key matches, or none.
    const TDeDadosParaJSON *Find(const QString &key) const;

    // Maps alive in the process, so a release can be checked.
    static int LiveCount();

private:
    struct Pair {
        QString key;
        std::unique_ptr<TDeDadosParaJSON> entry;
    };
    QString m_name;
    std::vector<Pair> m_pairs;
};

// A map whose key is each entry's dataset column.
struct TColumnField {
    const char *column;
    TJSONTipoCampo type;
    const char *apiName;
};
std::unique_ptr<TJSONMap> MapByColumn(const char *name, std::initializer_list<TColumnField> fields);

// A map whose key alone names the JSON field; each entry's column and API name stay empty.
struct TKeyField {
    const char *field;
    TJSONTipoCampo type;
};
std::unique_ptr<TJSONMap> MapByKey(const char *name, std::initializer_list<TKeyField> fields);
