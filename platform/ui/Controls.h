#pragma once
// The small building blocks of the system's forms: panels that dock their children, flat speed
// buttons with a hint and a picture above the caption, the tool-bar row, its divider and the bevel
// line under it.
#include "platform/ui/TAlignLayout.h"

#include <QFrame>
#include <QToolButton>

class QHBoxLayout;

// Navy, the colour of every tool-bar caption.
inline constexpr QRgb clNavy = 0x000080;

class TPanel : public QFrame {
    Q_OBJECT
public:
    TPanel(QWidget *parent, const QString &name, const QColor &color = QColor());
    TAlignLayout *Layout() const { return m_layout; }
    void Align(QWidget *child, TAlign align, int size = 0) { m_layout->AddWidget(child, align, size); }

private:
    TAlignLayout *m_layout;
};

// The documented size is a minimum: the button grows to show its whole caption in the font and
// language in use (a tool bar lays it out at that width; a button placed by hand takes it when built).
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(QWidget *parent, const QString &name, const QString &caption, QSize size = QSize(65, 26));

    QSize sizeHint() const override;

    // The hint is kept even when it is not shown; shown hints become the tool tip.
    void SetHint(const QString &hint, bool shown);
    const QString &Hint() const { return m_hint; }
    bool ShowHint() const { return !toolTip().isEmpty(); }
    // The picture drawn above the caption.
    void SetGlyph(const QIcon &glyph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};

// The row of tool-bar buttons, left to right.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    TToolBar(QWidget *parent, const QString &name);
    void Add(QWidget *control);
    void Insert(int position, QWidget *control);
    void InsertAfter(QWidget *anchor, QWidget *control);
    // Controls in their order on the bar.
    QList<QWidget *> Controls() const;

private:
    QHBoxLayout *m_row;
};

// A flat button showing a picture and no caption, its hint shown (the preview's page buttons).
TSpeedButton *PictureButton(QWidget *parent, const QString &name, const QString &hint, const QIcon &glyph);

// A tool-bar divider: a vertical rule in a gap of the given width.
class TToolDivider : public QFrame {
    Q_OBJECT
public:
    TToolDivider(QWidget *parent, const QString &name, int width = 8);
};

// The sunken rule under a tool bar.
class TBevel : public QFrame {
    Q_OBJECT
public:
    TBevel(QWidget *parent, const QString &name);
};

class TForm;

// The white tool-bar strip across the top of a form, docked there: a 5 px top margin, the button
// row and the rule under it.
struct TToolBarStrip {
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
};
TToolBarStrip AddToolBarStrip(TForm *form);

// The forms' font: "MS Sans Serif" 8 pt (11 px high at 96 dpi).
QFont FormFont();

// Background colour of a widget (panels, forms).
void SetColor(QWidget *widget, const QColor &color);
// Font colour of a widget and of the children that take their font from it; disabled, they keep the
// style's grey.
void SetFontColor(QWidget *widget, const QColor &color);
