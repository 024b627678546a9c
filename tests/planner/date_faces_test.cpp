// What the date dialogs show: the new-date boxes, key line and field bar,
// and the day-range dialog's lit day as Up and Down switch lines.
#include <gtest/gtest.h>

#include <string>

#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

class DateFacesTest : public HeadlessTest {
 protected:
  DateFacesTest() {
    Program.ColorOn = true;
    SetColorScheme();
  }
  // Runs the dialog on 1993-06-15 until the keys run out.
  void Open(const std::string& moves) {
    // Any letter other than U counts as Down.
    for (char c : moves) host.PressAfter(1000, ExtKey(c == 'U' ? key::Up : key::Down));
    int16_t year = 1993, month = 6, day = 15;
    ScreenState screen = ScreenState::Menu;
    // With no Enter or Esc queued the dialog stays open, so its screen is still there for the test
    // to read.
    EXPECT_FALSE(Run([&] { NewDateDialog(year, month, day, screen); }));
  }
  // A menu row counts as lit when column 33, the blank before its label, has the bar's background
  // and column 34, the label's first letter, has the bar's text colour.
  bool Lit(int row) const { return Bg(33, row) == (Colors.SelectBg & 7) && Fg(34, row) == Colors.SelectText; }
};

TEST_F(DateFacesTest, BoxesAndKeyLine) {
  Open("");
  EXPECT_EQ(FindOnRow(8, "NEW DATE"), 36) << Dump();
  EXPECT_EQ(FindOnRow(16, "ARROWS TO SELECT FIELD, \"+\" or \"-\" TO CHANGE"), 19);
  const std::string keyLine = "      \"ENTER\" to ACCEPT or \"Esc\" to ABORT";
  EXPECT_EQ(Text(17, 20, static_cast<int>(keyLine.size())), keyLine);
  // The bar reaches beyond its text: 41 characters from column 17 end at column 57, but the
  // colours hold up to column 64.
  for (int col = 17; col <= 64; ++col) {
    EXPECT_EQ(Fg(col, 20), 0) << col;
    EXPECT_EQ(Bg(col, 20), 7) << col;
  }
  EXPECT_EQ(Text(33, 9, 14), " SELECT DAY   ");
  EXPECT_EQ(Text(33, 10, 14), " SELECT MONTH ");
  EXPECT_EQ(Text(33, 11, 14), " SELECT YEAR  ");
  EXPECT_EQ(host.Beeps(), 1);
}

// Rows 9, 10 and 11 are day, month and year. The bar wraps both ways: three Downs return to row 9,
// and one Up from there goes to row 11.
TEST_F(DateFacesTest, FieldBarFollowsUpAndDown) {
  struct Case {
    const char* moves;
    int litRow;
  } cases[] = {{"", 9}, {"D", 10}, {"DD", 11}, {"DDD", 9}, {"U", 11}, {"UU", 10}, {"DU", 9}};
  for (const Case& c : cases) {
    Open(c.moves);
    // Looks at the other two rows as well, so a bar left behind on its old row fails the test.
    for (int row = 9; row <= 11; ++row) EXPECT_EQ(Lit(row), row == c.litRow) << c.moves << " row " << row;
  }
}

// With two lines to choose from, Up and Down do the same: one press goes to the other line and a
// second comes back.
TEST_F(DateFacesTest, DayRangeLightsTheActiveLinesDay) {
  Planner.Plan.MonthCode = 4;
  Planner.Plan.Year = 1993;
  struct Case {
    const char* moves;
    bool firstLit;
  } cases[] = {{"", true}, {"D", false}, {"DD", true}, {"U", false}};
  for (const Case& c : cases) {
    for (const char* m = c.moves; *m; ++m) host.PressAfter(1000, ExtKey(*m == 'U' ? key::Up : key::Down));
    // A range valid for April and span 6, so the dialog shows it uncorrected, with different
    // digits on the two lines.
    uint8_t first = 3, last = 5;
    EXPECT_FALSE(Run([&] { DayRangeDialog(first, last, 6); }));
    // The days stand after the label and " April " from column 19: " 3 " at 46.
    EXPECT_EQ(Text(46, 12, 3), " 3 ") << Dump();
    EXPECT_EQ(Text(46, 14, 3), " 5 ");
    for (int col = 46; col <= 48; ++col) {
      EXPECT_EQ(Bg(col, 12), c.firstLit ? (Colors.SelectBg & 7) : 0) << c.moves << " col " << col;
      EXPECT_EQ(Bg(col, 14), c.firstLit ? 0 : (Colors.SelectBg & 7)) << c.moves << " col " << col;
    }
    EXPECT_EQ(Fg(47, c.firstLit ? 12 : 14), Colors.SelectText) << c.moves;
    // Column 47 holds the digit itself, between the two blanks of its three cells.
    EXPECT_EQ(Fg(47, c.firstLit ? 14 : 12), Colors.MainText) << c.moves;
  }
}

}  // namespace
