#pragma once
// The run's fonts for cairo: each QFont as the font file Qt itself resolved it to (so the PDF embeds
// the glyphs the screen shows, as a subset), and each distinct line of text turned into glyphs once.
#include "platform/report/DisplayList.h"

#include <QHash>
#include <QRawFont>
#include <cairo.h>
#include <vector>

class CairoTextFonts {
public:
    explicit CairoTextFonts(const FontTable &fonts) : m_table(fonts) {}
    ~CairoTextFonts();
    CairoTextFonts(const CairoTextFonts &) = delete;
    CairoTextFonts &operator=(const CairoTextFonts &) = delete;

    // Shows a line of the run's font `font` with its pen at (x, baseline); user space in µm.
    void Show(cairo_t *cr, int font, const QString &text, double x, double baseline);

private:
    struct Face {
        cairo_font_face_t *face = nullptr; // the file's, owned by m_files
        QRawFont raw;                      // at one pixel a µm: advances come out in µm
        double size = 0;                   // em, µm
        std::vector<double> advances;      // by glyph index, µm; negative: not known yet
    };
    struct Key {
        int font;
        QString text;
        bool operator==(const Key &o) const { return font == o.font && text == o.text; }
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, k.font, k.text); }

    Face &face(int font);
    const std::vector<cairo_glyph_t> &glyphs(int font, const QString &text);

    const FontTable &m_table;
    std::vector<Face> m_faces;
    QHash<std::pair<QByteArray, int>, cairo_font_face_t *> m_files; // by font file and face index
    QHash<Key, std::vector<cairo_glyph_t>> m_lines;                 // glyphs of a line from x = 0 on its baseline
    std::vector<cairo_glyph_t> m_placed;                            // reused for each line shown
};
