/*
 * Checks how DecodeInput turns raw terminal bytes into key and mouse events. The tables pair a
 * byte string with the events expected and with the number of bytes used up, and Check compares
 * both, the events as text made by Show. The flag passed along says whether the wait for more
 * input is over: while it is false an unfinished sequence stays unconsumed, and once true it must
 * be resolved or dropped. The last test feeds the sequences of several terminal types directly and
 * expects the same keys from all.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<InputEvent>;

InputEvent P(uint8_t ch) { return KeyEvent(PlainKey(ch)); }
InputEvent E(uint8_t scan) { return KeyEvent(ExtKey(scan)); }
// Takes an upper-case letter, as it indexes a table that starts at 'A'; a lower-case one would
// read past the 26 letters.
InputEvent Alt(char letter) { return KeyEvent(ExtKey(key::AltLetter[letter - 'A'])); }
InputEvent Mouse(MouseAction a, int col, int row, uint8_t button = 0) { return MouseEvent(a, col, row, button); }

// Turns events into text so that a failed comparison can be read. A key with a character appears
// as that character's number, 'a' as [97], and its scan code is left out; a key without one
// appears as [0,scan].
std::string Show(const Keys& events) {
  // Indexed by the numeric value of MouseAction, so the order must follow that enum.
  static const char* const actions[] = {"press", "release", "wheel up", "wheel down"};
  std::string s;
  for (const InputEvent& e : events) {
    const KeyCode& k = e.key;
    if (e.kind == InputKind::Mouse)
      s += std::string("[") + actions[static_cast<int>(e.mouse.action)] + " " + std::to_string(e.mouse.button) + " at " +
           std::to_string(e.mouse.col) + "," + std::to_string(e.mouse.row) + "]";
    else if (e.kind != InputKind::Key)
      s += "[resize]";
    else
      s += k.ch ? "[" + std::to_string(k.ch) + "]" : "[0," + std::to_string(k.scan) + "]";
  }
  return s;
}

struct Case {
  const char* what;
  std::string bytes;
  // False while more bytes may still arrive, true once the timeout has passed.
  bool final;
  Keys keys;
  size_t consumed;  // bytes used; the rest waits for more input
};

// Checks the byte count apart from the events, since a dropped sequence and a waiting one both
// yield no events: the first is consumed, the second is not.
void Check(const Case& c) {
  DecodedInput d = DecodeInput(c.bytes, c.final);
  EXPECT_EQ(Show(d.events), Show(c.keys)) << c.what;
  EXPECT_EQ(d.consumed, c.consumed) << c.what;
}

TEST(KeyDecoder, PlainAndControlBytes) {
  // Enter may arrive as CR or LF and Backspace as DEL or BS; both members of a pair must give one
  // key. The NUL input is built by count, because a literal holding just a NUL would become an
  // empty string.
  const Case cases[] = {
      {"letter", "a", false, {P('a')}, 1},
      {"text", "Y1+", false, {P('Y'), P('1'), P('+')}, 3},
      {"Enter as CR", "\r", false, {P(13)}, 1},
      {"Enter as LF", "\n", false, {P(13)}, 1},
      {"Backspace as DEL", "\x7f", false, {P(8)}, 1},
      {"Backspace as BS", "\b", false, {P(8)}, 1},
      {"Tab", "\t", false, {P(9)}, 1},
      {"Ctrl-A", "\x01", false, {P(1)}, 1},
      {"Ctrl-Z", "\x1a", false, {P(26)}, 1},
      {"Ctrl-Space is NUL with scan 3", std::string(1, '\0'), false, {E(3)}, 1},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoder, ExtendedKeysInEveryCommonForm) {
  // CSI is ESC [ and SS3 is ESC O. Terminals differ in which they send for arrows, Home, End and
  // F1 to F4, so both forms are listed. The numbered function keys have a gap: 15 is F5, 17 is F6,
  // and counting on from there 21 is F10.
  const Case cases[] = {
      {"Up CSI", "\x1b[A", false, {E(key::Up)}, 3},
      {"Down CSI", "\x1b[B", false, {E(key::Down)}, 3},
      {"Right CSI", "\x1b[C", false, {E(key::Right)}, 3},
      {"Left CSI", "\x1b[D", false, {E(key::Left)}, 3},
      {"Up SS3", "\x1bOA", false, {E(key::Up)}, 3},
      {"Left SS3", "\x1bOD", false, {E(key::Left)}, 3},
      {"Home CSI H", "\x1b[H", false, {E(key::Home)}, 3},
      {"End CSI F", "\x1b[F", false, {E(key::End)}, 3},
      {"Home SS3", "\x1bOH", false, {E(key::Home)}, 3},
      {"End SS3", "\x1bOF", false, {E(key::End)}, 3},
      {"Home 1~", "\x1b[1~", false, {E(key::Home)}, 4},
      {"End 4~", "\x1b[4~", false, {E(key::End)}, 4},
      {"Home rxvt 7~", "\x1b[7~", false, {E(key::Home)}, 4},
      {"End rxvt 8~", "\x1b[8~", false, {E(key::End)}, 4},
      {"Ins", "\x1b[2~", false, {E(key::Ins)}, 4},
      {"Del", "\x1b[3~", false, {E(key::Del)}, 4},
      {"PgUp", "\x1b[5~", false, {E(key::PgUp)}, 4},
      {"PgDn", "\x1b[6~", false, {E(key::PgDn)}, 4},
      {"F1 SS3", "\x1bOP", false, {E(key::F1)}, 3},
      {"F4 SS3", "\x1bOS", false, {E(key::F4)}, 3},
      {"F1 11~", "\x1b[11~", false, {E(key::F1)}, 5},
      {"F4 14~", "\x1b[14~", false, {E(key::F4)}, 5},
      {"F1 Linux console", "\x1b[[A", false, {E(key::F1)}, 4},
      {"F5 Linux console", "\x1b[[E", false, {E(key::F5)}, 4},
      {"F5", "\x1b[15~", false, {E(key::F5)}, 5},
      {"F6 (16 is skipped)", "\x1b[17~", false, {E(key::F6)}, 5},
      {"F10", "\x1b[21~", false, {E(key::F10)}, 5},
      {"Shift-Tab", "\x1b[Z", false, {E(key::ShiftTab)}, 3},
      {"keypad plus", "\x1bOk", false, {P('+')}, 3},
      {"keypad minus", "\x1bOm", false, {P('-')}, 3},
      {"keypad Enter", "\x1bOM", false, {P(13)}, 3},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoder, ModifiedKeys) {
  // In the xterm form the number after ";" is 1 plus Shift 1, Alt 2 and Ctrl 4: 5 is Ctrl and 6 is
  // Ctrl with Shift. A key without a Ctrl form of its own falls back to the plain key, as do Shift
  // and Alt. rxvt marks Ctrl by a final ^ or a lower-case SS3 letter instead. In "\x1b[5C" the
  // single number is the modifier. The literal before "A" is split because A would be read as
  // another hex digit.
  const Case cases[] = {
      {"Ctrl-Home xterm", "\x1b[1;5H", false, {E(key::CtrlHome)}, 6},
      {"Ctrl-End xterm", "\x1b[1;5F", false, {E(key::CtrlEnd)}, 6},
      {"Ctrl-PgUp xterm", "\x1b[5;5~", false, {E(key::CtrlPgUp)}, 6},
      {"Ctrl-PgDn xterm", "\x1b[6;5~", false, {E(key::CtrlPgDn)}, 6},
      {"Ctrl-Left xterm", "\x1b[1;5D", false, {E(key::CtrlLeft)}, 6},
      {"Ctrl-Right xterm", "\x1b[1;5C", false, {E(key::CtrlRight)}, 6},
      {"Ctrl-Shift-Left counts as Ctrl-Left", "\x1b[1;6D", false, {E(key::CtrlLeft)}, 6},
      {"Ctrl-Home rxvt", "\x1b[7^", false, {E(key::CtrlHome)}, 4},
      {"Ctrl-End rxvt", "\x1b[8^", false, {E(key::CtrlEnd)}, 4},
      {"Ctrl-PgUp rxvt", "\x1b[5^", false, {E(key::CtrlPgUp)}, 4},
      {"Ctrl-PgDn rxvt", "\x1b[6^", false, {E(key::CtrlPgDn)}, 4},
      {"Ctrl-Left rxvt", "\x1bOd", false, {E(key::CtrlLeft)}, 3},
      {"Ctrl-Right rxvt", "\x1bOc", false, {E(key::CtrlRight)}, 3},
      {"Ctrl-Left old xterm SS3", "\x1bO5D", false, {E(key::CtrlLeft)}, 4},
      {"Ctrl-Right old xterm CSI", "\x1b[5C", false, {E(key::CtrlRight)}, 4},
      {"Shift-Up is Up", "\x1b[1;2A", false, {E(key::Up)}, 6},
      {"Alt-Left is Left", "\x1b[1;3D", false, {E(key::Left)}, 6},
      {"Ctrl-Up has no key of its own", "\x1b[1;5A", false, {E(key::Up)}, 6},
      {"Shift-Ins rxvt", "\x1b[2$", false, {E(key::Ins)}, 4},
      {"Shift-Up rxvt", "\x1b[a", false, {E(key::Up)}, 3},
      {"Shift-F1 xterm is F1", "\x1b[1;2P", false, {E(key::F1)}, 6},
      {"Alt-x", "\x1bx", false, {Alt('X')}, 2},
      {"Alt-A upper case", "\x1b" "A", false, {Alt('A')}, 2},
      {"Alt-Q", "\x1bq", false, {Alt('Q')}, 2},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoder, EscapeAndTruncatedSequences) {
  // A lone Esc may be the key or the start of a sequence, so it waits until the timeout settles
  // it. A second Esc proves that the first was the key: one byte is consumed and the second waits
  // in turn. Alt applies to letters, so Esc and a digit are two keys. After the timeout a cut CSI
  // is dropped with all its 5 bytes, while ESC O can still be read as Alt-O. A new Esc inside a
  // sequence drops the 3 bytes before it and decodes afresh, 6 bytes in all.
  const Case cases[] = {
      {"lone Esc waits for more", "\x1b", false, {}, 0},
      {"lone Esc after the timeout", "\x1b", true, {P(27)}, 1},
      {"Esc Esc: the first is sure", "\x1b\x1b", false, {P(27)}, 1},
      {"Esc Esc after the timeout", "\x1b\x1b", true, {P(27), P(27)}, 2},
      {"Esc then a digit", "\x1b" "1", false, {P(27), P('1')}, 2},
      {"CSI cut after [", "\x1b[", false, {}, 0},
      {"CSI cut in the number", "\x1b[1", false, {}, 0},
      {"CSI cut after ;", "\x1b[1;", false, {}, 0},
      {"CSI cut before the modifier's final", "\x1b[1;5", false, {}, 0},
      {"SS3 cut", "\x1bO", false, {}, 0},
      {"Linux F-key cut", "\x1b[[", false, {}, 0},
      {"keys before a cut sequence", "ab\x1b[1", false, {P('a'), P('b')}, 2},
      {"cut CSI dropped after the timeout", "\x1b[1;5", true, {}, 5},
      {"cut SS3 after the timeout is Alt-O", "\x1bO", true, {Alt('O')}, 2},
      {"sequence then a letter", "\x1b[Ab", false, {E(key::Up), P('b')}, 4},
      {"two sequences in one read", "\x1b[A\x1b[6~", false, {E(key::Up), E(key::PgDn)}, 7},
      {"CSI broken by a new Esc", "\x1b[1\x1b[B", false, {E(key::Down)}, 6},
      {"unknown final ignored", "\x1b[I", false, {}, 3},
      {"unknown number ignored", "\x1b[99~", false, {}, 5},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  // A character without a place in code page 437 gives no event but is still consumed in full. The
  // smiley does have one, byte 1, and is dropped because it would act as Ctrl-A. An incomplete
  // character waits like an incomplete sequence. A lead byte followed by something else loses just
  // itself, so the x after it still arrives.
  const Case cases[] = {
      {"e acute", "\xc3\xa9", false, {P(130)}, 2},
      {"u umlaut", "\xc3\xbc", false, {P(129)}, 2},
      {"one half", "\xc2\xbd", false, {P(171)}, 2},
      {"degree sign", "\xc2\xb0", false, {P(248)}, 2},
      {"full block (three bytes)", "\xe2\x96\x88", false, {P(219)}, 3},
      {"euro sign has no byte", "\xe2\x82\xac", false, {}, 3},
      {"smiley would be Ctrl-A: dropped", "\xe2\x98\xba", false, {}, 3},
      {"emoji (four bytes) dropped", "\xf0\x9f\x8d\xb3", false, {}, 4},
      {"cut character waits", "\xc3", false, {}, 0},
      {"cut three-byte character waits", "\xe2\x96", false, {}, 0},
      {"cut character dropped after the timeout", "\xc3", true, {}, 1},
      {"stray continuation byte", "\xa9x", false, {P('x')}, 2},
      {"lead byte without continuation", "\xc3x", false, {P('x')}, 2},
  };
  for (const Case& c : cases) Check(c);
}

// xterm's SGR reports (modes 1000 and 1006): ESC [ < button ; col ; row, then
// M for a press and m for a release.
TEST(KeyDecoder, MouseReportsInTheSgrForm) {
  using A = MouseAction;
  // The button number is a sum: the low two bits name the button, 4 is Shift, 16 is Ctrl, 32 is
  // motion and 64 the wheel. So 69 is 64 + 4 + 1, wheel down with Shift, and 16 is a left press
  // with Ctrl. Cells count from 1 up to column 80 and row 25. A rejected report is consumed to its
  // final letter, or its digits would turn up as typed keys. The older form, ESC [ M, has three
  // raw bytes after it: 6 are dropped and q makes 7.
  const Case cases[] = {
      {"left press", "\x1b[<0;10;12M", false, {Mouse(A::Press, 10, 12)}, 11},
      {"left release", "\x1b[<0;10;12m", false, {Mouse(A::Release, 10, 12)}, 11},
      {"right press", "\x1b[<2;1;1M", false, {Mouse(A::Press, 1, 1, 2)}, 9},
      {"middle press", "\x1b[<1;5;5M", false, {Mouse(A::Press, 5, 5, 1)}, 9},
      {"press with Ctrl held is still a press", "\x1b[<16;3;4M", false, {Mouse(A::Press, 3, 4)}, 10},
      {"wheel up", "\x1b[<64;40;10M", false, {Mouse(A::WheelUp, 40, 10)}, 12},
      {"wheel down", "\x1b[<65;40;10M", false, {Mouse(A::WheelDown, 40, 10)}, 12},
      {"wheel down with Shift", "\x1b[<69;40;10M", false, {Mouse(A::WheelDown, 40, 10)}, 12},
      {"sideways wheel dropped", "\x1b[<66;40;10M", false, {}, 12},
      {"motion with a button held dropped", "\x1b[<32;40;10M", false, {}, 12},
      {"the last cell of the screen", "\x1b[<0;80;25M", false, {Mouse(A::Press, 80, 25)}, 11},
      {"right of the screen dropped", "\x1b[<0;81;10M", false, {}, 11},
      {"below the screen dropped", "\x1b[<0;10;26M", false, {}, 11},
      {"far outside dropped", "\x1b[<0;300;200M", false, {}, 13},
      {"column 0 dropped", "\x1b[<0;0;5M", false, {}, 9},
      {"press and release in one read, then a key", "\x1b[<0;7;8M\x1b[<0;7;8mx", false,
       {Mouse(A::Press, 7, 8), Mouse(A::Release, 7, 8), P('x')}, 19},
      {"cut after <", "\x1b[<", false, {}, 0},
      {"cut in the column", "\x1b[<0;1", false, {}, 0},
      {"cut before the final", "\x1b[<0;10;12", false, {}, 0},
      {"cut report dropped after the timeout", "\x1b[<0;10;12", true, {}, 10},
      {"two numbers only", "\x1b[<0;10M", false, {}, 8},
      {"four numbers", "\x1b[<0;1;2;3M", false, {}, 11},
      {"empty number", "\x1b[<0;;5M", false, {}, 8},
      {"other final letter", "\x1b[<0;10;12X", false, {}, 11},
      {"a number too long", "\x1b[<0;1000000;5M", false, {}, 15},
      {"broken by a new sequence", "\x1b[<0;1\x1b[A", false, {E(key::Up)}, 9},
      {"the older form's report and its raw bytes dropped", "\x1b[M !!q", false, {P('q')}, 7},
      {"the older form cut", "\x1b[M !", false, {}, 0},
  };
  for (const Case& c : cases) Check(c);
}

// What each terminal type sends for the same keys; all must decode alike.
TEST(KeyDecoder, SameKeysUnderEveryTerminalType) {
  struct Term {
    const char* term;
    const char *home, *end, *f1, *f5, *up, *ctrlLeft;
  };
  // Holds differences that matter to the decoder: keypad mode turns [ into O for Home, End and Up,
  // the Linux console has its own F1 and F5, and a null marks a key the terminal does not send.
  const Term terms[] = {
      {"xterm-256color", "\x1b[H", "\x1b[F", "\x1bOP", "\x1b[15~", "\x1b[A", "\x1b[1;5D"},
      {"xterm-256color keypad mode", "\x1bOH", "\x1bOF", "\x1bOP", "\x1b[15~", "\x1bOA", "\x1b[1;5D"},
      {"tmux-256color", "\x1b[1~", "\x1b[4~", "\x1bOP", "\x1b[15~", "\x1b[A", "\x1b[1;5D"},
      {"screen-256color", "\x1b[1~", "\x1b[4~", "\x1bOP", "\x1b[15~", "\x1bOA", "\x1b[1;5D"},
      {"linux", "\x1b[1~", "\x1b[4~", "\x1b[[A", "\x1b[[E", "\x1b[A", nullptr},
      {"rxvt-unicode", "\x1b[7~", "\x1b[8~", "\x1b[11~", "\x1b[15~", "\x1b[A", "\x1bOd"},
  };
  for (const Term& t : terms) {
    // Pairs the bytes of this terminal with the one event they must give, whichever form they
    // take.
    const std::pair<const char*, InputEvent> keys[] = {
        {t.home, E(key::Home)}, {t.end, E(key::End)}, {t.f1, E(key::F1)},
        {t.f5, E(key::F5)},     {t.up, E(key::Up)},   {t.ctrlLeft, E(key::CtrlLeft)},
    };
    for (const auto& [bytes, expected] : keys) {
      if (!bytes) continue;  // the terminal has no such key
      // Passing false demands that a complete sequence be recognised at once, without waiting for
      // the timeout.
      DecodedInput d = DecodeInput(bytes, false);
      EXPECT_EQ(Show(d.events), Show({expected})) << t.term;
      // The whole sequence must be used up; bytes left over would be decoded as further keys on
      // the next call.
      EXPECT_EQ(d.consumed, std::string(bytes).size()) << t.term;
    }
  }
}

}  // namespace
