#include "platform/report/CairoBarFont.h"

#include "platform/report/Code39.h"

#include <map>
#include <mutex>

namespace CairoBarFont {

namespace {
cairo_user_data_key_t ratioKey;

int ratioOf(cairo_scaled_font_t *font)
{
    return int(
        reinterpret_cast<intptr_t>(cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &ratioKey)));
}

cairo_status_t renderGlyph(cairo_scaled_font_t *font, unsigned long glyph, cairo_t *cr, cairo_text_extents_t *extents)
{
    const int ratio = ratioOf(font);
    if (glyph >= unsigned(Code39::SymbolCount))
        return CAIRO_STATUS_SUCCESS; // no such symbol: nothing drawn
    for (const Code39::Bar &bar : Code39::SymbolBars(int(glyph), ratio))
        cairo_rectangle(cr, bar.left, -1, bar.width, 1);
    cairo_fill(cr);
    extents->x_bearing = 0;
    extents->y_bearing = -1;
    extents->width = Code39::CharacterAdvance(ratio) - 2;
    extents->height = 1;
    extents->x_advance = Code39::CharacterAdvance(ratio);
    extents->y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

cairo_font_face_t *Face(int ratio)
{
    static std::mutex lock;
    // kept for the process, one a ratio (at most 255, an archive's ratio being a byte), and never
    // destroyed, so they stay reachable to its end
    static auto &faces = *new std::map<int, cairo_font_face_t *>;
    const std::lock_guard<std::mutex> guard(lock);
    cairo_font_face_t *&face = faces[ratio];
    if (!face) {
        face = cairo_user_font_face_create();
        cairo_user_font_face_set_render_glyph_func(face, renderGlyph);
        cairo_font_face_set_user_data(face, &ratioKey, reinterpret_cast<void *>(intptr_t(ratio)), nullptr);
    }
    return cairo_font_face_reference(face);
}

} // namespace CairoBarFont
