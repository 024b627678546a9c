/*
 * Runs PickList on the headless host with scripted keys, clicks and wheel steps, then checks the
 * entry number it returns, its beeps and the page it leaves on the screen. Entries count from 1,
 * and 0 comes back for Esc and for a refused spec. Run gives true only if the list has returned;
 * otherwise the result keeps its starting value of -1. Host and keyboard outlive a single call, so
 * the table loops clear keys and tones before each case.
 */
#include "screen/pick_list.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

using KeyList = std::vector<KeyCode>;

// A key with a character shows its code in square brackets, another its scan code in angle
// brackets: 'x' gives [120].
std::string Describe(const KeyList& keys) {
  std::string s;
  for (const KeyCode& k : keys) s += k.ch ? "[" + std::to_string(k.ch) + "]" : "<" + std::to_string(k.scan) + ">";
  return s;
}

// A list window of 15 rows a page: columns 5 to 45, rows 3 to 19.
class PickListTest : public HeadlessTest {
 protected:
  PickListTest() {
    Program.ColorOn = true;
    SetColorScheme();
  }

  PickListSpec Selection(int count) const {
    return {Colors.MainText, 0, Colors.SelectText, Colors.SelectBg, 5, 3, 45, 19, static_cast<int16_t>(count)};
  }
  // Apart from the colours this equals Selection, so colours are all PickList has to tell a viewer
  // by: here the highlight pair is the same as the ordinary pair.
  PickListSpec Viewer(int count) const {
    return {Colors.DataText, 0, Colors.DataText, 0, 5, 3, 45, 19, static_cast<int16_t>(count)};
  }

  static std::vector<std::string> Entries(int count) {
    std::vector<std::string> e;
    char buf[32];
    for (int i = 1; i <= count; ++i) {
      std::snprintf(buf, sizeof buf, "ENTRY %02d  ", i);
      e.push_back(buf);
    }
    return e;
  }

  // The cook starts typing once the list is up: keys waiting when it opens are flushed.
  void TypeAfterOpen(const KeyList& keys) {
    // Each delay counts from the key before, so only the first key needs the 100 ms and the rest
    // follow at once.
    for (size_t i = 0; i < keys.size(); ++i) host.PressAfter(i == 0 ? 100 : 0, keys[i]);
  }

  int Pick(const PickListSpec& list, const KeyList& keys) {
    TypeAfterOpen(keys);
    int result = -1;
    EXPECT_TRUE(Run([&] { result = PickList(list, Entries(list.count)); })) << Describe(keys);
    return result;
  }

  // List row i (from 1) sits on screen row top + i, entry text from column left + 2.
  std::string ListRow(int i) const { return Text(7, 3 + i, 10); }
  // The list row drawn in the highlight background, 0 when none.
  int LitRow() const {
    // The row must also hold text, or highlight background left behind on a blank row would pass
    // for the lit entry.
    for (int i = 1; i <= 15; ++i)
      if (Bg(7, 3 + i) == (Colors.SelectBg & 7) && ListRow(i) != std::string(10, ' ')) return i;
    return 0;
  }
};

// The pages hold entries 1 to 15, 16 to 30 and 31. PgDn keeps the row: from entry 5 it goes to 20,
// and the next step, 35, is held at 31. Home on the first page beeps yet still moves the light
// from entry 3 to 1. Up from 16 returns to the bottom row of the page before. Keys that mean
// nothing to the list pass without a beep.
TEST_F(PickListTest, PagingAcrossThreePagesOf31Entries) {
  struct Case {
    KeyList keys;
    int result;
    int beeps;  // besides the one when the list opens
    std::string topRow;  // first row of the page left on screen
  } cases[] = {
      {{End, Enter}, 31, 0, "ENTRY 31  "},
      {{Down, Down, Down, Down, PgDn, Enter}, 20, 0, "ENTRY 16  "},
      {{Down, Down, Down, Down, PgDn, PgDn, Enter}, 31, 0, "ENTRY 31  "},
      {{PgDn, PgDn, PgDn, Enter}, 31, 1, "ENTRY 31  "},
      {{End, End, Enter}, 31, 1, "ENTRY 31  "},
      {{Up, Enter}, 1, 1, "ENTRY 01  "},
      {{End, Down, Enter}, 31, 1, "ENTRY 31  "},
      {{End, Up, Enter}, 30, 0, "ENTRY 16  "},
      {KeyList(15, Down), 16, 0, "ENTRY 16  "},
      {{PgDn, Up, Enter}, 15, 0, "ENTRY 01  "},
      {{Down, Down, Home, Enter}, 1, 1, "ENTRY 01  "},
      {{End, Home, Enter}, 1, 0, "ENTRY 01  "},
      {{PgUp, Enter}, 1, 1, "ENTRY 01  "},
      {{Down, Down, Down, Down, PgDn, PgUp, Enter}, 5, 0, "ENTRY 01  "},
      {{End, PgUp, Enter}, 16, 0, "ENTRY 16  "},
      {{Down, Down, Esc}, 0, 0, "ENTRY 01  "},
      {{PlainKey('x'), ExtKey(key::F1), ExtKey(key::Left), PlainKey(key::Tab), Enter}, 1, 0, "ENTRY 01  "},
  };
  for (const Case& c : cases) {
    host.tones.clear();
    kbd::Reset();
    KeyList keys = c.keys;
    // The list of 15 Downs has no closing key; without the Enter added here the list would keep
    // waiting and Run would report false.
    if (keys.back() != Enter && keys.back() != Esc) keys.push_back(Enter);
    EXPECT_EQ(Pick(Selection(31), keys), c.result) << Describe(keys);
    EXPECT_EQ(host.Beeps(), 1 + c.beeps) << Describe(keys);
    EXPECT_EQ(ListRow(1), c.topRow) << Describe(keys) << "\n" << Dump();
    // Esc returns 0, which names no row. Otherwise the row follows from the entry: 20 gives 19 %
    // 15 + 1 = 5, and 31 gives 1.
    if (c.result > 0) {
      EXPECT_EQ(LitRow(), (c.result - 1) % 15 + 1) << Describe(keys) << "\n" << Dump();
    }
  }
}

// Entry 31 is alone on its page, so rows 2 to 15 would still show entries 2 to 15 if the page
// change did not clear them.
TEST_F(PickListTest, LastPageShowsOnlyItsEntriesOnAClearedWindow) {
  Pick(Selection(31), {End, Enter});
  EXPECT_EQ(ListRow(1), "ENTRY 31  ");
  for (int i = 2; i <= 15; ++i) EXPECT_EQ(ListRow(i), std::string(10, ' ')) << i;
  EXPECT_EQ(Fg(7, 4), Colors.SelectText);
  EXPECT_EQ(Bg(7, 4), Colors.SelectBg & 7);
  // The page change cleared the list window in the ordinary background, not the highlight's.
  EXPECT_EQ(Bg(7, 5), 0);
  EXPECT_EQ(Bg(45, 4), 0);
}

// The fifteenth Down turns the page while entry 15 is lit. Clearing in the highlight's colours
// would show in column 44, which lies beyond the entry text.
TEST_F(PickListTest, PageChangeFromALitBottomRowClearsInTheOrdinaryBackground) {
  Pick(Selection(31), Then(KeyList(15, Down), Enter));
  EXPECT_EQ(ListRow(1), "ENTRY 16  ");
  for (int row : {3, 4, 18, 19}) EXPECT_EQ(Bg(44, row), 0) << row << "\n" << Dump();
}

TEST_F(PickListTest, PageLayoutAndWindowOnReturn) {
  Pick(Selection(31), {Down, Enter});
  EXPECT_EQ(Text(5, 3, 41), std::string(41, ' ')) << "first row of the window stays empty";
  EXPECT_EQ(Text(5, 19, 41), std::string(41, ' ')) << "last row of the window stays empty";
  EXPECT_EQ(Text(5, 4, 12), "  ENTRY 01  ");
  EXPECT_EQ(Fg(7, 4), Colors.MainText);
  EXPECT_EQ(Fg(7, 5), Colors.SelectText);
  EXPECT_EQ(ListRow(15), "ENTRY 15  ");
  EXPECT_EQ(Console.winLeft, 1);
  EXPECT_EQ(Console.winBottom, 25);
  EXPECT_FALSE(Console.screen.cursorVisible);
}

// On the last page PgDn and End beep but still go to the last entry. With 15 entries, 15 Downs
// make 14 moves and one refusal. With one entry, Down, Up, PgDn and End are each refused, hence 4
// beeps.
TEST_F(PickListTest, PageBoundariesForOtherSizes) {
  struct Case {
    int count;
    KeyList keys;
    int result;
    int beeps;
  } cases[] = {
      {15, {PgDn, Enter}, 15, 1},  // one page: PgDn refuses but moves to the last entry
      {15, {End, Down, Enter}, 15, 2},
      {15, Then(KeyList(15, Down), Enter), 15, 1},
      {30, {End, Enter}, 30, 0},  // 30 divides evenly: two pages, not three
      {30, {End, Down, Enter}, 30, 1},
      {30, {PgDn, PgDn, Enter}, 30, 1},
      {16, {End, Enter}, 16, 0},
      {1, {Down, Up, PgDn, End, Enter}, 1, 4},
  };
  for (const Case& c : cases) {
    host.tones.clear();
    kbd::Reset();
    EXPECT_EQ(Pick(Selection(c.count), c.keys), c.result) << c.count << " " << Describe(c.keys);
    EXPECT_EQ(host.Beeps(), 1 + c.beeps) << c.count << " " << Describe(c.keys);
  }
}

// With no lit entry to accept, Enter returns the first entry of the page shown: 1, 16 or 31. A
// page key with nowhere to go still beeps.
TEST_F(PickListTest, ViewerIgnoresUpAndDownButPages) {
  struct Case {
    KeyList keys;
    int result;
    int beeps;
    std::string topRow;
  } cases[] = {
      {{Down, Down, Enter}, 1, 0, "ENTRY 01  "},
      {{Up, Enter}, 1, 0, "ENTRY 01  "},
      {{PgDn, Down, Enter}, 16, 0, "ENTRY 16  "},
      {{End, Up, Enter}, 31, 0, "ENTRY 31  "},
      {{End, Home, Esc}, 0, 0, "ENTRY 01  "},
      {{PgUp, Esc}, 0, 1, "ENTRY 01  "},
  };
  for (const Case& c : cases) {
    host.tones.clear();
    kbd::Reset();
    EXPECT_EQ(Pick(Viewer(31), c.keys), c.result) << Describe(c.keys);
    EXPECT_EQ(host.Beeps(), 1 + c.beeps) << Describe(c.keys);
    EXPECT_EQ(ListRow(1), c.topRow) << Describe(c.keys);
  }
}

TEST_F(PickListTest, KeysWaitingBeforeTheListOpensAreDiscarded) {
  for (const KeyCode& k : {Down, Down}) host.Press(k);  // typed ahead, flushed when the list opens
  host.PressAfter(100, Enter);
  int result = -1;
  ASSERT_TRUE(Run([&] { result = PickList(Selection(31), Entries(31)); }));
  // Had the two Downs survived the flush, Enter would have returned entry 3.
  EXPECT_EQ(result, 1);
}

TEST_F(PickListTest, SpecOutsideItsLimitsDrawsNothingAndReadsNoKey) {
  PickListSpec tooLow = Selection(31);
  tooLow.bottom = tooLow.top + 1;
  PickListSpec tooNarrow = Selection(31);
  tooNarrow.right = tooNarrow.left + 1;
  PickListSpec offScreen = Selection(31);
  offScreen.right = 81;
  PickListSpec empty = Selection(0);
  PickListSpec tooMany = Selection(800);
  for (const PickListSpec& list : {tooLow, tooNarrow, offScreen, empty, tooMany}) {
    con::Reset();
    host.tones.clear();
    kbd::Reset();
    // This Enter is ready to be read, so KeysLeft still at 1 shows that the list returned without
    // touching the keyboard. PickList is called without Run because a refusal must not wait.
    host.Press(Enter);
    EXPECT_EQ(PickList(list, Entries(31)), 0);
    EXPECT_EQ(host.Beeps(), 0);
    EXPECT_EQ(host.KeysLeft(), 1u);
    EXPECT_EQ(Text(7, 4, 10), std::string(10, ' '));
    kbd::Flush();
  }
}

// The spec announces 31 entries but 20 are passed; End has to stop at 20, the last one the caller
// can look up.
TEST_F(PickListTest, FewerEntriesThanCountNeverYieldAMissingEntry) {
  PickListSpec list = Selection(31);
  TypeAfterOpen({End, Enter});
  int result = -1;
  ASSERT_TRUE(Run([&] { result = PickList(list, Entries(20)); }));
  EXPECT_EQ(result, 20);
}

TEST_F(PickListTest, EntryWiderThanTheWindowIsCutRatherThanWrapped) {
  PickListSpec narrow = Selection(2);
  narrow.right = 15;  // entries have columns 7 to 15
  TypeAfterOpen({Enter});
  ASSERT_TRUE(Run([&] { PickList(narrow, {"ABCDEFGHIJKLMNOP", "SECOND"}); }));
  // Nine letters fill columns 7 to 15. Column 16 stays blank, and the row below starts with
  // SECOND, not with the letters from J on.
  EXPECT_EQ(Text(5, 4, 12), "  ABCDEFGHI ");
  EXPECT_EQ(Text(5, 5, 12), "  SECOND    ");
}

TEST_F(PickListTest, SelectionKeysetBox) {
  KeysetBox(Selection(31));
  EXPECT_EQ(Text(50, 8, 20), "    SELECTION KEYSET");
  const char* rows[] = {" \x18 & \x19 =  select", " PgDn  =  next page", " PgUp  =  prev page",
                        " Home  =  first page", " End   =  last page", " Enter =  accept", " Esc   =  abort"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Text(52, 10 + i, 22), std::string(rows[i]) + std::string(22 - std::string(rows[i]).size(), ' ')) << i;
  struct Hue {
    int col, row, fg;
  } hues[] = {{53, 10, Colors.MainText}, {55, 10, Colors.HintText}, {57, 10, Colors.MainText},
              {62, 10, Colors.HintText}, {53, 11, Colors.MainText}, {62, 11, Colors.HintText},
              {53, 16, Colors.MainText}, {62, 16, Colors.HintText}};
  for (const Hue& h : hues) EXPECT_EQ(Fg(h.col, h.row), h.fg) << h.col << "," << h.row;
  EXPECT_EQ(Bg(50, 8), 7);
  EXPECT_EQ(Bg(52, 10), 0);
}

// The viewer's box has no arrow or Enter row; it runs from PgDn on row 11 to Esc on row 15.
TEST_F(PickListTest, ViewerKeysetBox) {
  KeysetBox(Viewer(31));
  EXPECT_EQ(Text(50, 9, 19), "      VIEWER KEYSET");
  EXPECT_EQ(Text(52, 11, 19), " PgDn  =  next page");
  EXPECT_EQ(Text(52, 15, 14), " Esc   =  quit");
  EXPECT_EQ(Fg(62, 15), Colors.HintText);
  EXPECT_EQ(Bg(50, 9), 7);
  EXPECT_EQ(Text(52, 16, 22), std::string(22, ' ')) << "no Enter row in a viewer";
}

// List row i sits on screen row 3 + i; the window's columns 6 to 44 hold the
// entries, its columns 5 and 45 the frame.
TEST_F(PickListTest, AClickLightsAnEntryAndADoubleClickChoosesIt) {
  // A click on screen row 9 lights list row 6. A second click chooses only if it comes soon enough
  // and on the same row: 150 ms is in time, 500 ms is not, and the column may differ, as 44 and 6
  // do. Clicks on the frame or an empty row change nothing, so Enter then accepts the entry lit
  // before.
  struct Case {
    const char* what;
    std::function<void(HeadlessHost&)> script;
    int result;  // -1: the list still runs
    int lit;
  } cases[] = {
      {"a click on row 4, then Enter",
       [](HeadlessHost& h) {
         h.ClickAfter(100, 10, 7);
         h.Press(PlainKey(key::Enter));
       },
       4, 4},
      {"a double click on row 6", [](HeadlessHost& h) { h.ClickAfter(100, 30, 9); h.ClickAfter(150, 30, 9); }, 6, 6},
      {"a double click at the window's inner edge", [](HeadlessHost& h) { h.ClickAfter(100, 44, 5); h.ClickAfter(100, 6, 5); }, 2, 2},
      {"two clicks 500 ms apart", [](HeadlessHost& h) { h.ClickAfter(100, 10, 8); h.ClickAfter(500, 10, 8); }, -1, 5},
      {"clicks on two rows", [](HeadlessHost& h) { h.ClickAfter(100, 10, 8); h.ClickAfter(100, 10, 9); }, -1, 6},
      {"a click on the frame", [](HeadlessHost& h) { h.ClickAfter(100, 5, 8); h.Press(PlainKey(key::Enter)); }, 1, 1},
      {"a click on the frame's top row", [](HeadlessHost& h) { h.ClickAfter(100, 10, 3); h.Press(PlainKey(key::Enter)); }, 1, 1},
      {"a click on the last page below its one entry",
       [](HeadlessHost& h) {
         h.PressAfter(100, ExtKey(key::End));
         h.Click(10, 5);
         h.Press(PlainKey(key::Enter));
       },
       31, 1},
  };
  for (const Case& c : cases) {
    kbd::Reset();
    host.tones.clear();
    c.script(host);
    int result = -1;
    // Run's value is left unchecked because two of the scripts leave the list open on purpose.
    Run([&] { result = PickList(Selection(31), Entries(31)); });
    EXPECT_EQ(result, c.result) << c.what;
    if (c.result < 0) {
      EXPECT_EQ(LitRow(), c.lit) << c.what;
      EXPECT_EQ(Fg(7, 3 + c.lit), Colors.SelectText) << c.what;
    }
    EXPECT_EQ(host.Beeps(), 1) << c.what << ": only the one as the list opens";
  }
}

// One wheel step moves a selection list by an entry, so 15 steps from entry 1 light row 1 of the
// second page; it turns a viewer by a whole page. Steps beyond either end are dropped in silence,
// where the keys would beep.
TEST_F(PickListTest, TheWheelMovesTheHighlightAndAViewersPagesQuietly) {
  struct Case {
    const char* what;
    bool viewer;
    int count, downs, ups;
    std::string topRow;
    int lit;  // selection lists only
  } cases[] = {
      {"three down", false, 31, 3, 0, "ENTRY 01  ", 4},
      {"down onto the next page", false, 31, 15, 0, "ENTRY 16  ", 1},
      {"down past the last entry stops", false, 3, 9, 0, "ENTRY 01  ", 3},
      {"up at the first entry stops", false, 31, 0, 4, "ENTRY 01  ", 1},
      {"down then up", false, 31, 5, 2, "ENTRY 01  ", 4},
      {"a viewer turns a page", true, 31, 1, 0, "ENTRY 16  ", 0},
      {"a viewer stops at its last page", true, 31, 7, 0, "ENTRY 31  ", 0},
      {"a viewer back to its first page", true, 31, 2, 5, "ENTRY 01  ", 0},
  };
  for (const Case& c : cases) {
    kbd::Reset();
    host.tones.clear();
    host.ClickAfter(100, 1, 1);  // outside the list, so the wheel comes once the list is open
    for (int i = 0; i < c.downs; ++i) host.WheelDown(20, 10);
    for (int i = 0; i < c.ups; ++i) host.WheelUp(20, 10);
    const PickListSpec list = c.viewer ? Viewer(c.count) : Selection(c.count);
    EXPECT_FALSE(Run([&] { PickList(list, Entries(c.count)); })) << c.what;
    EXPECT_EQ(ListRow(1), c.topRow) << c.what;
    if (!c.viewer) {
      EXPECT_EQ(LitRow(), c.lit) << c.what;
    }
    EXPECT_EQ(host.Beeps(), 1) << c.what << ": the wheel never beeps";
  }
}

}  // namespace
