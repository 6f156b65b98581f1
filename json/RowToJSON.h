#pragma once
// The current row of an open query written as a JSON object through a field map, and such an
// object read back into named values. Values are written and read as JSONValue.h describes.
//
// Every entry of the map gives one JSON field, named by the entry's API name or, when that is
// empty, by its key. Its value comes from the entry's dataset column, found in the row without
// regard to case. An entry whose column is empty or blank has no column: its value is
// taken from `fixed` by JSON field name, and is null when `fixed` does not name it.
//
// Nothing is written silently wrong: no current row, a column the row lacks, a value that does
// not fit its kind, two entries naming one JSON field, or a fixed value that no column-less field
// takes raises Exception naming the map and the column or field. The value of a secret's field
// (IsSecretName of its column or JSON name) is never quoted.
#include "platform/db/TQuery.h"
#include "json/TJSONMap.h"

#include <QJsonObject>
#include <QVariantMap>

QJsonObject RowToJSON(TQuery &query, const TJSONMap &map, const QVariantMap &fixed = {});

// Every field of the map read from json, each value named by its entry's dataset column or, for
// an entry without a column, by its JSON field name. A field missing from the object, or holding
// a value of another kind, raises Exception naming the map and the field.
QVariantMap JSONToValues(const QJsonObject &json, const TJSONMap &map);
