/*
 * Joins a recipe's record with the notes file that holds what did not fit. ReadSlotNotes loads the
 * file and drops its heading once the title matches; WholeIngredients and WholeSteps work on the
 * notes carried in the BookRecipe. Both rely on empty lines to divide the parts, and both give the
 * record's own content when there are no notes.
 */
#include "exchange/recipe_notes.h"

#include "common/program_state.h"
#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"
#include "exchange/export_text.h"
#include "exchange/import_book.h"
#include "platform/dos.h"

std::string NotesHeading(const std::string& title, const std::string& source) {
  return "Notes for " + title + ", imported from " + ToNotesText(source).Text;
}

bool NotesAreFor(const std::string& firstLine, const std::string& title) {
  // These words must match those in NotesHeading. The part after the title keeps "PAN" from
  // matching a file for "PAN HAGGERTY".
  const std::string head = "Notes for " + title + ", imported from ";
  return firstLine.compare(0, head.size(), head) == 0;
}

std::vector<std::string> ReadSlotNotes(int slot, const std::string& title) {
  std::vector<std::string> lines;
  const std::string name = Program.ProgramPath + NotesFileName(slot);
  if (!dos::TextFileExists(name) || dos::ReadTextLines(name, lines) != doserr::None || lines.empty()) return {};
  if (!NotesAreFor(lines[0], title)) return {};
  lines.erase(lines.begin());
  return lines;
}

namespace {

// The notes' ingredient lines: after the first blank line, up to the next.
std::vector<std::string> NoteIngredients(const std::vector<std::string>& notes) {
  std::vector<std::string> lines;
  size_t k = 0;
  while (k < notes.size() && !notes[k].empty()) ++k;
  for (++k; k < notes.size() && !notes[k].empty(); ++k) lines.push_back(notes[k]);
  return lines;
}

// The notes' steps: after the ingredients, paragraphs between blank lines.
std::vector<std::string> NoteSteps(const std::vector<std::string>& notes) {
  std::vector<std::string> steps;
  size_t k = 0;
  for (int blanks = 0; k < notes.size() && blanks < 2; ++k) blanks += notes[k].empty();
  std::string current;
  // After a second empty line k stands one past it; stepping back starts on that line, where
  // nothing has been gathered yet and so no step is added.
  for (--k; k < notes.size(); ++k) {
    if (notes[k].empty()) {
      if (!current.empty()) steps.push_back(current);
      current.clear();
    } else {
      current += (current.empty() ? "" : " ") + notes[k];
    }
  }
  if (!current.empty()) steps.push_back(current);
  return steps;
}

bool Continued(const RecipeRecord& record, int slot) {
  const int used = UsedInstructionLines(record);
  return used > 0 && Trim(record.Instructions[used - 1], BookBlank) == "... CONTINUED IN " + NotesFileName(slot);
}

}  // namespace

std::vector<IngredientLine> WholeIngredients(const BookRecipe& recipe) {
  std::vector<IngredientLine> lines;
  for (const IngredientLine& line : recipe.record.Ingredients)
    if (HasIngredient(line)) lines.push_back(line);
  if (recipe.notes.empty()) return lines;
  // The lines as import fitted them; those past the record's 20 were left out.
  std::vector<IngredientLine> all;
  IngredientRemarks remarks;
  for (const std::string& text : NoteIngredients(recipe.notes)) {
    std::string utf8 = BookToUtf8(text, ControlBytes::Controls);
    ImportedIngredient in = SplitIngredientText(utf8);
    // A line such as "Sauce:" with no quantity becomes the heading "Sauce".
    if (!utf8.empty() && utf8.back() == ':' && in.Quantity.empty()) {
      in.Name = utf8.substr(0, utf8.size() - 1);
      in.Heading = true;
    }
    IngredientLine line = ConvertIngredient(in, remarks);
    if (!line.Name.empty()) all.push_back(line);
  }
  // Merging has to go as it did at import, or the list would not split at the same place. With 23
  // lines merged to 22, those at index 20 and 21 are added to the record's.
  if (static_cast<int>(all.size()) > IngredientLines) MergeSameIngredients(all);
  for (size_t k = IngredientLines; k < all.size(); ++k) lines.push_back(all[k]);
  return lines;
}

std::vector<std::string> WholeSteps(const BookRecipe& recipe) {
  if (!recipe.notes.empty() && Continued(recipe.record, recipe.slot)) {
    // Steps from the notes replace the record's paragraphs rather than following them.
    std::vector<std::string> steps = NoteSteps(recipe.notes);
    if (!steps.empty()) return steps;
  }
  return InstructionParagraphs(recipe.record);
}
