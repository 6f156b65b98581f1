/*
 * Walks a field map to turn a query's current row into a JSON object, or a JSON object into named
 * values. Both directions resolve an entry through the same helpers for field name and column, so
 * they agree on naming, and both leave the value itself to JSONValue. A conversion error is caught
 * only to put the map, field and kind in front of its message. Results are built in a local
 * object, so an exception leaves the caller with no partial result.
 */
#include "json/RowToJSON.h"

#include "platform/Exceptions.h"
#include "platform/QuotedValue.h"
#include "json/JSONValue.h"

namespace {

QString fieldName(const TJSONMap &map, int index)
{
    // Trimming only decides whether the name counts as empty; the name itself is returned as
    // stored, blanks included.
    const QString &api = map.Objects(index).NomeColunaAPI();
    return api.trimmed().isEmpty() ? map.Strings(index) : api;
}

// Empty when no column supplies the value.
QString columnOf(const TDeDadosParaJSON &entry) { return entry.NomeColunaDataSet().trimmed(); }

// A field whose value no message may quote.
bool isSecret(const QString &column, const QString &field) { return IsSecretName(column) || IsSecretName(field); }

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString where(const TJSONMap &map, const QString &column, const QString &field, TJSONTipoCampo type)
{
    const QString kind = KindName(type);
    if (column.isEmpty())
        return QStringLiteral("%1, field %2 (%3)").arg(map.Name(), quoted(field), kind);
    return QStringLiteral("%1, column %2 (field %3, %4)").arg(map.Name(), quoted(column), quoted(field), kind);
}

// The fixed values that no column-less field of the map takes.
void checkFixed(const TJSONMap &map, const QVariantMap &fixed)
{
    // Names are compared exactly, case included. A misspelt name, or that of a field which has a
    // column, would otherwise have its value dropped unseen.
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) {
        bool taken = false;
        for (int i = 0; i < map.Count() && !taken; ++i)
            taken = columnOf(map.Objects(i)).isEmpty() && fieldName(map, i) == it.key();
        if (!taken)
            throw Exception(QStringLiteral("%1 has no field %2 without a column").arg(map.Name(), quoted(it.key())));
    }
}

} // namespace

QJsonObject RowToJSON(TQuery &query, const TJSONMap &map, const QVariantMap &fixed)
{
    if (!query.Active() || query.RecNo() < 0)
        throw Exception(QStringLiteral("%1: the query has no current row").arg(map.Name()));
    checkFixed(map, fixed);
    QJsonObject json;
    for (int i = 0; i < map.Count(); ++i) {
        const TDeDadosParaJSON &entry = map.Objects(i);
        const QString field = fieldName(map, i);
        const QString column = columnOf(entry);
        // Inserting an existing key replaces its value, so without this test a later entry would
        // overwrite an earlier one.
        if (json.contains(field))
            throw Exception(QStringLiteral("%1 names the JSON field %2 twice").arg(map.Name(), quoted(field)));
        QVariant value;
        if (column.isEmpty()) {
            // A name absent from fixed gives an invalid QVariant, which is written as null.
            value = fixed.value(field);
        } else {
            const TField *source = query.FindField(column);
            if (!source)
                throw Exception(QStringLiteral("%1: the row has no column %2 (field %3)")
                                    .arg(map.Name(), quoted(column), quoted(field)));
            value = source->Value();
        }
        try {
            // A null is inserted as JSON null and not left out, so a finished object has exactly
            // one key for each entry of the map.
            json.insert(field, ToJSONValue(value, entry.TipoDoCampoJSON(), !isSecret(column, field)));
        } catch (const Exception &e) {
            throw Exception(where(map, column, field, entry.TipoDoCampoJSON()) + QStringLiteral(": ") + e.Message());
        }
    }
    return json;
}

// With an entry of column VALOR and field TituloValor, the JSON value 10.5 comes back under the
// name VALOR. Fields of the object that the map does not name are ignored.
QVariantMap JSONToValues(const QJsonObject &json, const TJSONMap &map)
{
    QVariantMap values;
    for (int i = 0; i < map.Count(); ++i) {
        const TDeDadosParaJSON &entry = map.Objects(i);
        const QString field = fieldName(map, i);
        const QString column = columnOf(entry);
        const auto it = json.constFind(field);
        // Only an absent field is refused here; one present as JSON null passes and gives a null
        // QVariant.
        if (it == json.constEnd())
            throw Exception(QStringLiteral("%1: the JSON object has no field %2").arg(map.Name(), quoted(field)));
        try {
            values.insert(column.isEmpty() ? field : column,
                          FromJSONValue(*it, entry.TipoDoCampoJSON(), !isSecret(column, field)));
        } catch (const Exception &e) {
            // The empty column makes the message name the JSON field alone, as no dataset takes
            // part in reading.
            throw Exception(where(map, QString(), field, entry.TipoDoCampoJSON()) + QStringLiteral(": ") + e.Message());
        }
    }
    return values;
}
