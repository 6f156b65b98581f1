/*
 * Reads fields of the current row, turns values into printed text and swaps a picture for an equal
 * one printed recently.
 */
#include "platform/report/PrintContext.h"

#include "platform/FormatSettings.h"
#include "platform/report/TppBDEPipeline.h"

QVariant PrintContext::Field(const QString &name) const { return pipeline ? pipeline->Value(row, name) : QVariant(); }

QString PrintContext::Text(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(FormatSettings().ShortDateFormat);
    case QMetaType::QDate:
        return value.toDate().toString(FormatSettings().ShortDateFormat);
    default:
        return value.toString();
    }
}

QImage PrintContext::Intern(const QImage &picture) const
{
    if (!recentImages)
        return picture;
    // Equality compares the pictures' contents; the copy returned keeps the earlier one's
    // cacheKey, by which PdfDevice stores a picture once.
    for (const QImage &seen : *recentImages)
        if (seen == picture)
            return seen;
    constexpr int Kept = 8;
    // The longest-held picture goes first; a match does not renew its place.
    if (recentImages->size() >= Kept)
        recentImages->removeFirst();
    recentImages->append(picture);
    return picture;
}
