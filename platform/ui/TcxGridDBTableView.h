#pragma once
// The grid suite's table view over a data source: persistent columns bound to fields by name (a
// binding may change while the form runs), hidden columns, check-box columns that write their
// checked or unchecked text into the query's row cache, whole-row selection, columns that share the
// width or fit their content, and a custom-draw event that chooses each cell's colours.
#include "platform/ui/TDBGrid.h"

#include <QColor>
#include <QRect>

class QPainter;
class TcxGridDBTableView;

class TcxGridDBColumn : public TDBGridColumn {
    Q_OBJECT
public:
    TcxGridDBColumn(TcxGridDBTableView *view, const QString &name);

    enum class TKind { Text, CheckBox };
    TKind Kind = TKind::Text;
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    bool Editing = false; // only an editing check-box column takes ticks
    int MinWidth = 0;

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // A caption set on purpose, also an empty one (otherwise the field's display name is shown).
    void SetCaption(const QString &caption);
    bool CaptionAssigned() const { return m_captionAssigned; }
    void SetFieldName(const QString &fieldName);

private:
    bool m_visible = true;
    bool m_captionAssigned = false;
};

// What a custom-draw handler sees of one cell and the colours it chooses. The handler may paint the
// cell's background on Canvas; the view then draws the content with TextColor.
struct TcxCustomDrawCell {
    QPainter *Canvas;
    QRect Bounds;
    int Row;
    TcxGridDBColumn *Column;
    bool Selected;
    QColor TextColor;
    QColor BrushColor;
};

class TcxGridDBTableView : public TDBGrid {
    Q_OBJECT
public:
    TcxGridDBTableView(QWidget *parent, const QString &name);

    TcxGridDBColumn *CreateColumn(const QString &name);
    TcxGridDBColumn *Column(int index) const;
    int ColumnCount() const { return int(Columns().size()); }

    // Columns share the view's width in proportion to their content (true) or keep their own.
    bool ColumnAutoWidth() const { return m_autoWidth; }
    void SetColumnAutoWidth(bool on);
    // Fits every visible column to its title and the first screenful of rows (not narrower than its
    // minimum).
    void ApplyBestFit();

    // The text a cell shows, also of a hidden column.
    QString DisplayText(int row, int column) const;
    // The row the focus is on; -1 when none.
    int FocusedRow() const;
    int RowCount() const;

    std::function<void(TcxCustomDrawCell &cell)> OnCustomDrawCell;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyView();
    void shareWidth();

    bool m_autoWidth = false;
};
