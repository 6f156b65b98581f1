#include "platform/report/CairoTextFonts.h"

#include "platform/Exceptions.h"
#include "platform/report/TextMetrics.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <mutex>

namespace {
// Lines kept turned into glyphs; past it the cache starts again (a page's repeated texts come back
// at once, and memory stays flat over thousands of pages of distinct texts).
constexpr int KeptLines = 8192;
FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            throw Exception(QStringLiteral("FreeType could not start"));
        return l;
    }();
    return library;
}

cairo_user_data_key_t faceKey;

// The file Qt resolved a font to, found again by family, weight and slant in the same font
// configuration: its path and face index; an empty path when fontconfig finds nothing.
std::pair<QByteArray, int> fontFile(const QRawFont &raw)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(raw.familyName().toUtf8().constData()));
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
    // one face per file, whatever the sizes: the PDF embeds one subset of each file
    const std::pair<QByteArray, int> file = fontFile(f.raw);
    cairo_font_face_t *&shared = m_files[file];
    if (!shared && !file.first.isEmpty())
        shared = openFace(file);
    f.face = shared;
    if (!f.face)
        throw Exception(QStringLiteral("No font file for %1").arg(qfont.family()));
    return f;
}

const std::vector<cairo_glyph_t> &CairoTextFonts::glyphs(int font, const QString &text)
{
    const Key key{font, text};
    auto it = m_lines.constFind(key);
    if (it != m_lines.constEnd())
        return *it;
    if (m_lines.size() >= KeptLines)
        m_lines.clear();
    Face &f = face(font);
    const QList<quint32> indexes = f.raw.glyphIndexesForString(text);
    // each glyph's advance asked of the font once: the font engine loads the glyph for it
    QList<quint32> unknown;
    for (quint32 g : indexes) {
        if (f.advances.size() <= g)
            f.advances.resize(size_t(g) + 1, -1);
        if (f.advances[g] < 0 && !unknown.contains(g))
            unknown.append(g);
    }
    if (!unknown.isEmpty()) {
        const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < unknown.size(); ++i)
            f.advances[unknown[i]] = advances.value(i).x();
    }
    std::vector<cairo_glyph_t> line;
    line.reserve(size_t(indexes.size()));
    double x = 0;
    for (quint32 g : indexes) {
        line.push_back({g, x, 0});
        x += f.advances[g];
    }
    return *m_lines.insert(key, std::move(line));
}

void CairoTextFonts::Show(cairo_t *cr, int font, const QString &text, double x, double baseline)
{
    const std::vector<cairo_glyph_t> &line = glyphs(font, text);
    const Face &f = face(font);
    m_placed.assign(line.begin(), line.end());
    for (cairo_glyph_t &g : m_placed) {
        g.x += x;
        g.y = baseline;
    }
    cairo_set_font_face(cr, f.face);
    cairo_set_font_size(cr, f.size);
    cairo_show_glyphs(cr, m_placed.data(), int(m_placed.size()));
}
