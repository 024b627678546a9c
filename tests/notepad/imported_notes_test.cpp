// The notes file an import writes beside the book opens in the notepad as
// written: its lines, accents as the screen shows them, nothing cut.
#include <string>

#include "exchange/convert_recipe.h"
#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"
#include "platform/dos.h"

namespace {

using ImportedNotes = NotepadRig;

TEST_F(ImportedNotes, OpenWithEveryLineAsImported) {
  ImportedRecipe recipe;
  recipe.Title = "Crème brûlée for a crowd";
  recipe.Yield = "12";
  recipe.Ingredients.push_back({"1", "l", "cream"});
  recipe.Ingredients.push_back({"", "", std::string(90, 's')});  // longer than a notepad line
  recipe.Steps = {"Heat the cream.", "Bake in a bain-marie at 150°C."};
  ConvertedRecipe converted = ConvertRecipe(recipe, "");
  ASSERT_EQ(dos::WriteTextLines("C:\\RCP07.TXT", converted.NotesText), 0);
  Program.NotepadFileName = "C:\\RCP07.TXT";
  ToEditor();
  EXPECT_FALSE(RunPad());  // still in the editor when the keys run out
  // The screen cells hold code page 437 bytes: the accents are the code page's own.
  EXPECT_EQ(WindowRow(1), "Cr\x8Ame br\x96l\x82" "e for a crowd");
  EXPECT_EQ(WindowRow(2), "Yield: 12");
  EXPECT_EQ(WindowRow(4), "1 l cream");
  EXPECT_EQ(WindowRow(5), std::string(77, 's'));
  EXPECT_EQ(WindowRow(6), std::string(13, 's'));
  EXPECT_EQ(WindowRow(8), "Heat the cream.");
  EXPECT_EQ(WindowRow(10), "Bake in a bain-marie at 150\xF8" "C.");
}

}  // namespace
