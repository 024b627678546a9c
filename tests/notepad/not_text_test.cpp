// Files that are not text (the recipe index, a program) are refused on
// opening with their own box, so the notepad never writes text over them.
#include <filesystem>
#include <string>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"
#include "recipes/records.h"
#include "support/book_files.h"

namespace {

class NotepadNotText : public NotepadRig {
 protected:
  NotepadNotText() {
    RecipeIndexRecord index = EmptyIndex();
    index.Slots[0].Title = "APPLE PIE";
    index.Slots[0].Category = "DESSERT";
    inx.assign(RecipeIndexRecordSize, '\0');
    EncodeRecipeIndexRecord(index, reinterpret_cast<uint8_t*>(inx.data()));
    dir.Write("RECIPE.INX", inx);
  }
  // Watches for the refusal box and checks its cells once.
  void ExpectBox(const std::string& name) {
    host.onWaitKey = [this, name] {
      if (boxed || RowText(17).find("not a text file") == std::string::npos) return;
      boxed = true;
      // Interior from column 7, row 16; x = (43 - length) / 2 - 1.
      const int x = (43 - static_cast<int>(name.size())) / 2 - 1;
      const std::string message = "Sorry, " + name + " is not a text file... ";
      EXPECT_EQ(Text(6, 15, 43), "                         ERROR LOADING FILE");
      EXPECT_EQ(Fg(31, 15), 4) << "the alert title is red";
      EXPECT_EQ(Text(7 + x - 1, 17, static_cast<int>(message.size())), message) << Dump();
      EXPECT_EQ(Fg(7 + x - 1, 17), NotepadColors.NoteAlert);
      EXPECT_EQ(Text(7, 19, 48), "                     Press any key when ready...");
      EXPECT_EQ(host.bells, 1);
    };
  }
  std::string inx;
  bool boxed = false;
};

TEST_F(NotepadNotText, RecipeIndexChosenFromTheFileListIsRefusedAndNeverSavedOver) {
  OpenLines(2);
  Press({Up, Up, Enter});  // from EDIT FILE to LOAD A FILE
  Press(Backspace);  // the proposed C:\*.* becomes C:\*.INX
  Type("INX");
  Press({Enter, Enter});         // the mask C:\*.INX, then RECIPE.INX, the only file
  Press(PlainKey(' '));          // for the box
  Press({Up, Up, Enter});          // from LOAD A FILE, still lit, to SAVE TO DISK
  Press(PlainKey('Y'));
  ExpectBox("C:\\RECIPE.INX");
  EXPECT_FALSE(RunPad());
  EXPECT_TRUE(boxed) << Dump();
  EXPECT_TRUE(dir.Read("RECIPE.INX") == inx) << "the index is byte for byte as it was";
  EXPECT_EQ(Program.NotepadFileName, "C:\\NONAME.TXT");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "NONAME.TXT")) << "the save went to NONAME.TXT";
  EXPECT_EQ(dir.Read("NONAME.TXT"), "");
  EXPECT_EQ(Notepad.Text.LineCount, 1);
  EXPECT_FALSE(Notepad.Modified);
}

TEST_F(NotepadNotText, FileLastOpenedThatIsNoLongerTextIsRefusedOnEntry) {
  Program.NotepadFileName = "C:\\RECIPE.INX";
  Press(PlainKey(' '));  // for the box
  ExpectBox("C:\\RECIPE.INX");
  ToEditor();
  Type("x");
  Leave('Y');
  EXPECT_TRUE(RunPad());
  EXPECT_TRUE(boxed) << Dump();
  EXPECT_TRUE(dir.Read("RECIPE.INX") == inx);
  EXPECT_EQ(Program.NotepadFileName, "C:\\NONAME.TXT");
  EXPECT_EQ(dir.Read("NONAME.TXT"), "x");
}

TEST_F(NotepadNotText, SavingOverAFileThatIsNoTextSaysSoAndWritesNothing) {
  const std::string program("MZ\x90\0\x03\0\0\0", 8);
  dir.Write("NONAME.TXT", program);
  Press(PlainKey(' '));  // for the refusal box on entry
  ToEditor();
  Type("x");
  Press({F10, Enter, PlainKey('Y')});  // SAVE TO DISK, the lit item
  bool said = false;
  host.onWaitKey = [&] {
    if (said || RowText(17).find("work not saved") == std::string::npos) return;
    said = true;
    // The save failure box: interior from column 18, row 16.
    EXPECT_EQ(Text(18, 17, 44), "   ERROR, not a text file, work not saved...") << Dump();
    EXPECT_EQ(Fg(18, 17), NotepadColors.NoteAlert);
  };
  EXPECT_FALSE(RunPad());
  EXPECT_TRUE(said) << Dump();
  EXPECT_TRUE(dir.Read("NONAME.TXT") == program);
  EXPECT_TRUE(Notepad.Modified) << "the text is still the cook's to save elsewhere";
}

}  // namespace
