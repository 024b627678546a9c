// LOAD A FILE through the disk options' mask dialog and file list, and the
// boxes of a file that does not load.
#include <string>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"

namespace {

class NotepadLoad : public NotepadRig {
 protected:
  NotepadLoad() {
    dir.Write("A.TXT", "apple");
    dir.Write("B.TXT", "berry\r\npie");
  }
  // From EDIT FILE, the lit item when a named file is open, to LOAD A FILE.
  void ChooseLoad() { Press({Up, Up, Enter}); }
};

TEST_F(NotepadLoad, ChosenFileIsLoadedAndNamed) {
  OpenLines(2);
  ChooseLoad();
  Press(Enter);         // the proposed mask, C:\*.*
  Press({Down, Enter});  // A.TXT, B.TXT, NOTES.TXT: the second
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\B.TXT");
  EXPECT_EQ(WindowRow(1), "berry");
  EXPECT_EQ(WindowRow(2), "pie");
  EXPECT_EQ(WindowRow(3), "");
  EXPECT_EQ(BarItem(), 5);
  EXPECT_FALSE(Notepad.Modified);
}

TEST_F(NotepadLoad, MaskDialogProposesTheCurrentDirectory) {
  OpenLines(2);
  ChooseLoad();
  EXPECT_FALSE(RunPad());
  EXPECT_NE(RowText(16).find("ENTER SEARCH MASK"), std::string::npos);
  EXPECT_NE(RowText(18).find(" Enter search MASK  -  C:\\*.*"), std::string::npos) << Dump();
}

TEST_F(NotepadLoad, NoFileChosenLeavesTheTextButNotItsChangeMark) {
  struct Case {
    const char* what;
    std::string mask;  // typed over the proposed one; empty: Esc
  } cases[] = {{"Esc in the mask dialog", ""}, {"a mask that matches nothing", "C:\\*.XYZ"}};
  for (const Case& c : cases) {
    Restart();
    OpenLines(2);
    ToEditor();
    Type("x");
    Press({F10, Down, Down, Enter, PlainKey('n')});  // from SAVE TO DISK; no save
    if (c.mask.empty()) {
      Press(Esc);
    } else {
      for (int i = 0; i < 6; ++i) Press(Backspace);
      Type(c.mask.substr(3));
      Press({Enter, Enter});  // the mask, then the NO FILES box's key
    }
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_EQ(Program.NotepadFileName, "C:\\NOTES.TXT") << c.what;
    EXPECT_EQ(WindowRow(1), "xLINE 1") << c.what << "\n" << Dump();
    EXPECT_FALSE(Notepad.Modified) << c.what;
    EXPECT_EQ(BarItem(), 3) << c.what;
  }
}

TEST_F(NotepadLoad, EmptyMatchShowsItsBoxOverThePanel) {
  OpenLines(2);
  ChooseLoad();
  for (int i = 0; i < 3; ++i) Press(Backspace);
  Type("XYZ");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  EXPECT_NE(RowText(15).find("NO FILES"), std::string::npos) << Dump();
  EXPECT_EQ(Text(58, 5, 13), " SAVE TO DISK") << "the panel was repainted first";
}

TEST_F(NotepadLoad, TooLargeFileGivesAnEmptyText) {
  std::string big = NumberedLines(801);
  dir.Write("BIG.TXT", big);
  struct Case {
    const char* what;
    bool onEntry;
    const char* nameAfter;
  } cases[] = {{"on entry the name stays", true, "C:\\BIG.TXT"},
               {"LOAD A FILE falls back to NONAME.TXT", false, "C:\\NONAME.TXT"}};
  for (const Case& c : cases) {
    Restart();
    if (c.onEntry) {
      Program.NotepadFileName = "C:\\BIG.TXT";
    } else {
      OpenLines(2);
      ChooseLoad();
      Press({Enter, Down, Down, Enter});  // A.TXT, B.TXT, BIG.TXT
    }
    Press(PlainKey(' '));  // for the box
    bool boxed = false;
    host.onWaitKey = [&] {
      if (boxed || RowText(17).find("too large") == std::string::npos) return;
      boxed = true;
      // Box interior from column 6, row 16; x = (52 - 10) / 2 - 1.
      EXPECT_EQ(Text(5, 15, 44), "                          ERROR LOADING FILE") << c.what;
      EXPECT_EQ(Text(6 + 19, 17, 34), "Sorry, C:\\BIG.TXT is too large... ") << c.what << "\n" << Dump();
      EXPECT_EQ(Fg(26, 17), 12) << c.what;
      EXPECT_EQ(Text(6, 19, 49), "                      Press any key when ready...") << c.what;
      EXPECT_EQ(host.bells, 1) << c.what;
    };
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_TRUE(boxed) << c.what;
    EXPECT_EQ(Program.NotepadFileName, c.nameAfter) << c.what;
    EXPECT_EQ(Notepad.Text.LineCount, 1) << c.what;
    EXPECT_EQ(WindowRow(1), "") << c.what;
    EXPECT_FALSE(Notepad.Modified) << c.what;
  }
}

}  // namespace
