#pragma once
// Clicks a data grid the way a user does.
#include "platform/ui/TDBGrid.h"

#include <QHeaderView>
#include <QTest>

// A click on the title of a column (0-based).
inline void ClickTitle(TDBGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}
