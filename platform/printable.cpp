/*
 * Walks the text one decoded character at a time and either copies its source bytes or appends an
 * escape.
 */
#include "platform/printable.h"

#include <cstdio>

#include "platform/cp437.h"

namespace {

void Escape(std::string& out, const char* form, unsigned value) {
  char code[8];
  std::snprintf(code, sizeof code, form, value);
  out += code;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t c = NextUtf8(text, i);
    if (c == BadUtf8)
      Escape(out, "\\x%02x", static_cast<unsigned char>(text[start]));
    else if (c < 0x20 || c == 0x7F)
      Escape(out, "\\x%02x", static_cast<unsigned>(c));
    else if (c >= 0x80 && c <= 0x9F)
      Escape(out, "\\u%04x", static_cast<unsigned>(c));
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}
