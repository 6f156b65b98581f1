#pragma once
// The outline of a report run: one entry per group (level 0) where the group starts, and under it
// one entry per page the group covers (level 1). The preview shows it as a tree and a PDF file
// carries it as bookmarks.
#include <QList>
#include <QString>

struct OutlineEntry {
    QString title; // the group's value for level 0, "Página N" style text for level 1
    int level = 0; // 0 group, 1 page
    int page = 1;  // 1-based page the entry goes to
};

using ReportOutline = QList<OutlineEntry>;
