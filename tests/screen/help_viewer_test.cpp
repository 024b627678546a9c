/*
 * Runs the help viewers on a temporary drive of page files and checks the returned state, the
 * screen left behind and the beeps. HelpViewer takes sets 0 to 2 by number, while set 3 has its
 * own function, GroceryHelpViewer, so the case tables use 3 only to choose between them. Input is
 * queued on the host before the viewer starts, and Run drives the viewer until it returns.
 * Console, keyboard, Colors and Program are shared, so a test that opens the viewer several times
 * calls Restart in between.
 */
#include "screen/help_viewer.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

// Frame title row 3 from column 5; help window columns 7 to 74, rows 4 to 22.
const std::string FirstFooter = "               \"Esc\"  to QUIT   \"PgDn\" for NEXT SCREEN";
// This is the widest footer: 67 characters in a window of 68 columns.
const std::string MiddleFooter = " \"Esc\"  to QUIT  \"PgUp\" for PREVIOUS SCREEN  \"PgDn\" for NEXT SCREEN";
const std::string LastFooter = "            \"Esc\"  to QUIT  \"PgUp\" for PREVIOUS SCREEN";

// The pages stand in set order: three for set 0, three for set 1, three for set 2 and the last two
// for set 3. The numbers are not continuous, as there is no KEYBRD1 or KEYBRD10.
const char* const AllPages[] = {"KEYBRD0.HLP", "KEYBRD2.HLP", "KEYBRD3.HLP", "KEYBRD4.HLP", "KEYBRD5.HLP",
                                "KEYBRD6.HLP", "KEYBRD7.HLP", "KEYBRD8.HLP", "KEYBRD9.HLP", "KEYBRD11.HLP",
                                "KEYBRD12.HLP"};

// The program directory is C:\CALVORNA\ on a temp drive; every page file
// holds two lines naming itself.
class HelpViewerTest : public HeadlessTest {
 protected:
  HelpViewerTest() {
    Program.ColorOn = true;
    SetColorScheme();
    dos::ResetDrives();
    dos::MountDrive('C', dir.path().string());
    Program.ProgramPath = "C:\\CALVORNA\\";
    for (const char* name : AllPages) WritePage(name, std::string("PAGE ") + name + "\r\nsecond line\r\n");
  }
  // This body runs before the member dir is destroyed, so drive C is unmounted while its folder
  // still exists.
  ~HelpViewerTest() override { dos::ResetDrives(); }

  void WritePage(const std::string& name, const std::string& bytes) { dir.Write("CALVORNA/" + name, bytes); }
  void RemovePage(const std::string& name) { std::filesystem::remove(dir.path() / "CALVORNA" / name); }

  // Keys typed once the viewer is up (keys waiting when it opens are flushed).
  void TypeLater(const std::vector<KeyCode>& keys) {
    // Only the first key needs the 5 ms delay to get past the flush at opening; the others follow
    // it without a gap.
    for (size_t i = 0; i < keys.size(); ++i) host.PressAfter(i == 0 ? 5 : 0, keys[i]);
  }
  std::optional<ScreenState> View(int target, const std::vector<KeyCode>& keys) {
    TypeLater(keys);
    std::optional<ScreenState> result;
    // EXPECT is used because ASSERT can't return from a function with a result. If the viewer does
    // not finish, the result stays empty and the caller's comparison fails as well.
    EXPECT_TRUE(Run([&] { result = HelpViewer(target); })) << Dump();
    return result;
  }
  std::optional<ScreenState> ViewGrocery(const std::vector<KeyCode>& keys) {
    TypeLater(keys);
    std::optional<ScreenState> result;
    EXPECT_TRUE(Run([&] { result = GroceryHelpViewer(); })) << Dump();
    return result;
  }
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  std::string Trimmed(int row, int col = 7, int len = 68) const {
    std::string s = Text(col, row, len);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Clears what the previous case left behind: the screen, unread input and recorded tones, which
  // would otherwise add to the next beep count.
  void Restart() {
    con::Reset();
    kbd::Reset();
    host.tones.clear();
  }

  TempDir dir;
};

TEST_F(HelpViewerTest, KeysAndTheirResultsPerSet) {
  struct Case {
    int target;  // 0 instructions, 1 ingredients, 2 meal planner, 3 grocery list
    std::vector<KeyCode> keys;
    ScreenState result;
  } cases[] = {
      {0, {Esc}, ScreenState::Escaped},
      {0, {ExtKey(key::F2)}, ScreenState::Switch},
      {0, {ExtKey(key::F3)}, ScreenState::Glossary},
      {0, {ExtKey(key::F10)}, ScreenState::ShowOptions},
      {0, {ExtKey(key::Left)}, ScreenState::ShowOptions},
      {0, {ExtKey(key::Right)}, ScreenState::Switch},
      {1, {ExtKey(key::Right)}, ScreenState::Switch},
      {1, {ExtKey(key::F3)}, ScreenState::Glossary},
      {1,
       {ExtKey(key::F1), PlainKey('x'), PlainKey(key::Enter), ExtKey(key::Up), ExtKey(key::Home), Esc},
       ScreenState::Escaped},
      {2, {ExtKey(key::Right)}, ScreenState::ShowOptions},
      {2, {ExtKey(key::Left)}, ScreenState::ShowOptions},
      {2, {ExtKey(key::F10)}, ScreenState::ShowOptions},
      {2, {ExtKey(key::F2), ExtKey(key::F3), ExtKey(key::F1), Esc}, ScreenState::Escaped},
      {3, {ExtKey(key::Right)}, ScreenState::ShowOptions},
      {3, {ExtKey(key::Left)}, ScreenState::ShowOptions},
      {3, {ExtKey(key::F10)}, ScreenState::ShowOptions},
      {3, {ExtKey(key::F2), ExtKey(key::F3), ExtKey(key::F1), PlainKey('q'), Esc}, ScreenState::Escaped},
  };
  // Sets 0 and 1 leave on F2 and F3, but sets 2 and 3 ignore both, so those rows need the final
  // Esc to end.
  for (const Case& c : cases) {
    Restart();
    const std::optional<ScreenState> result = c.target == 3 ? ViewGrocery(c.keys) : View(c.target, c.keys);
    EXPECT_EQ(result, c.result) << "set " << c.target << ", first scan " << int(c.keys.front().scan);
    EXPECT_EQ(host.Beeps(), 0);
    // A key that should be ignored but ends the viewer would leave the rest of the queue unread,
    // and this count shows it.
    EXPECT_EQ(host.KeysLeft(), 0u) << "set " << c.target << ": ended before its last key";
  }
}

TEST_F(HelpViewerTest, PagingBeepsAtBothEnds) {
  struct Case {
    int target;
    std::vector<KeyCode> keys;  // Esc follows
    std::string shown;          // first line of the page left on screen
    std::string footer;
    int beeps;
  } cases[] = {
      {0, {}, "PAGE KEYBRD0.HLP", FirstFooter, 0},
      {0, {PgUp}, "PAGE KEYBRD0.HLP", FirstFooter, 1},
      {0, {PgDn}, "PAGE KEYBRD2.HLP", MiddleFooter, 0},
      {0, {PgDn, PgDn}, "PAGE KEYBRD3.HLP", LastFooter, 0},
      {0, {PgDn, PgDn, PgDn}, "PAGE KEYBRD3.HLP", LastFooter, 1},
      {0, {PgDn, PgDn, PgUp}, "PAGE KEYBRD2.HLP", MiddleFooter, 0},
      {1, {PgDn, PgDn}, "PAGE KEYBRD6.HLP", LastFooter, 0},
      {2, {PgDn}, "PAGE KEYBRD8.HLP", MiddleFooter, 0},
      {3, {}, "PAGE KEYBRD11.HLP", FirstFooter, 0},
      {3, {PgDn}, "PAGE KEYBRD12.HLP", LastFooter, 0},
      {3, {PgDn, PgDn, PgUp, PgUp}, "PAGE KEYBRD11.HLP", FirstFooter, 2},
  };
  // A key that can't turn the page beeps and changes nothing. In the last row the first PgDn
  // reaches page 2 of 2, the second beeps, PgUp returns to page 1 and the last PgUp beeps, which
  // makes two.
  for (const Case& c : cases) {
    Restart();
    std::vector<KeyCode> keys = c.keys;
    keys.push_back(Esc);
    const std::optional<ScreenState> result = c.target == 3 ? ViewGrocery(keys) : View(c.target, keys);
    EXPECT_EQ(result, ScreenState::Escaped);
    // The viewer does not wipe its page on leaving, so the screen can still be read after it
    // returns.
    EXPECT_EQ(Trimmed(4), c.shown) << c.target << "/" << c.keys.size() << "\n" << Dump();
    EXPECT_EQ(Trimmed(5), "second line");
    EXPECT_EQ(Trimmed(6), "") << "a blank line before the footer";
    EXPECT_EQ(Trimmed(7), c.footer) << c.target << "/" << c.keys.size();
    EXPECT_EQ(host.Beeps(), c.beeps) << c.target << "/" << c.keys.size();
  }
}

TEST_F(HelpViewerTest, RecipeBookPageLayoutAndColours) {
  Program.ActiveModule = module::Recipes;
  // The whole screen is painted in background 1 first, so a cell the viewer never touches can be
  // told from one it cleared to 0.
  con::TextBackground(1);
  ClearArea(1, 1, 80, 25);
  con::Window(1, 1, 80, 25);
  View(0, {Esc});
  EXPECT_EQ(Text(4, 1, 9), "F1 = HELP");
  EXPECT_EQ(Fg(4, 1), Colors.MainText);
  EXPECT_EQ(Bg(4, 1), 0);
  EXPECT_EQ(Bg(20, 1), 1) << "the rest of row 1 is left alone";
  EXPECT_EQ(FindOnRow(3, "KEYBOARD SUMMARY"), 33);
  EXPECT_EQ(Bg(3, 2), Colors.ScreenBg & 7) << "outer ring";
  EXPECT_EQ(Bg(5, 3), 7) << "frame";
  EXPECT_EQ(Bg(1, 10), 0) << "rows 2 to 24 cleared to black";
  EXPECT_EQ(Bg(1, 25), 1) << "the recipe book keeps its row 25";
  EXPECT_EQ(Fg(7, 4), Colors.DataText);
  // Footer pieces alternate, MainText first.
  EXPECT_EQ(Fg(22, 7), Colors.MainText);  // "Esc"
  EXPECT_EQ(Fg(30, 7), Colors.HintText);  // "to QUIT"
  EXPECT_EQ(Fg(40, 7), Colors.MainText);  // "PgDn"
  EXPECT_EQ(Fg(48, 7), Colors.HintText);  // "for NEXT SCREEN"
  EXPECT_FALSE(Console.screen.cursorVisible);
  // The low four bits of the attribute are the foreground colour, so the background is left out of
  // the comparison.
  EXPECT_EQ(Console.textAttr & 0x0F, Colors.MainText);
}

TEST_F(HelpViewerTest, PlannerAndGroceryClearRow25) {
  // Grocery must come last, because the checks after the loop read the screen it leaves.
  for (int target : {2, 3}) {
    Restart();
    con::TextBackground(1);
    ClearArea(1, 1, 80, 25);
    con::Window(1, 1, 80, 25);
    target == 3 ? ViewGrocery({Esc}) : View(target, {Esc});
    EXPECT_EQ(Bg(1, 25), 0) << target;
  }
  EXPECT_EQ(Text(6, 1, 70), "F1 = HELP                                   F10 = GROCERY LIST OPTIONS");
  EXPECT_EQ(Fg(6, 1), Colors.MainText);
  // The row starts at column 6 and its second part at column 50, so column 56 is the G of GROCERY,
  // past the key name.
  EXPECT_EQ(Fg(56, 1), Colors.HintText);
  // The title is centred on 80 columns: it has 25 characters, (80 - 25) div 2 = 27, so it starts
  // at column 28.
  EXPECT_EQ(FindOnRow(3, "GROCERY LIST HELP SUMMARY"), 28);
}

TEST_F(HelpViewerTest, LongLinesAreCutAt255AndRunOn) {
  WritePage("KEYBRD0.HLP", std::string(300, 'a') + "\r\nnext\r\n");
  View(0, {Esc});
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(Trimmed(row), std::string(68, 'a')) << row;
  // 255 characters fill three rows of 68, which is 204, and leave 51 for row 7. The other 45 of
  // the 300 are dropped, so the next line follows on row 8.
  EXPECT_EQ(Trimmed(7), std::string(255 - 3 * 68, 'a'));
  EXPECT_EQ(Trimmed(8), "next");
}

TEST_F(HelpViewerTest, MissingFileListsTheWholeSetWithFullPaths) {
  // One missing page is enough to replace the set: the two pages still on disk are listed as well
  // and can't be viewed.
  RemovePage("KEYBRD5.HLP");
  // F2 still leaves from the error screen with its usual result.
  const std::optional<ScreenState> result = View(1, {PgUp, PgDn, ExtKey(key::F2)});
  EXPECT_EQ(result, ScreenState::Switch);
  EXPECT_EQ(host.Beeps(), 0) << "PgUp and PgDn do nothing here";
  EXPECT_EQ(Trimmed(7, 11), "              Sorry, ERROR locating help files.");
  EXPECT_EQ(Trimmed(10, 8), " Insert CALVORNA KITCHEN PROGRAM DISK or check for the following:");
  EXPECT_EQ(Fg(25, 7), Colors.DataText);
  // (70 - 23) div 2 = 23: window column 23 is screen column 29.
  const char* names[] = {"C:\\CALVORNA\\KEYBRD4.HLP", "C:\\CALVORNA\\KEYBRD5.HLP", "C:\\CALVORNA\\KEYBRD6.HLP"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Text(29, 13 + i, 23), names[i]) << Dump();
    EXPECT_EQ(Fg(29, 13 + i), Colors.AlertText);
  }
  EXPECT_EQ(Trimmed(17), "                      Press \"Esc\" to continue...");
  EXPECT_EQ(Fg(29, 17), Colors.HintText);
  EXPECT_EQ(Fg(35, 17), Colors.MainText);
  EXPECT_EQ(Fg(42, 17), Colors.HintText);
}

TEST_F(HelpViewerTest, GroceryMissingFilesScreenHasItsOwnColours) {
  RemovePage("KEYBRD11.HLP");
  EXPECT_EQ(ViewGrocery({PgDn, ExtKey(key::F2), Esc}), ScreenState::Escaped);
  // This screen is compared with plain colour numbers, where the other sets' error screen is
  // compared with entries of Colors.
  EXPECT_EQ(Fg(25, 7), 11);
  EXPECT_EQ(Fg(8, 10), 11);
  EXPECT_EQ(Text(29, 13, 24), "C:\\CALVORNA\\KEYBRD11.HLP");  // (70 - 24) div 2 = 23
  EXPECT_EQ(Text(29, 14, 24), "C:\\CALVORNA\\KEYBRD12.HLP");
  EXPECT_EQ(Fg(29, 13), 12);
  EXPECT_EQ(Trimmed(15), "") << "two files, two rows";
  EXPECT_EQ(Trimmed(17), "                     Press \"Esc\" to continue...");
}

TEST_F(HelpViewerTest, LongProgramPathStartsTheNamesAtColumnOne) {
  // The path has 12 + 6 * 9 = 66 characters and a file name of 11 makes 77. That is more than 70,
  // so centring would give a start left of the window; the name begins at window column 1, screen
  // column 7, instead.
  Program.ProgramPath = "C:\\CALVORNA\\" + std::string(8, 'X') + "\\" + std::string(8, 'Y') + "\\" +
                        std::string(8, 'Z') + "\\" + std::string(8, 'W') + "\\" + std::string(8, 'V') + "\\" +
                        std::string(8, 'U') + "\\";
  View(0, {Esc});  // none of these files exist there
  EXPECT_EQ(Text(7, 13, 12), "C:\\CALVORNA\\");
}

TEST_F(HelpViewerTest, FileVanishingBetweenPagesGivesTheMissingFilesScreen) {
  // The hook runs when the viewer waits for input. Deleting page 2 only once page 1 is on screen
  // lets the viewer open normally and meet the gap at the first PgDn.
  host.onWaitKey = [&] {
    if (Trimmed(4) == "PAGE KEYBRD0.HLP") RemovePage("KEYBRD2.HLP");
  };
  const std::optional<ScreenState> result = View(0, {PgDn, PgDn, PgUp, Esc});
  // The hook is dropped once the viewer has returned, so later waits can't run it.
  host.onWaitKey = nullptr;
  EXPECT_EQ(result, ScreenState::Escaped);
  EXPECT_EQ(Text(29, 14, 23), "C:\\CALVORNA\\KEYBRD2.HLP") << Dump();
  EXPECT_EQ(host.Beeps(), 0) << "no paging once the pages are gone";
}

TEST_F(HelpViewerTest, TheWheelTurnsPagesAndStopsQuietlyAtTheEnds) {
  struct Case {
    int downs, ups;
    std::string shown;
    std::string footer;
  } cases[] = {
      {1, 0, "PAGE KEYBRD2.HLP", MiddleFooter},
      {2, 0, "PAGE KEYBRD3.HLP", LastFooter},
      {5, 0, "PAGE KEYBRD3.HLP", LastFooter},
      {5, 1, "PAGE KEYBRD2.HLP", MiddleFooter},
      {0, 3, "PAGE KEYBRD0.HLP", FirstFooter},
  };
  for (const Case& c : cases) {
    Restart();
    // The delay also holds back the wheel turns queued behind it, which would be flushed if they
    // were waiting at the opening.
    host.ClickAfter(5, 40, 10);  // once the viewer is up; a click does nothing here
    for (int i = 0; i < c.downs; ++i) host.WheelDown(40, 10);
    for (int i = 0; i < c.ups; ++i) host.WheelUp(40, 10);
    host.Press(Esc);
    std::optional<ScreenState> result;
    EXPECT_TRUE(Run([&] { result = HelpViewer(0); })) << Dump();
    EXPECT_EQ(result, ScreenState::Escaped);
    // Turns past an end are not saved up: after five down on three pages, one up already shows
    // page 2.
    EXPECT_EQ(Trimmed(4), c.shown) << c.downs << "/" << c.ups << "\n" << Dump();
    EXPECT_EQ(Trimmed(7), c.footer) << c.downs << "/" << c.ups;
    EXPECT_EQ(host.Beeps(), 0) << c.downs << "/" << c.ups;
  }
}

}  // namespace
