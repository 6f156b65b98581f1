#pragma once
// What an element needs while it prints: the row, the page, the run's clock and fonts, and the page
// it adds its items to.
#include "platform/report/DisplayList.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

class TppBDEPipeline;

struct PrintContext {
    TppBDEPipeline *pipeline = nullptr;
    int row = 0;
    int pageNo = 1;
    QDateTime printed;
    FontTable *fonts = nullptr;
    Page *page = nullptr;
    QVector<QImage> *recentImages = nullptr; // the run's last pictures, to share equal ones
    QStringList *errors = nullptr;           // elements that could not print their value, for the run
    int right = 0; // µm: right edge of the column or printable area the band prints in (0: none)

    // The value of a field at the current row; null without a pipeline.
    QVariant Field(const QString &name) const;
    // A value as the report prints it: dates in the short date format.
    static QString Text(const QVariant &value);
    // An equal picture printed before, so that outputs store one copy of a picture that every page
    // prints (handlers usually load it afresh for each page).
    QImage Intern(const QImage &picture) const;
};
