/*
 * Tests the option bar at three levels: drawing it, handling one key, and running it until an item
 * is chosen or Esc is pressed; the options menu loop is then run on top of it. Items count from 1,
 * and the caller owns the selection, which the functions change through a reference. The bar draws
 * in the current window, so that must be set first. Clicks are given in screen coordinates and
 * matched to the item's row.
 */
#include "screen/option_bar.h"

#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/options_menu.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

// Each text has 16 characters and the window 20 columns, so the last four columns show whether the
// highlight goes past the text.
const OptionTable Items = {"   CHANGE PATH  ", " DISK STATISTICS", "   LIST  FILES  ", "  COLOR  ON/OFF ",
                           "  EXIT TO  MAIN "};

// The bar in a window of columns 60 to 79, rows 5 to 9.
class OptionBarTest : public HeadlessTest {
 protected:
  OptionBarTest() {
    Program.ColorOn = true;
    SetColorScheme();
    con::Window(60, 5, 79, 9);
  }
  // The item drawn as the highlight bar, 0 when none.
  int LitItem() const {
    // Column 79 is beyond the texts, so only a full-width bar counts. A second lit row turns the
    // result into -1, which equals no item number.
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
      if (Bg(79, 4 + i) == (Colors.SelectBg & 7)) lit = lit ? -1 : i;
    return lit;
  }
};

TEST_F(OptionBarTest, HighlightIsABarAcrossTheWindow) {
  OptionBar(Items, 5, 5);
  EXPECT_EQ(LitItem(), 5);
  EXPECT_EQ(Text(60, 9, 20), "  EXIT TO  MAIN     ");
  EXPECT_EQ(Fg(62, 9), Colors.SelectText);
  EXPECT_EQ(Text(60, 5, 16), "   CHANGE PATH  ");
  EXPECT_EQ(Fg(63, 5), Colors.MainText);
  EXPECT_EQ(Bg(79, 5), 0);
  EXPECT_EQ(Console.winTop, 5) << "the last item has no line end, so nothing scrolled";
}

TEST_F(OptionBarTest, UpAndDownWrapAndRedraw) {
  struct Case {
    int from;
    uint8_t scan;
    int to;
  } cases[] = {{5, key::Down, 1}, {1, key::Up, 5}, {2, key::Down, 3}, {3, key::Up, 2}};
  // Each case draws the bar first, because the key call redraws it and LitItem must find the old
  // highlight gone.
  for (const Case& c : cases) {
    int selected = c.from;
    OptionBar(Items, selected, 5);
    EXPECT_EQ(OptionBarKey(Items, selected, 5, ExtKey(c.scan)), BarKey::Moved);
    EXPECT_EQ(selected, c.to) << c.from << " " << int(c.scan);
    EXPECT_EQ(LitItem(), c.to) << c.from << " " << int(c.scan);
  }
}

TEST_F(OptionBarTest, EnterEscAndOtherKeys) {
  int selected = 2;
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey(key::Enter)), BarKey::Chosen);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey(key::Esc)), BarKey::Escaped);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, ExtKey(key::F1)), BarKey::Other);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey('x')), BarKey::Other);
  EXPECT_EQ(selected, 2);
}

TEST_F(OptionBarTest, RunOptionBarReturnsTheChosenItemOrZero) {
  Ext(key::Down);
  Ext(key::Down);
  Keys("x");
  Ext(key::PgDn);
  Key(key::Enter);
  int selected = 1, chosen = -1;
  ASSERT_TRUE(Run([&] { chosen = RunOptionBar(Items, selected, 5); }));
  // Two steps down from item 1 give item 3; the x and PgDn change nothing and do not end the run.
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(LitItem(), 3);

  // The second run starts from item 3, where the first one stopped. Up moves to 2, and Esc then
  // returns 0 without undoing the move.
  Ext(key::Up);
  Key(key::Esc);
  ASSERT_TRUE(Run([&] { chosen = RunOptionBar(Items, selected, 5); }));
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(selected, 2) << "the module keeps the selection it had";
}

TEST_F(OptionBarTest, NoItemsDrawsNothing) {
  OptionBar(Items, 1, 0);
  EXPECT_EQ(LitItem(), 0);
  EXPECT_EQ(Text(60, 5, 20), std::string(20, ' '));
}

// The bar stands in columns 60 to 79, rows 5 to 9: item i on row 4 + i.
TEST_F(OptionBarTest, AClickSelectsTheItemUnderItAndASecondClickSoonChoosesIt) {
  struct Case {
    const char* what;
    int col, row;
    int64_t gapMs;  // before the second click; 0: one click only
    int chosen;     // what RunOptionBar gives; -1: still running
    int lit;
  } cases[] = {
      {"one click on item 4", 62, 8, 0, -1, 4},
      {"one click at the bar's right edge", 79, 6, 0, -1, 2},
      {"a double click on item 3", 70, 7, 100, 3, 3},
      {"a double click at the 400 ms limit", 70, 7, 400, 3, 3},
      {"two clicks too far apart", 70, 7, 401, -1, 3},
      {"a click left of the window", 59, 7, 0, -1, 1},
      {"a click below the last item", 62, 10, 0, -1, 1},
  };
  // Item 1 is selected at the start, so a click outside the bar must leave it lit. The limit for a
  // double click is inclusive: 400 ms chooses, 401 ms only selects again.
  for (const Case& c : cases) {
    kbd::Reset();
    int selected = 1, chosen = -1;
    host.Click(c.col, c.row);
    if (c.gapMs > 0) host.ClickAfter(c.gapMs, c.col, c.row);
    // Run gives false when the input is used up and the bar is still waiting, which is the
    // expected end for rows with -1.
    EXPECT_EQ(Run([&] { chosen = RunOptionBar(Items, selected, 5); }), c.chosen >= 0) << c.what;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    EXPECT_EQ(selected, c.lit) << c.what;
    EXPECT_EQ(LitItem(), c.lit) << c.what;
    EXPECT_EQ(host.Beeps(), 0) << c.what;
  }
}

TEST_F(OptionBarTest, ClicksOnTwoItemsAreNoDoubleClick) {
  int selected = 1, chosen = -1;
  host.Click(62, 6);
  // The gap of 100 ms is short enough for a double click, but row 7 is item 3 and the first click
  // was on item 2, so it only moves the selection.
  host.ClickAfter(100, 62, 7);
  host.WheelDown(62, 7);
  EXPECT_FALSE(Run([&] { chosen = RunOptionBar(Items, selected, 5); }));
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(LitItem(), 3);
}

// The options menu of the recipe book and the planner: its bar stands where
// drawBar puts it, and a click there runs the same code as the keys.
class OptionsMenuTest : public OptionBarTest {
 protected:
  // Resets the records, so they hold only what this run did, and draws the bar once before the
  // loop takes over.
  void RunMenu() {
    bar = 1;
    chosen.clear();
    others = 0;
    // The bar sets its own window on each drawing, because the current one may have been changed
    // since the last.
    auto drawBar = [this] {
      con::Window(60, 5, 79, 9);
      OptionBar(Items, bar, 5);
    };
    drawBar();
    con::Window(1, 1, 80, 25);  // the module draws elsewhere between keys
    Run([&] {
      OptionsMenuLoop({.bar = bar,
                       .count = 5,
                       .drawBar = drawBar,
                       .choose = [this](int item) {
                         // Returning false ends the loop, so item 5 is the way out and the other
                         // items keep the menu running.
                         chosen.push_back(item);
                         return item != 5;
                       },
                       .otherKey = [this](const KeyCode&) {
                         // Counts the keys that the bar does not handle itself; true keeps the
                         // menu open.
                         ++others;
                         return true;
                       },
                       .idle = [] { kbd::WaitForKey(); }});
    });
  }
  int bar = 1;
  std::vector<int> chosen;
  int others = 0;
};

TEST_F(OptionsMenuTest, AClickSelectsADoubleClickChoosesAndTheKeysStayAsTheyWere) {
  host.Click(65, 7);                  // item 3
  host.ClickAfter(1000, 65, 6);       // item 2
  host.ClickAfter(100, 65, 6);        // and again: chosen
  host.WheelDown(65, 6);              // nothing
  host.Click(30, 20);                 // off the bar: nothing
  host.Press(ExtKey(key::Down));      // item 3
  host.Press(PlainKey('x'));          // the module's own key
  host.DoubleClick(70, 9);            // item 5, which leaves
  RunMenu();
  // Item 3 was clicked once and later reached with Down, but never chosen, so it is not in the
  // list.
  EXPECT_EQ(chosen, (std::vector<int>{2, 5}));
  EXPECT_EQ(others, 1) << "clicks and the wheel never reach the module's keys";
  EXPECT_EQ(bar, 5);
  EXPECT_EQ(LitItem(), 5);
  EXPECT_EQ(host.KeysLeft(), 1u) << "only the release of the last click is left";
}

}  // namespace
