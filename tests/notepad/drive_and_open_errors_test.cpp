// The drive checks on entry when the drive comes ready only after a while,
// and LOAD A FILE on a file that is gone by the time it is opened.
#include <filesystem>
#include <string>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"

namespace {

class NotepadDriveChecks : public NotepadRig {};

// The drive answers after the first key with little room; later questions
// would find plenty. The warning must judge the answer that ended the wait.
int freeCalls = 0;
int64_t ReadyAfterOneTryWithLittleRoom(char) {
  ++freeCalls;
  if (freeCalls == 1) return -1;
  if (freeCalls == 2) return 20480;
  return int64_t{1} << 30;
}

TEST_F(NotepadDriveChecks, DriveThatComesReadyLowOnSpaceIsWarnedAbout) {
  freeCalls = 0;
  NotepadDisk.FreeBytes = ReadyAfterOneTryWithLittleRoom;
  Press({PlainKey('a'), PlainKey('b')});  // one for each box
  bool warned = false;
  host.onWaitKey = [&] {
    if (RowText(6).find("DISK SPACE WARNING") == std::string::npos) return;
    warned = true;
    EXPECT_EQ(Text(18, 8, 44), "  WARNING!!! Only 20K diskspace available...");
  };
  EXPECT_FALSE(RunPad());
  EXPECT_TRUE(warned) << Dump();
  EXPECT_EQ(freeCalls, 2) << "the drive is asked once per try and no more";
  EXPECT_EQ(host.bells, 2);
  EXPECT_EQ(BarItem(), 2);
}

class NotepadOpenErrors : public NotepadRig {};

TEST_F(NotepadOpenErrors, FileGoneBeforeItIsOpenedGivesTheCannotOpenBoxAndNoname) {
  OpenLines(2);
  dir.Write("A.TXT", "apple");
  Press({Up, Up, Enter});  // from EDIT FILE to LOAD A FILE
  Press(Enter);            // the proposed mask
  Press(Enter);            // A.TXT, the first of the list
  Press(PlainKey(' '));    // for the box
  host.onKey = [&] {
    if (host.KeysLeft() == 1) std::filesystem::remove(dir.path() / "A.TXT");
  };
  bool boxed = false;
  host.onWaitKey = [&] {
    if (boxed || RowText(17).find("cannot open") == std::string::npos) return;
    boxed = true;
    // Interior from column 7, row 16; x = (50 - 8) / 2 - 1.
    EXPECT_EQ(Text(6, 15, 43), "                         ERROR LOADING FILE");
    EXPECT_EQ(Text(7 + 19, 17, 30), "ERROR, cannot open C:\\A.TXT...");
    EXPECT_EQ(Fg(26, 17), 12);
    EXPECT_EQ(Text(7, 19, 48), "                     Press any key when ready...");
    EXPECT_EQ(host.bells, 1);
  };
  EXPECT_FALSE(RunPad());
  EXPECT_TRUE(boxed) << Dump();
  EXPECT_EQ(Program.NotepadFileName, "C:\\NONAME.TXT");
  EXPECT_EQ(Notepad.Text.LineCount, 1);
  EXPECT_EQ(WindowRow(1), "");
  EXPECT_FALSE(Notepad.Modified);
  EXPECT_EQ(BarItem(), 3) << "the panel is back, on LOAD A FILE";
  EXPECT_EQ(dir.Read("NOTES.TXT"), NumberedLines(2));
}

}  // namespace
