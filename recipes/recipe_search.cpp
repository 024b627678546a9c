/*
 * Finds a recipe for the cook: FindRecipe asks for the criteria, runs one kind of search, shows
 * the hits in a list and returns a slot or a result code. Title and category searches need just
 * the index in memory, while an ingredient search reads candidate records from the data file. A
 * category chosen along with ingredients narrows down which records are read. Each dialog is
 * cleared by repainting the module's screen before the next one opens.
 */
#include "recipes/recipe_search.h"

#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/key_hints.h"
#include "screen/key_input.h"
#include "screen/line_input.h"
#include "screen/module_repaint.h"
#include "screen/pick_list.h"
#include "screen/write_at.h"

// Counts the reads of the latest ingredient search, which sets it back to zero as it starts.
SearchReadStats SearchReads;

void ResetSearchReads() { SearchReads = SearchReadStats{}; }

namespace {

constexpr char BoxTitle[] = "          ENTER SEARCH STRINGS";
constexpr int Categories = 0, Ingredients = 1, Titles = 2;
constexpr const char* ChoiceTexts[3] = {" SEARCH CATEGORIES  ", " SEARCH INGREDIENTS ", " SEARCH TITLES      "};

// --- The criteria dialog: three choices, marked with Space ---

struct ChoiceState {
  int current = Categories;
  bool marked[3] = {false, false, false};
};

// The dialog's interior window starts at screen column 22, row 5; choices
// stand on screen rows 7 to 9 from column 30, their marks in column 24.
constexpr int InteriorLeft = 22, InteriorTop = 5;
constexpr int ChoiceColumn = 30, MarkColumn = 24, FirstChoiceRow = 7;

// Takes screen positions and makes them relative to the dialog's window: column 30, row 7 becomes
// 9, 3. It works only while that window is the active one.
void GotoScreen(int col, int row) { con::GotoXY(col - InteriorLeft + 1, row - InteriorTop + 1); }

void DrawChoices(const ChoiceState& s) {
  for (int i = 0; i < 3; ++i) {
    const bool lit = i == s.current;
    con::TextBackground(lit ? Colors.SelectBg : color::Black);
    con::TextColor(lit ? Colors.SelectText : Colors.MainText);
    GotoScreen(ChoiceColumn, FirstChoiceRow + i);
    con::Write(ChoiceTexts[i]);
    con::TextBackground(color::Black);
    con::TextColor(color::White);
    GotoScreen(MarkColumn, FirstChoiceRow + i);
    con::WriteChar(s.marked[i] ? 26 : ' ');
  }
}

void DrawCriteriaBox() {
  DialogBox(19, 3, 60, 13, BoxTitle);
  SetCursorVisible(false);
  Beep();
  KeyHintRow(2, 1, {"\x18", " and ", "\x19 =", " select, ", "\"ENTER\" = ", "accept"});
  KeyHintRow(2, 7, {"Use ", "\"SPACE BAR\" ", "to mark or unmark."}, HintStart::Meaning);
}

// Titles excludes the other two kinds, whichever is toggled.
void ToggleMark(ChoiceState& s) {
  s.marked[s.current] = !s.marked[s.current];
  if (s.current == Titles) {
    s.marked[Categories] = s.marked[Ingredients] = false;
  } else {
    s.marked[Titles] = false;
  }
  // The bar moves on after each mark, so pressing Space twice marks categories and ingredients;
  // from titles it wraps to the top.
  s.current = (s.current + 1) % 3;
}

// Runs the choice keys; the marks as left by Enter, none after Esc.
ChoiceState ChooseSearchKinds() {
  ChoiceState s;
  DrawChoices(s);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Enter)) return s;
    // Returns a fresh state, dropping marks already made. Enter with no marks has the same effect,
    // and FindRecipe then reports NothingChosen.
    if (k == PlainKey(key::Esc)) return ChoiceState{};
    if (k == ExtKey(key::Up)) {
      // Adding 2 is one step up without going negative: 0 becomes 2, 2 becomes 1.
      s.current = (s.current + 2) % 3;
    } else if (k == ExtKey(key::Down)) {
      s.current = (s.current + 1) % 3;
    } else if (k == PlainKey(' ')) {
      Beep();
      ToggleMark(s);
    } else {
      continue;
    }
    DrawChoices(s);
  }
}

bool IsCandidate(int slot, const std::string& category) {
  const RecipeIndexEntry& e = RecipeStore.Index.Slots[slot - 1];
  // Decided from the index, so empty slots and other categories cost no disk read. An empty
  // category lets any titled slot through.
  return e.Title != "NONAME" && (category.empty() || e.Category == category);
}

// One positioned read; a record cut short by the end of the file reads as
// the recipe book reads it: only lines wholly in the file count.
bool ReadCandidate(dos::RecordFile& file, int slot, RecipeRecord& record) {
  if (dos::Seek(file, PlacementRecord(slot) - 1) != doserr::None) return false;
  uint8_t bytes[RecipeRecordSize] = {};
  int got = 0;
  const int err = dos::ReadBlock(file, bytes, RecipeRecordSize, got);
  // Counted before the error test, so a failed read is included, but a failed seek is not.
  ++SearchReads.RecordsRead;
  SearchReads.BytesRead += got;
  if (err != doserr::None) return false;
  record = DecodeReadRecord(bytes, got);
  return true;
}

bool HoldsFragment(const RecipeRecord& record, const std::string& fragment) {
  for (const IngredientLine& line : record.Ingredients)
    if (line.Name.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace

bool MatchesIngredients(const RecipeRecord& record, const std::string& f1, const std::string& f2,
                        const std::string& f3) {
  // Each given string must occur, though not in the same ingredient. The first is not tested for
  // being empty, and an empty one would match any record, so FindRecipe starts this search only
  // when it has text.
  return HoldsFragment(record, f1) && (f2.empty() || HoldsFragment(record, f2)) &&
         (f3.empty() || HoldsFragment(record, f3));
}

void EnterIngredientStrings(std::string (&fragments)[3], std::string_view boxTitle) {
  FlushKeys();
  DialogBox(17, 3, 62, 13, boxTitle);
  Beep();
  con::ClrScr();
  KeyHintRow(1, 1, {" Enter ", "INGREDIENTS ", "to search for below:"}, HintStart::Meaning);
  KeyHintRow(1, 7, {"   \"Enter\" ", "to accept current entry. "});
  for (int i = 0; i < 3; ++i) {
    // An empty first string ends the dialog and means no ingredient search. An empty second one
    // still leads on to the third.
    if (i > 0 && fragments[0].empty()) break;
    con::GotoXY(3, 3 + i);
    Put(Colors.HintText, "   " + std::to_string(i + 1) + ">");
    con::TextColor(color::White);
    LineInput(fragments[i], 8, 3 + i, 26);
  }
  FlushKeys();
}

void EnterSearchCriteria(SearchCriteria& criteria) {
  DrawCriteriaBox();
  const ChoiceState s = ChooseSearchKinds();
  criteria = SearchCriteria{};
  criteria.Titles = s.marked[Titles];
  if (s.marked[Categories]) {
    criteria.UseCategory = true;
    RepaintModuleScreen(' ');
    criteria.Category = PickCategory(ListMode::Select);
    // Esc in the list drops the category but keeps the other marks. "NOT FOUND" is left in place:
    // it matches no slot, so the search ends in NothingFound and the cook gets the message.
    if (criteria.Category == "NONAME") {
      criteria.UseCategory = false;
      criteria.Category.clear();
    }
  }
  if (s.marked[Ingredients]) EnterIngredientStrings(criteria.Fragments, BoxTitle);
  WholeScreen();
  FlushKeys();
}

SlotList SearchByIngredients(const std::string& f1, const std::string& f2, const std::string& f3,
                             const std::string& category) {
  SearchReads = SearchReadStats{};
  const std::string name = Program.DataPath + DataFileName(1);
  if (!RecordFileExists(name, RecipeRecordSize)) {
    WaitForDataDisk(1);
    RepaintModuleScreen('M');
  }
  SlotList found;
  dos::RecordFile file;
  // A file that cannot be opened gives an empty list, which the caller reports like a search
  // without hits.
  if (dos::OpenExisting(file, name, RecipeRecordSize, false) != doserr::None) return found;
  RecipeRecord record;
  for (int n = 1; n <= RecipeSlots; ++n) {
    if (!IsCandidate(n, category)) continue;
    // The record is reused from slot to slot, so the read must succeed before matching; otherwise
    // the previous recipe would be tested under this slot's number.
    if (ReadCandidate(file, n, record) && MatchesIngredients(record, f1, f2, f3)) found.push_back(n);
  }
  dos::Close(file);
  return found;
}

SlotList SearchByCategory(const std::string& category) {
  SlotList found;
  for (int n = 1; n <= RecipeSlots; ++n)
    if (RecipeStore.Index.Slots[n - 1].Category == category) found.push_back(n);
  return found;
}

int ShowFoundRecipes(SlotList found) {
  if (found.empty()) return NothingFound;
  RepaintModuleScreen(' ');
  // Sorts the function's own copy before the lines are made, so that line n belongs to found[n -
  // 1].
  SortSlots(found, SortKey::Title);
  std::vector<std::string> lines;
  for (int s : found) lines.push_back(TitleListLine(s));

  PickListSpec list{Colors.MainText,
                    color::Black,
                    Colors.SelectText,
                    Colors.SelectBg,
                    7,
                    5,
                    41,
                    21,
                    static_cast<int16_t>(lines.size())};
  SetCursorVisible(false);
  KeysetBox(list);
  DialogBox(4, 3, 45, 23, "     FOUND THE FOLLOWING RECIPES:");
  const int chosen = PickList(list, lines);
  FlushKeys();
  return chosen == 0 ? NothingChosen : found[chosen - 1];
}

void ShowNoEntriesFound() {
  DialogBox(12, 3, 69, 9, "                  NO ENTRIES FOUND");
  Beep();
  con::TextColor(color::White);
  con::GotoXY(2, 2);
  con::Write("    Sorry, no entries found, strike any key...");
  while (!kbd::WaitForKey(500)) {
  }
  // Drops the key that closed the message, so it does not act as a command in the menu.
  FlushKeys();
}

int FindRecipe(bool saved, uint8_t /*listColor*/) {
  // Unsaved changes to the index are given up before searching. Other modules skip this.
  if (Program.ActiveModule == module::Recipes && !saved) LoadRecipeIndex();
  RepaintModuleScreen('M');
  FlushKeys();
  SearchCriteria c;
  EnterSearchCriteria(c);
  SetCursorVisible(false);

  int result = NothingChosen;
  // Titles win over the rest. Ingredients come next, with the category as a filter, and the
  // category alone is used when no ingredient was typed. With none of them the result stays
  // NothingChosen.
  if (c.Titles) {
    RepaintModuleScreen(' ');
    result = ListTitles(ListMode::Select);
  } else if (!c.Fragments[0].empty()) {
    result = ShowFoundRecipes(SearchByIngredients(c.Fragments[0], c.Fragments[1], c.Fragments[2],
                                                  c.UseCategory ? c.Category : std::string()));
  } else if (c.UseCategory) {
    result = ShowFoundRecipes(SearchByCategory(c.Category));
  }
  FlushKeys();
  SetCursorVisible(true);
  WholeScreen();
  return result;
}
