// Text from outside made safe for a terminal line: every control character
// escaped, every real character left as it is.
#include <gtest/gtest.h>

#include <string>

#include "platform/printable.h"

namespace {

TEST(Printable, ControlCharactersAreEscapedAndCharactersKept) {
  struct Case {
    const char* what;
    // Holds a NUL in one row, which is built with its length, 3, because a bare literal would end
    // at the first NUL.
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain text", "Pancakes 2 cups", "Pancakes 2 cups"},
      {"letters beyond ASCII", "Caf\xC3\xA9 cr\xC3\xA8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
      {"a character whose bytes include 0x82", "5 \xE2\x82\xAC", "5 \xE2\x82\xAC"},
      {"a no-break space just past the C1 range", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
      {"an escape sequence", "\x1B[2Jred", "\\x1b[2Jred"},
      {"a window title sequence ended by BEL", "\x1B]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"a line feed and a carriage return", "a\nb\rc", "a\\x0ab\\x0dc"},
      {"a tab", "a\tb", "a\\x09b"},
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"DEL", "a\x7F", "a\\x7f"},
      {"C1 CSI as UTF-8", "\xC2\x9B" "2J", "\\u009b2J"},
      {"C1 next line as UTF-8", "a\xC2\x85" "b", "a\\u0085b"},
      {"C1 CSI as a raw byte", "\x9B" "2J", "\\x9b2J"},
      {"a Latin-1 byte that is no UTF-8", "caf\xE9", "caf\\xe9"},
      {"a character cut short", "a\xE2\x82", "a\\xe2\\x82"},
      {"an overlong form of CSI", "\xC0\x9B", "\\xc0\\x9b"},
      {"a backslash stays a backslash", "C:\\CALVORNA", "C:\\CALVORNA"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.what;
}

}  // namespace
