/*
 * Turns laid-out text pages into the bytes of a PDF. OpenFont has to succeed before Shape or
 * Render, since both work with font.scaled. Shape gives one page as positioned glyphs, which can
 * be kept and passed to Render again; Render draws the pages in order into a string. CloseFont
 * comes before ReleaseCaches, which needs the font gone.
 */
#include "pdf/pdf_draw.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

namespace pdf_draw {
namespace {

// US letter, 10 characters and 6 lines to the inch: 80 x 66 fills the page.
constexpr double PageWidth = 612, PageHeight = 792;
// In points, 72 to the inch: 7.2 is a tenth of an inch, 12 a sixth.
constexpr double ColumnWidth = 7.2, LineHeight = 12;
// 80 columns take 576 of the 612 points, which leaves 18 on each side. The 66 lines take all 792,
// so there is no top margin.
constexpr double LeftMargin = (PageWidth - PdfPageColumns * ColumnWidth) / 2;
// DejaVu Sans Mono advances 0.602 em: at this size a glyph is one column wide,
// so box-drawing lines join from cell to cell.
constexpr double FontSize = ColumnWidth / 0.602;
constexpr const char* FontPattern = "DejaVu Sans Mono:spacing=mono";

// Counts the bytes that are not UTF-8 continuation bytes: a box-drawing character such as E2 94 80
// counts once.
size_t CodePoints(const char* utf8, int bytes) {
  size_t n = 0;
  for (int i = 0; i < bytes; ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// The monospace face fontconfig finds for the pattern; null when there is none.
cairo_font_face_t* MonospaceFace() {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern));
  if (!wanted) return nullptr;
  // Both substitutions must be done before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return nullptr;
  // The match is only the nearest font, which may be proportional. Without a spacing of FC_MONO
  // the face stays null and OpenFont fails.
  int spacing = 0;
  cairo_font_face_t* face = nullptr;
  if (FcPatternGetInteger(found, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
    face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);
  return face;
}

// Cairo delivers the file in pieces. The length is passed on because PDF data may hold zero bytes.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool OpenFont(PdfFont& font, std::string& error) {
  font.face = MonospaceFace();
  if (!font.face) {
    error = "no monospace font (" + std::string(FontPattern) + ") found";
    return false;
  }
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, FontSize, FontSize);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // As a PDF surface has it: outlines, not pixels, so no hinting.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  font.scaled = cairo_scaled_font_create(font.face, &size, &identity, options);
  cairo_font_options_destroy(options);
  // Cairo reports a failure through the object's status, not a null pointer.
  if (cairo_scaled_font_status(font.scaled) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_scaled_font_status(font.scaled));
    // Also sets the pointers back to null, so a later job finds no scaled font and tries again.
    CloseFont(font);
    return false;
  }
  cairo_font_extents_t fe{};
  cairo_scaled_font_extents(font.scaled, &fe);
  // Centres the font's height in the line. An ascent of 11 and a descent of 3 give (12 - 14) / 2 +
  // 11 = 10.
  font.baseline = (LineHeight - (fe.ascent + fe.descent)) / 2 + fe.ascent;
  return true;
}

void CloseFont(PdfFont& font) {
  if (font.scaled) cairo_scaled_font_destroy(font.scaled);
  if (font.face) cairo_font_face_destroy(font.face);
  font = PdfFont{};
}

void ReleaseCaches() {
  // Cairo goes first, as its font caches can hold fontconfig patterns.
  cairo_debug_reset_static_data();
  FcFini();
}

GlyphPage Shape(const PdfFont& font, const PdfPage& page) {
  GlyphPage out;
  for (size_t row = 0; row < page.size(); ++row) {
    const std::string& text = page[row];
    // An empty line adds no glyphs, but its row still counts for the lines below.
    if (text.empty()) continue;
    const double baseline = static_cast<double>(row) * LineHeight + font.baseline;
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyphCount = 0, clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font.scaled, LeftMargin, baseline, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &glyphCount, &clusters, &clusterCount,
                                         &flags) != CAIRO_STATUS_SUCCESS)
      continue;
    // Every character in its own column, whatever the font's advance.
    size_t column = 0;
    int glyph = 0;
    const char* at = text.data();
    // Three positions advance together: glyph by glyphs, at by bytes, column by characters. A
    // three-byte line character with one glyph moves them by 1, 3 and 1; in column 10 its x is 18
    // + 72 = 90.
    for (int c = 0; c < clusterCount; ++c) {
      const bool blank = clusters[c].num_bytes == 1 && *at == ' ';
      for (int g = 0; g < clusters[c].num_glyphs && glyph + g < glyphCount; ++g) {
        glyphs[glyph + g].x = LeftMargin + static_cast<double>(column) * ColumnWidth;
        if (!blank) out.push_back(glyphs[glyph + g]);
      }
      glyph += clusters[c].num_glyphs;
      column += CodePoints(at, clusters[c].num_bytes);
      at += clusters[c].num_bytes;
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }
  return out;
}

bool Render(const PdfFont& font, const std::vector<const GlyphPage*>& pages, std::string& pdf, std::string& error) {
  pdf.clear();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &pdf, PageWidth, PageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Calvorna Kitchen printout");
  cairo_t* cr = cairo_create(surface);
  cairo_set_scaled_font(cr, font.scaled);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const GlyphPage* page : pages) {
    if (!page->empty()) cairo_show_glyphs(cr, page->data(), static_cast<int>(page->size()));
    // Runs for an empty page as well, so a blank page stays in the document.
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the file through Append, so the status is read after it and
  // before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace pdf_draw
