// The notepad's file format and its file-name rules, without the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notepad/notepad_file_name.h"
#include "notepad/notepad_text.h"

namespace {

using Lines = std::vector<std::string>;

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST(NotepadTextFormat, OnlyTextBeforeTheEndMarkIsText) {
  struct Case {
    const char* what;
    // Cases that hold a NUL give std::string a length, because the bare literal would stop there:
    // "AB\0CD" would arrive as "AB" and pass as text.
    std::string bytes;
    bool text;
  } cases[] = {
      {"empty file", "", true},
      {"letters, CR LF, tab and form feed", "A\tB\r\nC\fD\n", true},
      {"code page 437 glyphs and DEL", "\x80\xB3\xDB\xFF\x7F", true},
      {"a NUL byte", std::string("AB\0CD", 5), false},
      {"an escape sequence", "A\x1B[2JB", false},
      {"byte 1", "\x01", false},
      {"a backspace", "AB\bC", false},
      {"a vertical tab", "A\vB", false},
      {"control bytes after the end mark do not count", std::string("AB\x1A\0\x01\x1B", 6), true},
      {"a NUL just before the end mark", std::string("AB\0\x1A", 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNotepadText(c.bytes), c.text) << c.what;
}

TEST(NotepadTextFormat, LoadsLinesAsTheFileHoldsThem) {
  // The longest line that stays whole. A letter as the 80th character pulls the unfinished word
  // down: "x" after this text leaves the 70 a's and their blank above and starts the next line
  // with "bbbbbbbbx". A blank there cuts no word, so the 79 stay.
  const std::string word79 = Repeat('a', 70) + " bbbbbbbb";  // 79 characters
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"empty file", "", {""}},
      {"three letters and a line end", "ABC\r\n", {"ABC", ""}},
      {"a lone line feed is a character", "A\nB", {"A\nB"}},
      {"a lone carriage return ends a line", "A\rB", {"A", "B"}},
      {"tabs stay unexpanded", "\tX", {"\tX"}},
      {"Ctrl-Z ends the text", "AB\x1A" "CD", {"AB"}},
      {"CR LF then Ctrl-Z", "AB\r\n\x1A", {"AB", ""}},
      {"a letter at a full line carries the last word down with it",
       word79 + "x cc",
       {Repeat('a', 70) + " ", "bbbbbbbbx cc"}},
      {"a blank at a full line starts the next line; the full line stays whole",
       word79 + " cc dd",
       {word79, " cc dd"}},
      {"100 characters without a blank: 79 and 21", Repeat('x', 100), {Repeat('x', 79), Repeat('x', 21)}},
      {"a full line ending in a blank gives the next word a line of its own",
       Repeat('a', 78) + " zz",
       {Repeat('a', 78) + " ", "zz"}},
  };
  for (const Case& c : cases) {
    Lines lines;
    EXPECT_TRUE(ParseNotepadText(c.bytes, lines)) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

// Line ends separate lines, so n lines give n - 1 of them. A file that ends in CR LF therefore
// needs an empty last line, and a single empty line saves as no bytes.
TEST(NotepadTextFormat, SavesLineEndsBetweenLinesOnly) {
  struct Case {
    Lines lines;
    int count;
    std::string bytes;
  } cases[] = {
      {{""}, 1, ""},
      {{"ABC", ""}, 2, "ABC\r\n"},
      {{"A", "", "B"}, 3, "A\r\n\r\nB"},
      {{"A", "B", "C"}, 2, "A\r\nB"},  // lines after the count are not the text's
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNotepadText(c.lines, c.count), c.bytes) << c.bytes;
}

// Loading and saving undo each other for these texts, but not for every input: "A\rB" loads as two
// lines and would be saved with CR LF between them.
TEST(NotepadTextFormat, RoundTripsByteForByte) {
  for (const std::string bytes : {"ABC\r\n", "one\r\n\r\nthree", "A\nlone\tfeed"}) {
    Lines lines;
    ASSERT_TRUE(ParseNotepadText(bytes, lines));
    EXPECT_EQ(FormatNotepadText(lines, static_cast<int>(lines.size())), bytes);
  }
}

TEST(NotepadTextFormat, EightHundredLinesFitAndOneMoreDoesNot) {
  // Gives "1" to "800" joined by CR LF, with no line end after the last, so that a check can
  // append just the bytes it is about.
  auto lines800 = [] {
    std::string text;
    for (int k = 1; k <= 800; ++k) text += (k > 1 ? "\r\n" : "") + std::to_string(k);
    return text;
  };
  Lines lines;
  EXPECT_TRUE(ParseNotepadText(lines800(), lines));
  EXPECT_EQ(lines.size(), 800u);
  // The line end of line 800 starts no 801st line.
  EXPECT_TRUE(ParseNotepadText(lines800() + "\r\n", lines));
  // The vector still held the first load's 800 lines, so this count also shows that a load
  // replaces old lines.
  EXPECT_EQ(lines.size(), 800u);
  EXPECT_EQ(lines.back(), "800");
  EXPECT_FALSE(ParseNotepadText(lines800() + "\r\nX", lines));
  // An empty 801st line is refused too, once a line end closes it.
  EXPECT_FALSE(ParseNotepadText(lines800() + "\r\n\r\n", lines));
  // Wrapping counts too: 799 short lines and one of 80 characters.
  std::string wrapped;
  for (int k = 1; k <= 799; ++k) wrapped += "x\r\n";
  EXPECT_FALSE(ParseNotepadText(wrapped + Repeat('y', 80), lines));
}

// The part after the "." is cut to three characters, and a name without a "." to eight. A second
// "." refuses the name even behind the cut, as in "A.BCD.E", so the check covers what was typed
// and not the shortened name.
TEST(NotepadFileNames, TypedNamesBecomeFileNamesOrAreRefused) {
  struct Case {
    const char* typed;
    bool valid;
    const char* name;
  } cases[] = {
      {"LETTER.TEXT", true, "LETTER.TEX"},
      {"VERYLONGNAME", true, "VERYLONG"},
      {"NOTES.", true, "NOTES"},
      {"NOTES.TXT", true, "NOTES.TXT"},
      {"LONGERTHAN8.T", true, "LONGERTHAN8.T"},  // the part before the "." stays as typed
      {"A!#$%&-@^_~.9", true, "A!#$%&-@^_~.9"},
      {".TXT", false, ""},
      {"A+B.TXT", false, ""},
      {"A.B.C", false, ""},
      {"A.BCD.E", false, ""},
      {"MY NOTE", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(CheckFileName(c.typed, name), c.valid) << c.typed;
    if (c.valid) {
      EXPECT_EQ(name, c.name) << c.typed;
    }
  }
}

}  // namespace
