#pragma once
// The run's fonts for cairo: each QFont as the font file Qt itself resolved it to (so the PDF embeds
// the glyphs the screen shows, as a subset); each character's glyph and each glyph's advance asked of
// the font once.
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
        cairo_font_face_t *face = nullptr;     // the file's, owned by m_files
        cairo_scaled_font_t *scaled = nullptr; // at the face's size, once first shown
        QRawFont raw;                          // at one pixel a µm: advances come out in µm
        double size = 0;                       // em, µm
        std::vector<double> advances;          // by glyph index, µm; negative: not known yet
        QHash<char16_t, quint32> glyphs;       // by character of the basic plane
    };

    Face &face(int font);
    static double advance(Face &f, quint32 glyph);
    static quint32 glyphOf(Face &f, char16_t c);
    // The line's glyphs into m_placed, the first with its pen at (x, baseline).
    void layOut(Face &f, const QString &text, double x, double baseline);

    const FontTable &m_table;
    std::vector<Face> m_faces;
    QHash<std::pair<QByteArray, int>, cairo_font_face_t *> m_files; // by font file and face index
    std::vector<cairo_glyph_t> m_placed;                            // reused for each line shown
};
