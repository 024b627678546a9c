// The program-disk and data-disk prompts on a two-floppy layout, where the
// program drive and the data drive differ.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/disk_prompts.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/drives.h"
#include "support/rig.h"

namespace {

std::string Pad(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

class DiskPromptsTest : public HeadlessTest {
 protected:
  DiskPromptsTest() {
    Program.ColorOn = true;
    SetColorScheme();
    Program.ProgramPath = "A:\\";
    Program.DataPath = "B:\\";
  }
  TempDir programDisk, dataDisk;
  MountedDrives drives{{'A', &programDisk}, {'B', &dataDisk}};
};

TEST_F(DiskPromptsTest, PromptsNameTheirDiskAndDrive) {
  struct Case {
    const char* what;
    std::function<void()> prompt;
    int bottom;  // of the box
    const char* line1;
    const char* line2;
  } cases[] = {
      {"program disk", [] { WaitForProgramDisk(); }, 14, "    Insert Calvorna Recipe PROGRAM disk into drive A",
       "               strike key when ready..."},
      {"data disk 1", [] { WaitForDataDisk(1); }, 13, "  Insert DATA DISK1 into drive B and strike any key...", ""},
      {"data disk 3", [] { WaitForDataDisk(3); }, 13, "  Insert DATA DISK3 into drive B and strike any key...", ""},
  };
  for (const Case& c : cases) {
    const int beepsBefore = host.Beeps();
    // No file and no key: the prompt is drawn and waits.
    EXPECT_FALSE(Run(c.prompt)) << c.what;
    EXPECT_EQ(FindOnRow(8, "DISK MESSAGE"), 34) << c.what << "\n" << Dump();
    // Interior from column 13, row 9; the message on its second row.
    EXPECT_EQ(Text(13, 10, 56), Pad(c.line1, 56)) << c.what;
    EXPECT_EQ(Fg(17, 10), 15) << c.what;
    EXPECT_EQ(Text(13, 11, 56), Pad(c.line2, 56)) << c.what;
    // The grey frame's last row sits just above the box's bottom row.
    EXPECT_EQ(Bg(12, c.bottom - 1), 7) << c.what;
    EXPECT_EQ(Bg(12, c.bottom), 0) << c.what;
    EXPECT_EQ(host.Beeps() - beepsBefore, 1) << c.what;
    EXPECT_EQ(RowText(2), std::string(80, ' ')) << "the screen was cleared first: " << c.what;
  }
}

}  // namespace
