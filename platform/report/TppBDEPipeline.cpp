#include "platform/report/TppBDEPipeline.h"

#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"

#include <QCoreApplication>

namespace {
// The messages below in the session's language: the catalogue's context TppBDEPipeline.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(TppBDEPipeline)
};
} // namespace

TQuery *TppBDEPipeline::query() const
{
    if (!DataSource || !DataSource->DataSet)
        throw Exception(Words::tr("%1: no data set to read").arg(objectName().isEmpty() ? UserName : objectName()));
    return DataSource->DataSet;
}

void TppBDEPipeline::Open()
{
    TQuery *q = query();
    if (!q->Active())
        q->Open();
    m_current = 0;
}

bool TppBDEPipeline::HasRow(int row)
{
    TQuery *q = query();
    while (q->FetchedRows() <= row && q->FetchMore(1) > 0) {
    }
    return row >= 0 && row < q->FetchedRows();
}

QVariant TppBDEPipeline::Value(int row, const QString &field)
{
    TQuery *q = query();
    const TField &f = q->FieldByName(field);
    // typed as the field reads it: a date column prints as a date, not as the driver's text
    return TField::Convert(q->ValueAt(row, f.Index()), f.DataType());
}
