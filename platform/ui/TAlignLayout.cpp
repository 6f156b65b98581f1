/*
 * Lays children out by cutting strips off a shrinking rectangle. AddWidget and addItem record each
 * item with its edge and size, setGeometry goes through the records once for each kind of edge,
 * and docked adds the same sizes up for the size hints. A change of size takes effect through
 * invalidate, which makes Qt ask for a new layout.
 */
#include "platform/ui/TAlignLayout.h"

#include <QWidget>

TAlignLayout::TAlignLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    // The layout owns the items, not the widgets in them: deleting a QWidgetItem leaves its widget
    // to the parent.
    for (const Item &i : m_items)
        delete i.item;
}

void TAlignLayout::AddWidget(QWidget *widget, TAlign align, int size)
{
    addChildWidget(widget);
    m_items.append({new QWidgetItem(widget), align, size});
    invalidate();
}

void TAlignLayout::SetSize(QWidget *widget, int size)
{
    for (Item &i : m_items)
        if (i.item->widget() == widget)
            i.size = size;
    invalidate();
}

void TAlignLayout::addItem(QLayoutItem *item) { m_items.append({item, TAlign::Client, 0}); }

QLayoutItem *TAlignLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].item : nullptr;
}

QLayoutItem *TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership of the item passes to the caller here, since the destructor no longer finds it in
    // the list.
    return m_items.takeAt(index).item;
}

QSize TAlignLayout::docked() const
{
    QSize s(0, 0);
    for (const Item &i : m_items) {
        if (i.item->isEmpty())
            continue;
        if (i.align == TAlign::Top || i.align == TAlign::Bottom)
            s.rheight() += i.size;
        else if (i.align == TAlign::Left || i.align == TAlign::Right)
            s.rwidth() += i.size;
    }
    return s;
}

QSize TAlignLayout::sizeHint() const { return docked().expandedTo(QSize(1, 1)); }

QSize TAlignLayout::minimumSize() const { return docked(); }

void TAlignLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that contentsRect reads next, so this call has to come
    // first.
    QLayout::setGeometry(rect);
    QRect rest = contentsRect();
    // Top and bottom strips are cut first and span the full width; left and right ones get only
    // the height between them. A client child does not reduce the rest, so several would share one
    // rectangle.
    for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
        for (const Item &i : m_items) {
            if (i.align != pass || i.item->isEmpty())
                continue;
            QRect r = rest;
            switch (pass) {
            case TAlign::Top:
                r.setHeight(i.size);
                rest.setTop(rest.top() + i.size);
                break;
            case TAlign::Bottom:
                // QRect::bottom() is the last row inside: with a rest of 0 to 99 and a size of 20,
                // the strip starts at 80 and the rest then ends at 79.
                r.setTop(rest.bottom() + 1 - i.size);
                rest.setBottom(rest.bottom() - i.size);
                break;
            case TAlign::Left:
                r.setWidth(i.size);
                rest.setLeft(rest.left() + i.size);
                break;
            case TAlign::Right:
                r.setLeft(rest.right() + 1 - i.size);
                rest.setRight(rest.right() - i.size);
                break;
            case TAlign::Client:
                break;
            }
            i.item->widget() ? i.item->widget()->setGeometry(r) : i.item->setGeometry(r);
        }
    }
}
