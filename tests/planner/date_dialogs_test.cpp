/*
 * Drives the new-date dialog and the day-range dialog with scripted keys and checks the values
 * they hand back, the planner state they change and what they paint. A test first queues its keys,
 * then calls Run, which gives true when the dialog returned and false when the keys ran out with
 * it still open. The day-range dialog takes its month and year from the global Planner.Plan, so
 * these are set before it runs. One test needs no screen: it puts StepDayRange through the valid
 * ranges of every month length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

class DateDialogTest : public HeadlessTest {
 protected:
  DateDialogTest() {
    // The colour scheme must be set before a dialog paints, because the tests compare screen cells
    // with the entries of Colors.
    Program.ColorOn = true;
    SetColorScheme();
  }
  // Types a script of keys: letters as they are, U/D for Up/Down, E Enter,
  // X Esc. The keys come after the dialog's flush of pending keys.
  void Script(const std::string& keys) {
    bool firstKey = true;
    for (char c : keys) {
      // Capital U, D, E and X stand for keys, so a script cannot type those letters themselves;
      // "+", "-", digits and small letters go through as plain keys.
      KeyCode k = PlainKey(static_cast<uint8_t>(c));
      if (c == 'U') k = ExtKey(key::Up);
      if (c == 'D') k = ExtKey(key::Down);
      if (c == 'E') k = PlainKey(key::Enter);
      if (c == 'X') k = PlainKey(key::Esc);
      // Only the first key needs the long wait to land behind the flush; the others follow it
      // closely, in order.
      host.PressAfter(firstKey ? 1000 : 1, k);
      firstKey = false;
    }
  }
};

// Months are month codes: 1 to 12, where 2 is a February of 28 days, and 13 for a February of 29.
struct DateCase {
  const char* what;
  int year, month, day;
  const char* keys;  // ends with E (Enter)
  int wantYear, wantMonth, wantDay;
};

// The dialog opens on the day field; one Down reaches the month, two the year, and three come back
// to the day. In the first case "DD+" makes 1992 into 1993, a common year, so code 13 becomes 2
// and day 29 is cut to 28. Stepping months treats 13 as the second month: "+" gives 3 and "-"
// gives 1.
TEST_F(DateDialogTest, NewDateStepsFollowTheCalendarRules) {
  const DateCase cases[] = {
      {"leap February to 1993", 1992, 13, 29, "DD+E", 1993, 2, 28},
      {"March follows leap February", 1992, 13, 10, "D+E", 1992, 3, 10},
      {"January precedes leap February", 1992, 13, 10, "D-E", 1992, 1, 10},
      {"common February into a leap year", 1991, 2, 28, "DD+E", 1992, 13, 28},
      {"year goes on past 2020", 2020, 5, 5, "DD+E", 2021, 5, 5},
      {"year wraps up at 2099", 2099, 5, 5, "DD+E", 1990, 5, 5},
      {"year wraps down at 1990", 1990, 5, 5, "DD-E", 2099, 5, 5},
      {"2096 is a leap year", 2095, 2, 28, "DD+E", 2096, 13, 28},
      {"2000 is a leap year", 1999, 2, 28, "DD+E", 2000, 13, 28},
      {"2096's February 29 into 2097", 2096, 13, 29, "DD+E", 2097, 2, 28},
      {"February of 1990 wraps down to 2099's", 1990, 2, 28, "DD-E", 2099, 2, 28},
      {"Up from the day field is the year", 2000, 5, 5, "U+E", 2001, 5, 5},
      {"Down from the year field is the day", 2000, 5, 5, "DDD+E", 2000, 5, 6},
      {"Jan 31 to leap February", 1992, 1, 31, "D+E", 1992, 13, 29},
      {"Jan 31 to common February", 1993, 1, 31, "D+E", 1993, 2, 28},
      {"December wraps to January", 1993, 12, 3, "D+E", 1993, 1, 3},
      {"January wraps to December", 1993, 1, 3, "D-E", 1993, 12, 3},
      {"day wraps up at the month end", 1993, 4, 30, "+E", 1993, 4, 1},
      {"day wraps down to the month end", 1992, 13, 1, "-E", 1992, 13, 29},
      {"other keys change nothing", 1993, 6, 6, "a7 E", 1993, 6, 6},
  };
  for (const DateCase& c : cases) {
    // An accepted date changes the planner's state, so each case starts from a reset one.
    ResetPlannerState();
    int16_t year = c.year, month = c.month, day = c.day;
    // Starts on a different state than the expected one, so that the dialog's change to
    // ShowOptions can be seen.
    ScreenState screen = ScreenState::Menu;
    Script(c.keys);
    ASSERT_TRUE(Run([&] { NewDateDialog(year, month, day, screen); })) << c.what;
    EXPECT_EQ(year, c.wantYear) << c.what;
    EXPECT_EQ(month, c.wantMonth) << c.what;
    EXPECT_EQ(day, c.wantDay) << c.what;
    EXPECT_EQ(screen, ScreenState::ShowOptions) << c.what;
    EXPECT_FALSE(Planner.PlanSaved) << c.what;
  }
}

// The range runs from the accepted day to six days later, cut at the month end: January 28 would
// reach 34 and stops at 31, while February 28 leaves a range of one day.
TEST_F(DateDialogTest, AcceptingSetsTheRangeAndTheSelectedEntry) {
  struct Case {
    int month, day;
    int wantStart, wantEnd;
  };
  const Case cases[] = {{1, 10, 10, 16}, {1, 28, 28, 31}, {2, 28, 28, 28}, {4, 25, 25, 30}};
  for (const Case& c : cases) {
    // The selection and the saved flag start at values that accepting must change, so neither
    // check can pass on what was there before.
    Planner.SelectedEntry = 7;
    Planner.PlanSaved = true;
    int16_t year = 1993, month = c.month, day = c.day;
    ScreenState screen = ScreenState::Menu;
    Script("E");  // the unchanged date still counts as a change
    ASSERT_TRUE(Run([&] { NewDateDialog(year, month, day, screen); }));
    EXPECT_FALSE(Planner.PlanSaved);
    EXPECT_EQ(Planner.SelectedEntry, 1);
    EXPECT_EQ(Planner.RangeStartDay, c.wantStart) << c.month << "/" << c.day;
    EXPECT_EQ(Planner.RangeEndDay, c.wantEnd) << c.month << "/" << c.day;
  }
}

TEST_F(DateDialogTest, EscStoresNothing) {
  int16_t year = 1995, month = 7, day = 4;
  ScreenState screen = ScreenState::Menu;
  Planner.PlanSaved = true;
  Planner.RangeStartDay = 3;
  // Steps day, month and year once each before Esc, so a dialog that wrote through to its
  // arguments would leave 5, 8 and 1996 behind.
  Script("+D+D+X");
  ASSERT_TRUE(Run([&] { NewDateDialog(year, month, day, screen); }));
  EXPECT_EQ(year, 1995);
  EXPECT_EQ(month, 7);
  EXPECT_EQ(day, 4);
  EXPECT_TRUE(Planner.PlanSaved);
  EXPECT_EQ(Planner.RangeStartDay, 3);
  EXPECT_EQ(screen, ScreenState::ShowOptions);
}

TEST_F(DateDialogTest, TheDateLineShowsTheWorkingDate) {
  int16_t year = 1992, month = 13, day = 29;
  ScreenState screen = ScreenState::Menu;
  Script("DD+");  // year to 1993: February 28; then the keys run out
  EXPECT_FALSE(Run([&] { NewDateDialog(year, month, day, screen); }));
  // The label fills 18 columns, 18 to 35, so the date begins at column 36, where the colour
  // changes from hint to main text.
  EXPECT_EQ(Text(18, 18, 35), "       NEW DATE:  February 28, 1993") << Dump();
  EXPECT_EQ(Fg(18, 18), Colors.HintText);
  EXPECT_EQ(Fg(36, 18), Colors.MainText);
  // Three keys were pressed, yet one beep is counted: the steps themselves are silent.
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_EQ(year, 1992) << "nothing stored before Enter";
}

struct RangeCase {
  const char* what;
  int month;  // of the plan: sets the month's length
  // The range as the dialog receives it, which may be out of bounds; span is the largest allowed
  // distance from first to last, so 6 means at most 7 days and 13 at most 14.
  int first, last, span;
  const char* keys;
  int wantFirst, wantLast;
};

// Cases with a bare "E" show what the dialog corrects on opening. In 28..34 the last day is cut to
// 31; 5..20 is too long for span 6 and becomes 1..7; 10..3 keeps its first day and gets 10 + 6 =
// 16 as its last. Stepping the first day moves the last one only when it must: 10..16 with "+"
// gives 11..16, but with "-" gives 9..15, because 16 would be 7 days away.
TEST_F(DateDialogTest, DayRangeCorrectionsStepsAndWraps) {
  const RangeCase cases[] = {
      {"28 of a 31-day month with span 6", 1, 28, 34, 6, "E", 28, 31},
      {"last day at 31 wraps to the first", 1, 28, 31, 6, "D+E", 28, 28},
      {"last day at first wraps to the largest", 1, 28, 28, 6, "D-E", 28, 31},
      {"first beyond the month is day 1", 4, 31, 31, 6, "E", 1, 7},
      {"last too far from first resets first", 1, 5, 20, 6, "E", 1, 7},
      {"last before first", 1, 10, 3, 6, "E", 10, 16},
      {"day 0 from an earlier Esc", 1, 0, 0, 6, "E", 1, 7},
      {"span 13 keeps 14 days", 1, 1, 31, 13, "E", 1, 14},
      {"span 13 in February", 2, 20, 20, 13, "D-E", 20, 28},
      {"first + at the month end wraps to 1", 4, 30, 30, 13, "+E", 1, 14},
      {"first + pulls last along", 1, 10, 10, 6, "+E", 11, 11},
      {"first + keeps the span", 1, 10, 16, 6, "+E", 11, 16},
      {"first - at 1 goes to the month end", 1, 1, 7, 6, "-E", 31, 31},
      {"first - pulls last back within span", 1, 10, 16, 6, "-E", 9, 15},
      {"last + steps", 1, 10, 12, 6, "D+E", 10, 13},
      {"last + at span wraps to first", 1, 10, 16, 6, "D+E", 10, 10},
      {"Up switches lines too", 1, 10, 12, 6, "U+E", 10, 13},
      {"two switches return to the first line", 1, 10, 12, 6, "DU+E", 11, 12},
      {"other keys do nothing", 1, 10, 12, 6, "x9 E", 10, 12},
      {"Esc gives 0 and 0", 1, 10, 12, 6, "+X", 0, 0},
  };
  for (const RangeCase& c : cases) {
    Planner.Plan.MonthCode = static_cast<int16_t>(c.month);
    Planner.Plan.Year = 1993;
    uint8_t first = static_cast<uint8_t>(c.first), last = static_cast<uint8_t>(c.last);
    Script(c.keys);
    ASSERT_TRUE(Run([&] { DayRangeDialog(first, last, static_cast<uint8_t>(c.span)); })) << c.what;
    EXPECT_EQ(first, c.wantFirst) << c.what;
    EXPECT_EQ(last, c.wantLast) << c.what;
  }
}

// The starting ranges are valid ones, with last between first and the smaller of first + span and
// the month end. The test shows that a step preserves this rule, not that it repairs a broken
// range.
TEST(DayRange, EveryStepKeepsTheRangeInsideTheMonthAndSpan) {
  for (int days : {28, 29, 30, 31})
    for (int span : {6, 13})
      for (int first = 1; first <= days; ++first)
        for (int last = first; last <= std::min(first + span, days); ++last)
          for (int line : {1, 2})
            for (int step : {1, -1}) {
              // A new range for each combination, since StepDayRange changes it in place.
              DayRange r{first, last};
              StepDayRange(r, line, step, span, days);
              bool ok = r.first >= 1 && r.first <= r.last && r.last <= std::min(r.first + span, days);
              ASSERT_TRUE(ok) << days << " days, span " << span << ", " << first << ".." << last << ", line "
                              << line << ", step " << step << " -> " << r.first << ".." << r.last;
            }
}

// The span picks the wording: 6 gives the printing labels, 13 those of the item list. No keys are
// queued, so the screen is checked as it stands right after opening.
TEST_F(DateDialogTest, DayRangeLinesNameWhatTheRangeIsFor) {
  Planner.Plan.MonthCode = 1;
  Planner.Plan.Year = 1992;
  struct Case {
    int span;
    const char* start;
    const char* stop;
  };
  const Case cases[] = {{6, "Start printing at:  ", "Stop printing at:   "},
                        {13, "Start item list at: ", "Stop item list at:  "}};
  for (const Case& c : cases) {
    uint8_t first = 3, last = 5;
    EXPECT_FALSE(Run([&] { DayRangeDialog(first, last, static_cast<uint8_t>(c.span)); }));
    // The box's interior starts at column 11, row 11; the lines are at its column 9, rows 2 and 4.
    EXPECT_EQ(Text(19, 12, 37), std::string(c.start) + " January  3  1992") << Dump();
    EXPECT_EQ(Text(19, 14, 37), std::string(c.stop) + " January  5  1992") << Dump();
    // The label takes 20 columns, " January" 8 and a blank 1, so the day's cells begin at 19 + 29
    // = 48.
    EXPECT_EQ(Bg(48, 12), Colors.SelectBg & 7) << "the first day is lit";
    EXPECT_EQ(Bg(48, 14), 0) << "the last day is not";
    EXPECT_EQ(Fg(19, 12), Colors.PromptText);
  }
}

}  // namespace
