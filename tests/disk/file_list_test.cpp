// The scan, the file list and its error boxes, and the directory of a mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "disk/file_list.h"
#include "disk_rig.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/framed_box.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/file_times.h"

namespace {

using FileListTest = DiskRig;

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Keeps the order of the entries, so the sort test can compare it directly.
std::vector<std::string> Names(const std::vector<FileScanEntry>& entries) {
  std::vector<std::string> names;
  for (const FileScanEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(FileListTest, MaskDirectoryIsTheDriveAndPathUpToTheLastSeparator) {
  Program.ActiveDrive = 'D';
  Program.CurrentDirectory = "D:\\WORK\\";
  struct Case {
    const char* mask;
    const char* dir;
  };
  // With D: active, a mask without drive or separator takes the whole current directory, one with
  // a drive but no separator keeps just the drive, and one with a path but no drive gets the
  // active drive in front. SUB\A*.* therefore gives D:SUB\, which is still relative to the
  // directory current on D:.
  const Case cases[] = {
      {"C:\\DOCS\\*.TXT", "C:\\DOCS\\"}, {"C:*.TXT", "C:"},         {"*.TXT", "D:\\WORK\\"},
      {"\\DOCS\\*.TXT", "D:\\DOCS\\"},   {"SUB\\A*.*", "D:SUB\\"},  {"C:\\A\\B\\", "C:\\A\\B\\"},
      {"", "D:\\WORK\\"},                {"NOTES.TXT", "D:\\WORK\\"},
      // The directory search takes "/" between parts as well; the file picked
      // from such a list must be looked for in the directory that was listed.
      {"SUB/*.TXT", "D:SUB/"},           {"C:\\A/B/*.*", "C:\\A/B/"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskDirectory(c.mask), c.dir) << "mask " << c.mask;

  Program.CurrentDirectory = "\\WORK\\";
  EXPECT_EQ(MaskDirectory("*.*"), "D:\\WORK\\") << "a current directory without a drive gets the active one";
}

TEST_F(FileListTest, ListLinePadsTheNameToFifteenAndTheSizeToTwentyTwo) {
  struct Case {
    FileScanEntry entry;
    std::string line;
  };
  // A.TXT is 5 characters, plus 10 blanks, 2 digits and 5 blanks: 22 before " Bytes", 28 in all.
  // The largest size has ten digits and ends at 25, past the padding, so nothing is cut off and
  // only the blank of " Bytes" follows it.
  const Case cases[] = {
      {{"A.TXT", 12, 0}, "A.TXT" + Blanks(10) + "12" + Blanks(5) + " Bytes"},
      {{"RECIPES1.DAT", 1480, 0}, "RECIPES1.DAT" + Blanks(3) + "1480" + Blanks(3) + " Bytes"},
      {{"B", 0, 0}, "B" + Blanks(14) + "0" + Blanks(6) + " Bytes"},
      {{"HUGE.DAT", 2147483647, 0}, "HUGE.DAT" + Blanks(7) + "2147483647 Bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileListLine(c.entry), c.line) << c.entry.name;
}

TEST_F(FileListTest, SortIsAscendingByteOrderWithHighBytesLast) {
  std::vector<FileScanEntry> entries;
  // The names are chosen for their byte values: '.' (2E) sorts before 'B' (42), '~' (7E) after it,
  // '_' (5F) after 'Z', and 82 after all ASCII. Compared as signed characters, 82 would be
  // negative and come first. The T after \x82 is no hex digit, so the escape ends there.
  for (const char* n : {"ZED.TXT", "A~1.TXT", "\x82T.TXT", "_X.DAT", "AB", "1.TXT", "A.TXT"})
    entries.push_back({n, 1, 0});
  SortScanEntries(entries);
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"1.TXT", "A.TXT", "AB", "A~1.TXT", "ZED.TXT", "_X.DAT", "\x82T.TXT"}));
}

TEST_F(FileListTest, ScanKeepsOrdinaryFilesAndMapsEachSearchEndToItsCode) {
  c.Write("A.TXT", std::string(12, 'a'));
  c.Write("B.TXT", "bbb");
  c.Write("SUB/X.DAT", "x");
  std::filesystem::create_directories(c.path() / "EMPTY");
  struct Case {
    const char* mask;
    int code;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"C:\\*.TXT", scanresult::NoFiles, {"A.TXT", "B.TXT"}},
      {"C:\\*.*", scanresult::NoFiles, {"A.TXT", "B.TXT"}},  // SUB is a directory
      {"*.*", scanresult::NoFiles, {"A.TXT", "B.TXT"}},
      {"C:\\SUB\\*.*", scanresult::NoFiles, {"X.DAT"}},
      {"C:\\EMPTY\\*.*", scanresult::NoFiles, {}},
      {"C:\\*.BAK", scanresult::NoFiles, {}},
      {"C:\\NOPE\\*.*", scanresult::DirectoryError, {}},
      {"C:\\A.B.C", scanresult::InvalidMask, {}},
      {"A:\\*.*", scanresult::DiskNotReady, {}},  // a drive that is not there
  };
  for (const Case& k : cases) {
    // The list starts with an entry in it, so the masks that find nothing or fail also show that a
    // scan empties the list instead of adding to it.
    std::vector<FileScanEntry> entries{{"STALE", 1, 1}};
    EXPECT_EQ(ScanFiles(k.mask, entries), k.code) << k.mask;
    std::vector<std::string> names = Names(entries);
    // The order in which a directory search meets its files is not what this test checks, so the
    // names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, k.names) << k.mask;
  }
}

// The date fills the high word and the time the low one. 39 << 9 | 3 << 5 | 14 is 4E6E, and 15 <<
// 11 | 27 << 5 | 21 is 7B75.
TEST_F(FileListTest, ScanEntryCarriesSizeAndPackedTime) {
  const auto file = c.Write("A.TXT", std::string(12, 'a'));
  // 14 March 2019, 15:27:43 local time; DOS keeps seconds in twos.
  ASSERT_TRUE(SetFileTime(file, LocalTime(2019, 3, 14, 15, 27, 43)));
  std::vector<FileScanEntry> entries;
  ASSERT_EQ(ScanFiles("C:\\A.TXT", entries), scanresult::NoFiles);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, 12);
  // Date: year-1980 = 39, month 3, day 14; time: 15 h, 27 min, 43 s / 2 = 21.
  EXPECT_EQ(entries[0].time, 0x4E6E7B75u) << std::hex << entries[0].time;
}

TEST_F(FileListTest, SevenHundredFilesAreKeptAndOneMoreIsTooMany) {
  MakeFiles("MANY", 700);
  std::vector<FileScanEntry> entries;
  EXPECT_EQ(ScanFiles("C:\\MANY\\*.*", entries), scanresult::NoFiles);
  EXPECT_EQ(entries.size(), 700u);

  // No key is queued, so FileList draws its list and then waits in vain; Run gives false and the
  // screen stays as it was at that moment. The other checks of a drawn list or box use the same
  // method.
  EXPECT_FALSE(Run([] { FileList("C:\\MANY\\*.*", 'L'); }));
  EXPECT_EQ(Text(7, 22, 25), "         FOUND 700 Files ") << Dump();

  // One file more than fits does not give a shortened list: the scan reports its own code and
  // leaves no entries at all.
  c.Write("MANY/ZZZ.TXT", "z");
  EXPECT_EQ(ScanFiles("C:\\MANY\\*.*", entries), scanresult::TooManyFiles);
  EXPECT_TRUE(entries.empty());
}

// What one box must look like. The columns are those of the outer rim: the title starts two to the
// right of the left one, message and prompt three. The rows are the same for every box, with the
// rim's corners checked on 14 and 22.
struct ErrorBoxCase {
  int code;
  int left, right;
  bool alertRim, alertTitle, whiteMessage, beep;
  std::string title, message, prompt;
};

// Codes 0 and 2 show the same box and differ only in sound, and codes 5 and 7 share everything.
// The list is static, so the reference handed out stays valid.
const std::vector<ErrorBoxCase>& ErrorBoxCases() {
  static const std::vector<ErrorBoxCase> cases = {
      {0, 17, 63, true, false, true, false, "                 NO FILES ", "        Sorry, no files found...",
       "       Press any key when ready..."},
      {2, 17, 63, true, false, true, true, "                 NO FILES ", "        Sorry, no files found...",
       "       Press any key when ready..."},
      {1, 8, 72, true, true, false, false, "                       TOO MANY FILES",
       "  ERROR, try using a MASK to reduce the number of files...", "                Press any key when ready..."},
      {4, 17, 63, false, false, false, false, "             DIRECTORY ERROR ", "      ERROR, directory not found...",
       "       Press any key when ready..."},
      {6, 18, 62, false, false, false, false, "              INVALID MASK", "     ERROR, invalid mask entered...",
       "      Press any key when ready..."},
      {5, 10, 70, false, true, false, false, "                     DISK NOT READY",
       "  ERROR, access denied or error or drive not ready...", "              Press any key when ready..."},
      {7, 10, 70, false, true, false, false, "                     DISK NOT READY",
       "  ERROR, access denied or error or drive not ready...", "              Press any key when ready..."},
  };
  return cases;
}

TEST_F(FileListTest, EachCodeShowsItsBoxColoursAndSoundAndWaitsForOneKey) {
  for (bool color : {true, false}) {
    for (const ErrorBoxCase& k : ErrorBoxCases()) {
      SCOPED_TRACE("code " + std::to_string(k.code) + (color ? " colour" : " monochrome"));
      // Each pass needs a new host, because beeps, bells and queued keys would otherwise carry
      // over from the box before. The colours are set again in every pass since the expected
      // values below are read from Colors.
      host = HeadlessHost{};
      con::Reset();
      kbd::Reset();
      UseColor(color);
      ASSERT_FALSE(Run([&] { FileListError(k.code); }));
      EXPECT_EQ(Text(k.left + 2, 15, static_cast<int>(k.title.size())), k.title) << Dump();
      // Skips the leading blanks of the title, so that the foreground colour is read on a letter.
      const int titleCol = k.left + 2 + static_cast<int>(k.title.find_first_not_of(' '));
      EXPECT_EQ(Fg(titleCol, 15), k.alertTitle && color ? Colors.AlertTitle : 0);
      // A text cell's background has three bits here, hence the & 7 on the colour role. A box
      // without the alert rim must leave these corners black.
      EXPECT_EQ(Bg(k.left, 14), k.alertRim ? (Colors.AlertRim & 7) : 0);
      EXPECT_EQ(Bg(k.right, 22), k.alertRim ? (Colors.AlertRim & 7) : 0);
      EXPECT_EQ(Bg(k.left + 2, 16), 7) << "light grey frame";
      EXPECT_EQ(Text(k.left + 3, 17, static_cast<int>(k.message.size())), k.message);
      EXPECT_EQ(Fg(k.left + 5, 17), k.whiteMessage ? 15 : Colors.AlertText);
      EXPECT_EQ(Bg(k.left + 5, 17), 0);
      EXPECT_EQ(Text(k.left + 3, 19, static_cast<int>(k.prompt.size())), k.prompt);
      EXPECT_EQ(Fg(k.left + 20, 19), 15);
      // Exactly one of the two sounds is made: a box that beeps must not ring the bell as well,
      // and the reverse.
      EXPECT_EQ(host.Beeps(), k.beep ? 1 : 0);
      EXPECT_EQ(host.bells, k.beep ? 0 : 1);

      // The second run checks the waiting. An extended key reaches a DOS program as two codes, so
      // a box that took only the first would leave half a key behind. The x still queued
      // afterwards shows that F1 was used up whole and nothing more was read.
      host = HeadlessHost{};
      host.PressAfter(100, ExtKey(key::F1));
      host.PressAfter(5000, PlainKey('x'));
      EXPECT_TRUE(Run([&] { FileListError(k.code); })) << "the extended key is one key";
      EXPECT_EQ(host.KeysLeft(), 1u);
    }
  }
}

TEST_F(FileListTest, ListIsSortedTitledWithTheDriveAndCountedOnTheFrame) {
  c.Write("B.TXT", "bbb");
  c.Write("A.TXT", std::string(12, 'a'));
  c.Write("C.DAT", "c");
  EXPECT_FALSE(Run([] { FileList("*.TXT", 'L'); }));
  // The mask has no drive, so the active one is put in front: 14 blanks, 7 characters and 13
  // blanks fill the 34 columns.
  EXPECT_EQ(Text(7, 4, 34), Blanks(14) + "C:*.TXT" + Blanks(13)) << Dump();
  EXPECT_EQ(Text(7, 22, 22), "         FOUND 2 Files");
  EXPECT_EQ(Fg(16, 22), 0);
  EXPECT_EQ(Bg(16, 22), 7);
  EXPECT_EQ(Text(10, 6, 28), "A.TXT" + Blanks(10) + "12" + Blanks(5) + " Bytes");
  EXPECT_EQ(Text(10, 7, 28), "B.TXT" + Blanks(10) + "3" + Blanks(6) + " Bytes");
  EXPECT_EQ(Trimmed(10, 8, 28), "");
  // In 'L' mode both rows have the same colours, as there is no selection bar; 'S' mode marks its
  // first row.
  for (int row : {6, 7}) {
    EXPECT_EQ(Fg(10, row), Colors.DataText) << "row " << row;
    EXPECT_EQ(Bg(10, row), 0) << "row " << row;
  }
  EXPECT_EQ(Text(50, 9, 19), "      VIEWER KEYSET");
  EXPECT_EQ(FindOnRow(2, "CALVORNA KITCHEN DISK OPTIONS"), 27) << "the module screen behind the list";
  EXPECT_EQ(host.Beeps(), 1) << "the list's own Beep";
}

// Up to 32 characters the centred title stays clear of the frame's columns.
TEST_F(FileListTest, TitleIsCentredWithTheActiveDriveInFront) {
  c.Write("AAAAAAAA/BBBBBBBB/X.TXT", "x");
  c.Write("AAAAAAAA/BBBBBBBB/NOEXT", "x");
  c.Write("D.TXT", "d");
  struct Case {
    const char* mask;
    std::string title;
  };
  // The blanks in front follow (34 - length + 1) / 2, rounded down: lengths 6 and 7 both give 14,
  // 31 gives 2 and 32 gives 1. The length counts the drive that was added.
  const Case cases[] = {
      {"C:\\*.*", Blanks(14) + "C:\\*.*"},
      {"*.TXT", Blanks(14) + "C:*.TXT"},
      {"C:\\AAAAAAAA\\BBBBBBBB\\????????.?", "  C:\\AAAAAAAA\\BBBBBBBB\\????????.?"},
      {"\\AAAAAAAA\\BBBBBBBB\\????????.??", " C:\\AAAAAAAA\\BBBBBBBB\\????????.??"},
      {"C:\\AAAAAAAA\\BBBBBBBB\\????????.??", " C:\\AAAAAAAA\\BBBBBBBB\\????????.??"},
  };
  for (const Case& k : cases) {
    host = HeadlessHost{};
    con::Reset();
    EXPECT_FALSE(Run([&] { FileList(k.mask, 'L'); }));
    EXPECT_EQ(Trimmed(7, 4, 34), k.title) << k.mask << "\n" << Dump();
    EXPECT_EQ(Bg(42, 4), 0) << "the right-hand ring stays whole";
  }
}

TEST_F(FileListTest, SelectModeGivesTheChosenNameInSortedOrder) {
  c.Write("B.TXT", "b");
  c.Write("A.TXT", "a");
  c.Write("C.TXT", "c");
  struct Case {
    std::vector<KeyCode> keys;
    std::string chosen;
  };
  const Case cases[] = {
      {{Enter}, "A.TXT"},
      {{Down, Enter}, "B.TXT"},
      {{Down, Down, Down, Enter}, "C.TXT"},  // Down on the last entry stays there
      {{Down, Esc}, ""},
  };
  for (const Case& k : cases) {
    host = HeadlessHost{};
    con::Reset();
    for (const KeyCode& key : k.keys) host.PressAfter(1000, key);
    // Esc must give an empty string, so the variable starts with another value to tell that result
    // from no assignment at all.
    std::string chosen = "unset";
    EXPECT_TRUE(Run([&] { chosen = FileList("C:\\*.TXT", 'S'); }));
    EXPECT_EQ(chosen, k.chosen) << k.keys.size() << " keys";
  }
  // A run without keys stops with the bar on the first entry, where the colours of a chosen and an
  // unchosen row can be compared.
  host = HeadlessHost{};
  EXPECT_FALSE(Run([] { FileList("C:\\*.TXT", 'S'); }));
  EXPECT_EQ(Fg(10, 6), Colors.SelectText);
  EXPECT_EQ(Bg(10, 6), Colors.SelectBg & 7);
  EXPECT_EQ(Fg(10, 7), Colors.MainText);
  EXPECT_EQ(Text(50, 8, 20), "    SELECTION KEYSET");
}

TEST_F(FileListTest, AFailedListCoversTheModuleScreenFirstAndGivesNothing) {
  int panels = 0;
  FileListHook.DrawNotepadOptionsPanel = [&] { ++panels; };

  // From Disk options: the mask dialog's area goes back to the screen colour.
  con::TextBackground(4);
  // Fills the screen with a colour of its own, so that every cell repainted later stands out.
  // Cells (9,15) and (73,21) must change, while (8,15), one column further left, must keep colour
  // 4.
  ClearArea(1, 1, 80, 25);
  std::string result = "unset";
  host.PressAfter(1000, Enter);
  EXPECT_TRUE(Run([&] { result = FileList("C:\\NOPE\\*.*", 'S'); }));
  EXPECT_EQ(result, "");
  EXPECT_EQ(Bg(9, 15), Colors.ScreenBg & 7);
  EXPECT_EQ(Bg(73, 21), Colors.ScreenBg & 7);
  EXPECT_EQ(Bg(8, 15), 4) << "nothing beyond that area";
  EXPECT_EQ(Trimmed(19, 15, 40), "             DIRECTORY ERROR");
  EXPECT_EQ(panels, 0);

  // From the notepad: its panel is redrawn, once, before the box.
  Program.ActiveModule = module::Notepad;
  // Stays -1 if the panel is never drawn. The hook notes the bell count at the moment it runs: 0
  // there and 1 after the return prove that the panel came before the box.
  int bellsAtPanel = -1;
  // The hook refers to local variables of this test, so it must not outlive them; the hooks are
  // replaced below before the test ends.
  FileListHook.DrawNotepadOptionsPanel = [&] {
    ++panels;
    bellsAtPanel = host.bells;
  };
  host = HeadlessHost{};
  host.PressAfter(1000, Enter);
  EXPECT_TRUE(Run([&] { result = FileList("C:\\*.TXT", 'S'); }));
  EXPECT_EQ(result, "");
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(bellsAtPanel, 0) << "the panel comes before the NO FILES box";
  EXPECT_EQ(host.bells, 1);

  // A notepad that set no routine still gets the box.
  FileListHook = FileListHooks{};
  host = HeadlessHost{};
  EXPECT_FALSE(Run([&] { FileList("C:\\*.TXT", 'S'); }));
  EXPECT_EQ(Trimmed(19, 15, 40), "                 NO FILES");
}

}  // namespace
