#pragma once
// Code 39 as a cairo user font: glyph i is symbol i's bars, one narrow width a font unit across and
// the bar height one unit tall, drawn above the baseline. A PDF surface writes such a font as a Type 3
// font, so each character's pattern is written once per file and a code is a string of glyphs.
#include <cairo.h>

namespace CairoBarFont {

// A new reference to the face for a wide-to-narrow ratio (one face per ratio, shared by the process).
cairo_font_face_t *Face(int ratio);

} // namespace CairoBarFont
