// The pages drawn as a PDF with cairo, on US letter in a monospace font
// found through fontconfig. The font is loaded once and every page is turned
// into glyphs once, so drawing a run again after each job costs only the
// drawing itself.
#pragma once
#include <cairo.h>
#include <string>
#include <vector>

#include "pdf/pdf_pages.h"

struct PdfFont {
  cairo_font_face_t* face = nullptr;
  cairo_scaled_font_t* scaled = nullptr;
  double baseline = 0;  // from the top of a line
};

// A page ready to draw: the glyphs of all its lines, each in its own column,
// blanks left out. The PDF gets them in one go, which cairo handles much
// faster than a call a line; text tools still read the page back by place.
using GlyphPage = std::vector<cairo_glyph_t>;

namespace pdf_draw {
// False, with the reason, when no monospace font is found.
bool OpenFont(PdfFont& font, std::string& error);
void CloseFont(PdfFont& font);
// Cairo's and fontconfig's caches, once no font is open: nothing of theirs
// outlives the run (and leak checkers see none).
void ReleaseCaches();
GlyphPage Shape(const PdfFont& font, const PdfPage& page);
// The whole document, pages in order, as the bytes of a PDF.
bool Render(const PdfFont& font, const std::vector<const GlyphPage*>& pages, std::string& pdf, std::string& error);
}  // namespace pdf_draw
