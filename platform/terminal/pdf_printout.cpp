#include "platform/terminal/pdf_printout.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include "platform/terminal/cp437.h"

namespace {

// US letter, 10 characters and 6 lines to the inch: 80 x 66 fills the page.
constexpr double PageWidth = 612, PageHeight = 792;
constexpr double ColumnWidth = 7.2, LineHeight = 12;
constexpr double LeftMargin = (PageWidth - PdfPageColumns * ColumnWidth) / 2;
// DejaVu Sans Mono advances 0.602 em: at this size a glyph is one column wide,
// so box-drawing lines join from cell to cell.
constexpr double FontSize = ColumnWidth / 0.602;
constexpr const char* FontPattern = "DejaVu Sans Mono:spacing=mono";

struct PageBuilder {
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  std::u32string line;
  size_t col = 0;
  bool lineStarted = false;
  bool brokeByItself = false;  // the last page filled up without a form feed

  void EndLine() {
    while (!line.empty() && line.back() == U' ') line.pop_back();
    std::string utf8;
    for (char32_t c : line) AppendUtf8(utf8, c);
    page.push_back(utf8);
    line.clear();
    col = 0;
    lineStarted = false;
    if (page.size() == PdfPageLines) {
      pages.push_back(std::move(page));
      page.clear();
      brokeByItself = true;
    }
  }
  void FormFeed() {
    if (lineStarted) EndLine();
    // A form feed right at the top of a page that filled itself adds no blank page.
    if (page.empty() && brokeByItself) {
      brokeByItself = false;
      return;
    }
    pages.push_back(std::move(page));
    page.clear();
    brokeByItself = false;
  }
  void Put(char32_t c) {
    if (col == PdfPageColumns) EndLine();
    if (line.size() <= col) line.resize(col + 1, U' ');
    line[col++] = c;
    lineStarted = true;
    brokeByItself = false;
  }
  void Byte(uint8_t b) {
    switch (b) {
      case 10: EndLine(); return;
      case 12: FormFeed(); return;
      case 13: col = 0; return;
      case 9:
        do Put(U' ');
        while (col % 8 != 0 && col < PdfPageColumns);
        return;
      default:
        if (b >= 32) Put(Cp437ToUnicode[b]);
    }
  }
};

size_t CodePoints(const char* utf8, int bytes) {
  size_t n = 0;
  for (int i = 0; i < bytes; ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// One line at its row, every character in its own column.
void DrawLine(cairo_t* cr, const std::string& text, double baseline) {
  cairo_glyph_t* glyphs = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int glyphCount = 0, clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), LeftMargin, baseline, text.data(),
                                       static_cast<int>(text.size()), &glyphs, &glyphCount, &clusters,
                                       &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  size_t column = 0;
  int glyph = 0;
  const char* at = text.data();
  for (int c = 0; c < clusterCount; ++c) {
    for (int g = 0; g < clusters[c].num_glyphs && glyph + g < glyphCount; ++g)
      glyphs[glyph + g].x = LeftMargin + static_cast<double>(column) * ColumnWidth;
    glyph += clusters[c].num_glyphs;
    column += CodePoints(at, clusters[c].num_bytes);
    at += clusters[c].num_bytes;
  }
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs, glyphCount, clusters, clusterCount,
                         flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// The monospace face fontconfig finds for the pattern; null when there is none.
cairo_font_face_t* MonospaceFace() {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern));
  if (!wanted) return nullptr;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return nullptr;
  int spacing = 0;
  cairo_font_face_t* face = nullptr;
  if (FcPatternGetInteger(found, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
    face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);
  return face;
}

bool Render(const std::vector<std::vector<std::string>>& pages, const std::string& path) {
  cairo_font_face_t* face = MonospaceFace();
  if (!face) {
    FcFini();
    return false;
  }
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), PageWidth, PageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Calvorna Kitchen printout");
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, FontSize);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_font_extents_t fe{};
  cairo_font_extents(cr, &fe);
  const double baseline = (LineHeight - (fe.ascent + fe.descent)) / 2 + fe.ascent;
  for (const auto& page : pages) {
    for (size_t i = 0; i < page.size(); ++i)
      if (!page[i].empty()) DrawLine(cr, page[i], static_cast<double>(i) * LineHeight + baseline);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(face);
  // Jobs are few and far between: the font caches go with each one, so no
  // library state outlives the job (and leak checkers see none).
  cairo_debug_reset_static_data();
  FcFini();
  return ok;
}

}  // namespace

std::vector<std::vector<std::string>> PdfPages(const std::string& bytes) {
  PageBuilder b;
  for (char c : bytes) b.Byte(static_cast<uint8_t>(c));
  if (b.lineStarted) b.EndLine();
  if (!b.page.empty()) b.pages.push_back(std::move(b.page));
  return b.pages;
}

bool WritePdf(const std::string& bytes, const std::string& path) {
  std::vector<std::vector<std::string>> pages = PdfPages(bytes);
  if (pages.empty()) pages.emplace_back();  // a PDF has at least one page
  const std::string part = path + ".part";
  if (!Render(pages, part) || std::rename(part.c_str(), path.c_str()) != 0) {
    unlink(part.c_str());
    return false;
  }
  return true;
}
