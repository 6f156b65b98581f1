#pragma once
// The elements a band holds. Positions and sizes are in thousandths of a millimetre, relative to the
// band's top-left corner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

struct PrintContext;

enum class TppAlignment { taLeftJustified, taRightJustified, taCentered };

class TppComponent {
public:
    virtual ~TppComponent() = default;
    QString Name;     // the designer's name, such as ppLabel2
    QString UserName; // the name handlers know it by
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;

    // The height this element takes at the context's row (stretching elements grow).
    virtual int PrintHeight(const PrintContext &) const { return Height; }
    // Adds the element's items to the context's page; (x, y) is the band's top-left corner.
    virtual void Print(PrintContext &ctx, int x, int y) const = 0;

protected:
    QRect box(int x, int y) const { return QRect(x + Left, y + Top, Width, Height); }
};

// Shared by the elements that print text. A one-line element prints a line break of its text as a
// space (its box is one line high).
class TppTextComponent : public TppComponent {
public:
    TppTextComponent();
    QFont Font;
    QColor FontColor = Qt::black;
    QColor Color = Qt::white; // background, when not transparent
    bool Transparent = false;
    TppAlignment Alignment = TppAlignment::taLeftJustified;
    // A text wider than its box prints whole instead of cut: the band grows the box (TextFit.h).
    bool AutoSize = false;

    // The line the element prints at the context's row, line breaks turned into spaces.
    QString Line(const PrintContext &ctx) const;
    void Print(PrintContext &ctx, int x, int y) const override;
    // Prints a line in a box and font of the band's choosing (an auto-size text that grew).
    void PrintIn(PrintContext &ctx, const QRect &box, const QFont &font, const QString &line) const;
    QRect BoxAt(int x, int y) const { return box(x, y); }

protected:
    virtual QString value(const PrintContext &) const { return {}; }
    void printBackground(PrintContext &ctx, const QRect &box) const;
};

class TppLabel : public TppTextComponent {
public:
    QString Caption;

protected:
    QString value(const PrintContext &) const override { return Caption; }
};

class TppDBText : public TppTextComponent {
public:
    QString DataField;

protected:
    QString value(const PrintContext &ctx) const override;
};

// A multi-line field: wraps at words, keeps the text's own line breaks (empty lines too) and, when
// Stretch is on, grows downwards to hold every line.
class TppDBMemo : public TppTextComponent {
public:
    QString DataField;
    bool Stretch = true;
    int PrintHeight(const PrintContext &ctx) const override;
    void Print(PrintContext &ctx, int x, int y) const override;

private:
    QStringList lines(const PrintContext &ctx) const;
};

enum class TppVarType { vtPrintDate, vtPrintTime, vtPageNo };

// The print date in the short date format, the print time in the locale's short time format with
// seconds added when it has none (and never a time zone), the page number.
class TppSystemVariable : public TppTextComponent {
public:
    TppVarType VarType = TppVarType::vtPrintDate;

protected:
    QString value(const PrintContext &ctx) const override;
};

enum class TppLinePosition { lpTop, lpBottom, lpLeft, lpRight };

class TppLine : public TppComponent {
public:
    double Weight = 0.75; // points
    TppLinePosition Position = TppLinePosition::lpTop;
    QColor Color = Qt::black;
    void Print(PrintContext &ctx, int x, int y) const override;
};

class TppImage : public TppComponent {
public:
    QImage Picture;
    bool Stretch = false;            // fill the box
    bool MaintainAspectRatio = true; // with Stretch: fit inside the box, anchored left and top
    void Print(PrintContext &ctx, int x, int y) const override;
};

// A data-bound Code 39 bar code, drawn from the box's left edge; a code wider than the box is drawn
// whole so that it still scans.
class TppDBBarCode : public TppComponent {
public:
    TppDBBarCode();
    QString DataField;
    int BarWidth = 254; // narrow element, µm
    int WideBarRatio = 3;
    bool PrintHumanReadable = true;
    QFont Font; // of the human-readable text
    QColor Color = Qt::black;
    void Print(PrintContext &ctx, int x, int y) const override;
};
