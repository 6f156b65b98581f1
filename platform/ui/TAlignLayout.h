#pragma once
// Docks children to the edges of their parent the way the system's forms are laid out: top-docked
// children first (in order, each taking its height from the top of what is left), then bottom,
// left and right, and a client child takes the rest. Hidden children take no room.
#include <QLayout>
#include <QList>

enum class TAlign { Top, Bottom, Left, Right, Client };

class TAlignLayout : public QLayout {
public:
    explicit TAlignLayout(QWidget *parent);
    ~TAlignLayout() override;

    // size: the height of a top or bottom child, the width of a left or right one.
    void AddWidget(QWidget *widget, TAlign align, int size = 0);
    void SetSize(QWidget *widget, int size);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Item {
        QLayoutItem *item;
        TAlign align;
        int size;
    };
    QSize docked() const;
    QList<Item> m_items;
};
