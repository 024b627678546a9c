/*
 * Runs the help pages as a loop over a module's screen and gives back the state to go to next. A
 * HelpSet holds what differs between the sets, so RunHelpSet serves them all: it clears the
 * surroundings, draws the frame, checks the files and handles input until KeyResult gives a state.
 * Paging stays inside the loop. A file that cannot be read switches it to the missing-files
 * screen, where Esc and the set's other keys still work.
 */
#include "screen/help_viewer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_hints.h"
#include "screen/key_input.h"
#include "screen/screen_states.h"
#include "screen/write_at.h"

namespace {

// Pieces written alternately in MainText and HintText.
using Footer = std::vector<std::string_view>;
const Footer FirstPageFooter = {"               \"Esc\" ", " to QUIT  ", " \"PgDn\" ", "for NEXT SCREEN"};
// The longest footer, 67 characters in a window 68 columns wide. After a 17-line page it stands on
// the window's last row, where a 68th character would wrap and scroll the page.
const Footer MiddlePageFooter = {" \"Esc\" ",           " to QUIT ",        " \"PgUp\" ",
                                 "for PREVIOUS SCREEN", "  \"PgDn\"", " for NEXT SCREEN"};
const Footer LastPageFooter = {"            \"Esc\" ", " to QUIT ", " \"PgUp\" ", "for PREVIOUS SCREEN"};

// What each set shows and what its keys give; nothing for a key that does nothing.
struct HelpSet {
  // Page n uses files[n - 1] and footers[n - 1], so the two lists must be equally long.
  std::vector<std::string_view> files;
  std::string_view title;
  std::vector<const Footer*> footers;  // one per page
  std::optional<ScreenState> onF2, onF3, onF10, onLeft, onRight;
  bool grocery;  // its own row-1 legend and missing-files colours
};

const HelpSet InstructionsSet = {{"KEYBRD0.HLP", "KEYBRD2.HLP", "KEYBRD3.HLP"},
                                 "                            KEYBOARD SUMMARY",
                                 {&FirstPageFooter, &MiddlePageFooter, &LastPageFooter},
                                 ScreenState::Switch,
                                 ScreenState::Glossary,
                                 ScreenState::ShowOptions,
                                 ScreenState::ShowOptions,
                                 ScreenState::Switch,
                                 false};
const HelpSet IngredientsSet = {{"KEYBRD4.HLP", "KEYBRD5.HLP", "KEYBRD6.HLP"},
                                "                        INGREDIENT LIST SUMMARY",
                                {&FirstPageFooter, &MiddlePageFooter, &LastPageFooter},
                                ScreenState::Switch,
                                ScreenState::Glossary,
                                ScreenState::ShowOptions,
                                ScreenState::ShowOptions,
                                ScreenState::Switch,
                                false};
const HelpSet PlannerSet = {{"KEYBRD7.HLP", "KEYBRD8.HLP", "KEYBRD9.HLP"},
                            "                        MEAL PLANNER HELP SUMMARY",
                            {&FirstPageFooter, &MiddlePageFooter, &LastPageFooter},
                            std::nullopt,
                            std::nullopt,
                            ScreenState::ShowOptions,
                            ScreenState::ShowOptions,
                            ScreenState::ShowOptions,
                            false};
const HelpSet GrocerySet = {{"KEYBRD11.HLP", "KEYBRD12.HLP"},
                            "                       GROCERY LIST HELP SUMMARY",
                            {&FirstPageFooter, &LastPageFooter},
                            std::nullopt,
                            std::nullopt,
                            ScreenState::ShowOptions,
                            ScreenState::ShowOptions,
                            ScreenState::ShowOptions,
                            true};

// One column in from each side of the frame's interior, which is columns 6 to 75 for the box
// RunHelpSet draws. The 19 rows take 17 lines of text, a blank row and the footer.
constexpr int HelpLeft = 7, HelpTop = 4, HelpRight = 74, HelpBottom = 22;
constexpr size_t MaxLineShown = 255;

void ClearHelpWindow(uint8_t color) {
  con::Window(HelpLeft, HelpTop, HelpRight, HelpBottom);
  con::TextColor(color);
  con::TextBackground(color::Black);
  con::ClrScr();
}

// Everything but the frame: the module's screen behind goes black, and the
// row-1 legend no longer shows HELP as a live key.
void PrepareScreen(const HelpSet& set, bool clearRow25) {
  con::TextBackground(color::Black);
  ClearArea(1, 2, ScreenCols, 24);
  if (clearRow25) ClearArea(1, 25, ScreenCols, 25);
  SetCursorVisible(false);
  // Back to full-screen coordinates: row 1 below is the top row of the screen, not of the area
  // just cleared.
  WholeScreen();
  if (set.grocery) {
    WriteAt(6, 1, Colors.MainText, "F1 = HELP                                   F10 = ");
    con::TextColor(Colors.HintText);
    con::Write("GROCERY LIST OPTIONS");
  } else {
    WriteAt(4, 1, Colors.MainText, "F1 = HELP");
  }
}

// Shows one page from its file; false when the file cannot be read.
bool ShowHelpPage(const HelpSet& set, const std::string& path, int page) {
  ClearHelpWindow(Colors.DataText);
  if (!WriteHelpFile(path, Colors.DataText, MaxLineShown)) return false;
  con::TextColor(Colors.MainText);
  con::WriteLn();
  KeyHints(*set.footers[page - 1]);
  return true;
}

void ShowMissingFiles(const HelpSet& set, const std::vector<std::string>& paths) {
  const uint8_t messageColor = set.grocery ? color::LightCyan : Colors.DataText;
  const uint8_t nameColor = set.grocery ? color::LightRed : Colors.AlertText;
  ClearHelpWindow(messageColor);
  // Centres the list by its first path: one of 20 characters starts at column 25. The size is made
  // an int before the subtraction, since a path over 70 characters would otherwise wrap to a huge
  // unsigned value; max then holds it at column 1.
  const int x = std::max(1, (70 - static_cast<int>(paths.front().size())) / 2);
  WriteAt(5, 4, messageColor, "              Sorry, ERROR locating help files. ");
  WriteAt(2, 7, messageColor, " Insert CALVORNA KITCHEN PROGRAM DISK or check for the following: ");
  for (size_t i = 0; i < paths.size(); ++i) WriteAt(x, 10 + static_cast<int>(i), nameColor, paths[i]);
  WriteAt(1, 14, Colors.HintText, set.grocery ? "                     Press " : "                      Press ");
  con::TextColor(Colors.MainText);
  con::Write("\"Esc\" ");
  con::TextColor(Colors.HintText);
  con::Write("to continue...");
  con::ClrEol();
}

// The state a key ends the viewer with; nothing when it does not end it.
std::optional<ScreenState> KeyResult(const HelpSet& set, KeyCode k) {
  // Esc is a plain key. The keys below are extended ones with ch 0, so a typed character must be
  // turned away before its scan code is compared.
  if (k == PlainKey(key::Esc)) return ScreenState::Escaped;
  if (k.ch != 0) return std::nullopt;
  switch (k.scan) {
    case key::F2: return set.onF2;
    case key::F3: return set.onF3;
    case key::F10: return set.onF10;
    case key::Left: return set.onLeft;
    case key::Right: return set.onRight;
    default: return std::nullopt;
  }
}

ScreenState RunHelpSet(const HelpSet& set, bool clearRow25) {
  PrepareScreen(set, clearRow25);
  FramedBox(Colors.ScreenBg, color::LightGrey, color::Black, color::Black, 3, 2, 78, 24, set.title);
  // Keys typed before the box came up must not page or close it.
  FlushKeys();

  std::vector<std::string> paths;
  bool allThere = true;
  for (std::string_view name : set.files) {
    // Collected even after a missing file, because the missing-files screen lists the whole set.
    // The name is joined with no separator, so ProgramPath has to end with its own.
    paths.push_back(Program.ProgramPath + std::string(name));
    allThere = allThere && dos::TextFileExists(paths.back());
  }
  const int lastPage = static_cast<int>(paths.size());
  int page = 1;
  // Paging works only while pages are shown; a file that cannot be read on
  // the way gives the missing-files screen as well.
  bool paging = allThere && ShowHelpPage(set, paths[0], page);
  if (!paging) ShowMissingFiles(set, paths);

  std::optional<ScreenState> result;
  while (!result) {
    const InputEvent e = ReadInput();
    const KeyCode k = e.key;
    const bool wheelUp = IsMouse(e, MouseAction::WheelUp), wheelDown = IsMouse(e, MouseAction::WheelDown);
    const bool up = k == ExtKey(key::PgUp) || wheelUp, down = k == ExtKey(key::PgDn) || wheelDown;
    // Clicks are dropped, and so is the wheel once paging is off.
    if (!IsKey(e) && !(paging && (up || down))) continue;
    if (paging && (up || down)) {
      if ((up && page == 1) || (down && page == lastPage)) {
        if (IsKey(e)) Beep();  // the wheel stops quietly
        continue;
      }
      page += up ? -1 : 1;
      // Once this fails, paging stays off until the viewer ends: PgUp and PgDn then reach
      // KeyResult, which gives nothing for them.
      paging = ShowHelpPage(set, paths[page - 1], page);
      if (!paging) ShowMissingFiles(set, paths);
      continue;
    }
    result = KeyResult(set, k);
  }
  // The help window would otherwise still be the active one when the caller draws.
  WholeScreen();
  con::TextColor(Colors.MainText);
  return *result;
}

}  // namespace

ScreenState HelpViewer(int editTarget) {
  // Any target but 0 and 1 gives the planner's pages. The recipe book's two sets leave row 25 as
  // it is; the planner's clears it.
  switch (editTarget) {
    case 0: return RunHelpSet(InstructionsSet, false);
    case 1: return RunHelpSet(IngredientsSet, false);
    default: return RunHelpSet(PlannerSet, true);
  }
}

ScreenState GroceryHelpViewer() { return RunHelpSet(GrocerySet, true); }

bool WriteHelpFile(const std::string& path, uint8_t color, size_t longest) {
  std::vector<std::string> lines;
  if (dos::ReadTextLines(path, lines) != doserr::None) return false;
  con::TextColor(color);
  for (const std::string& line : lines) {
    // In a 68-column window a 68-character line leaves the cursor at column 1 of the next row and
    // gets no line end, while a 60-character one stops at column 61 and does. An empty line is at
    // column 1 too, but needs its line end to show as a blank row.
    const std::string_view shown = std::string_view(line).substr(0, longest);
    con::Write(shown);
    // A line that fills its last row has already moved the cursor to the next
    // one; a second line end would push a 17-line page out of the window.
    if (shown.empty() || con::WhereX() != 1) con::WriteLn();
  }
  return true;
}
