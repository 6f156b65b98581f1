#include "platform/report/CairoTextFonts.h"

#include "platform/Exceptions.h"
#include "platform/report/TextMetrics.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <mutex>

namespace {
// The messages below in the session's language: the catalogue's context CairoTextFonts.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CairoTextFonts)
};

FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            throw Exception(Words::tr("FreeType could not start"));
        return l;
    }();
    return library;
}

cairo_user_data_key_t faceKey;

// The file Qt resolved a font to, found again by family, weight and slant in the same font
// configuration: its path and face index; an empty path when fontconfig finds nothing.
std::pair<QByteArray, int> fontFile(const QString &family, const QRawFont &raw)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(raw.weight()));
    FcPatternAddInteger(pattern, FC_SLANT, raw.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8 *file = nullptr;
    int index = 0;
    std::pair<QByteArray, int> found;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = {QByteArray(reinterpret_cast<const char *>(file)), index};
    }
    if (match)
        FcPatternDestroy(match);
    return found;
}

// A font file opened for cairo; null when FreeType cannot read it.
cairo_font_face_t *openFace(const std::pair<QByteArray, int> &file)
{
    static std::mutex lock; // FreeType's library is shared
    const std::lock_guard<std::mutex> guard(lock);
    FT_Face face = nullptr;
    if (FT_New_Face(freetype(), file.first.constData(), file.second, &face) != 0)
        return nullptr;
    cairo_font_face_t *cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // the FreeType face lives as long as cairo's face, which cairo may keep past our reference
    cairo_font_face_set_user_data(cairoFace, &faceKey, face, [](void *f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cairoFace;
}
} // namespace

CairoTextFonts::~CairoTextFonts()
{
    for (Face &f : m_faces)
        if (f.scaled)
            cairo_scaled_font_destroy(f.scaled);
    for (cairo_font_face_t *face : std::as_const(m_files))
        cairo_font_face_destroy(face);
}

CairoTextFonts::Face &CairoTextFonts::face(int font)
{
    if (m_faces.empty())
        m_faces.resize(size_t(m_table.Count()));
    if (size_t(font) >= m_faces.size())
        m_faces.resize(size_t(font) + 1);
    Face &f = m_faces[size_t(font)];
    if (f.face)
        return f;
    const QFont &qfont = m_table.At(font);
    f.size = qfont.pointSizeF() * TextMetrics::MicronsPerPoint;
    f.raw = QRawFont::fromFont(qfont);
    f.raw.setPixelSize(f.size);
    // the family Qt resolved the font to; none where no font file stands behind it (Qt draws boxes
    // for a size it cannot make): nothing to embed
    const QString family = QFontInfo(qfont).family();
    if (!f.raw.isValid() || family.isEmpty())
        throw Exception(Words::tr("The PDF cannot use the font %1 at %2 pt: no font can be loaded for it")
                            .arg(qfont.family())
                            .arg(qfont.pointSizeF()));
    // one face per file, whatever the sizes: the PDF embeds one subset of each file
    const std::pair<QByteArray, int> file = fontFile(family, f.raw);
    cairo_font_face_t *&shared = m_files[file];
    if (!shared && !file.first.isEmpty())
        shared = openFace(file);
    f.face = shared;
    if (!f.face)
        throw Exception(Words::tr("No font file for %1").arg(qfont.family()));
    return f;
}

double CairoTextFonts::advance(Face &f, quint32 glyph)
{
    if (f.advances.size() <= glyph)
        f.advances.resize(size_t(glyph) + 1, -1);
    double &known = f.advances[glyph];
    if (known < 0) // asked of the font once: the font engine loads the glyph for it
        known = f.raw.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics).value(0).x();
    return known;
}

quint32 CairoTextFonts::glyphOf(Face &f, char16_t c)
{
    const auto found = f.glyphs.constFind(c);
    if (found != f.glyphs.constEnd())
        return *found;
    const QChar ch(c);
    quint32 glyph = 0;
    int count = 1;
    f.raw.glyphIndexesForChars(&ch, 1, &glyph, &count);
    f.glyphs.insert(c, glyph);
    return glyph;
}

void CairoTextFonts::layOut(Face &f, const QString &text, double x, double baseline)
{
    m_placed.clear();
    const bool basicPlane = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    if (basicPlane) {
        // one glyph a character, as the font's own character map gives it (no shaping)
        for (const QChar c : text) {
            const quint32 g = glyphOf(f, c.unicode());
            m_placed.push_back({g, x, baseline});
            x += advance(f, g);
        }
        return;
    }
    for (const quint32 g : f.raw.glyphIndexesForString(text)) {
        m_placed.push_back({g, x, baseline});
        x += advance(f, g);
    }
}

void CairoTextFonts::Show(cairo_t *cr, int font, const QString &text, double x, double baseline)
{
    Face &f = face(font);
    layOut(f, text, x, baseline);
    // the face at its size for this context's transformation, made once (the transformation does not
    // change while a file is drawn)
    if (f.scaled) {
        cairo_set_scaled_font(cr, f.scaled);
    } else {
        cairo_set_font_face(cr, f.face);
        cairo_set_font_size(cr, f.size);
        f.scaled = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
    }
    cairo_show_glyphs(cr, m_placed.data(), int(m_placed.size()));
}
