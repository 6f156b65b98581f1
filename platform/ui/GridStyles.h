#pragma once
// The grid styles and style sheets the data module offers to the system's grids.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

struct TcxStyle {
    QString name;
    QColor color;                    // background
    std::optional<QFont> font;       // "not set": the grid's own font
    std::optional<QColor> textColor; // "not set": the grid's own text colour
};

struct TcxStyleSheet {
    QString name;
    QString caption;
    QHash<QString, QString> assignments; // slot ("Content", "Selection", ...) -> style name
};

class TcxStyleRepository {
public:
    TcxStyleRepository();
    const TcxStyle *Style(const QString &name) const;
    const TcxStyleSheet *Sheet(const QString &name) const;
    // The style a sheet assigns to a slot, or none.
    const TcxStyle *StyleFor(const QString &sheet, const QString &slot) const;
    int StyleCount() const { return int(m_styles.size()); }

private:
    QList<TcxStyle> m_styles;
    QList<TcxStyleSheet> m_sheets;
};
