// The Disk options module through its own key loop: the screen, the option
// bar, CHANGE PATH, DISK STATISTICS, LIST FILES and the colour switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/disk_options.h"
#include "disk_rig.h"
#include "platform/dos.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {

using DiskMenuTest = DiskRig;

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A drive of whatever size the case needs, in place of the host's file system.
dos::DriveSpace FakeSpace;
// FakeSpace is read at the moment of the call, so a test can install this once and give each case
// its own figures afterwards.
bool FakeDrive(const std::string&, dos::DriveSpace& out) {
  out = FakeSpace;
  return true;
}
bool UnreadableDrive(const std::string&, dos::DriveSpace&) { return false; }

TEST_F(DiskMenuTest, OpensOnChangePathWithTheFrameThePlateAndTheOptionsBox) {
  // With no keys queued the menu draws its opening screen and returns false, which leaves that
  // screen standing for the checks. It returns true when the cook leaves with Esc or EXIT TO MAIN.
  // The other tests use the same thing to stop in the middle of a dialog: they queue just enough
  // keys to get there.
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Text(3, 2, 54), "                        CALVORNA KITCHEN DISK OPTIONS ") << Dump();
  EXPECT_EQ(Bg(1, 1), 0);
  EXPECT_EQ(Bg(3, 2), 7);
  // FindOnRow gives the column where the text starts. Later checks compare it with 0 to show that
  // a text is not on the row.
  EXPECT_EQ(FindOnRow(24, "Calvorna Kitchen"), 6);
  for (int col : {3, 40, 69}) {
    EXPECT_EQ(Fg(col, 24), 0) << col;
    EXPECT_EQ(Bg(col, 24), 7) << col;
  }
  EXPECT_EQ(Bg(4, 3), 1);
  EXPECT_EQ(Bg(77, 23), 1);

  EXPECT_EQ(Text(31, 18, 21), "The Calvorna Kitchen ");
  EXPECT_EQ(Bg(27, 16), 3) << "cyan plate frame";
  EXPECT_EQ(Bg(25, 15), 1) << "the plate's ring in the screen colour";
  // Each colour belongs to the piece that starts at the same position in pieceStarts. Piece 2 runs
  // from column 33 to 35, because piece 3 starts at 36, so column 35 must still be 14.
  const int pieceColors[] = {12, 14, 7, Colors.HintText, 15, 13, 10, 11, 12};
  const int pieceStarts[] = {31, 33, 36, 38, 40, 42, 45, 47, 49};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Fg(pieceStarts[i], 18), pieceColors[i]) << "piece " << i + 1;
  EXPECT_EQ(Fg(35, 18), 14) << "a piece keeps its colour to its end";

  EXPECT_EQ(Text(54, 11, 16), "  \"Esc\" for MAIN");
  EXPECT_EQ(Fg(57, 11), 0);
  EXPECT_EQ(Bg(57, 11), 7);
  EXPECT_EQ(BarItem(), 1);
  // The five options stand on rows 6 to 10. The bar is on the first, so the other four must show
  // the plain colours.
  for (int row = 7; row <= 10; ++row) {
    EXPECT_EQ(Fg(56, row), Colors.MainText) << row;
    EXPECT_EQ(Bg(71, row), 0) << row;
  }
  // Column 71 lies well right of the option texts, so this fails if only the words are
  // highlighted. A background keeps three bits of a colour number, hence the mask with 7.
  EXPECT_EQ(Bg(71, 6), Colors.SelectBg & 7) << "the bar spans the window";
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_FALSE(Console.screen.cursorVisible);
}

TEST_F(DiskMenuTest, MonochromePlateIsOnePieceInWhite) {
  UseColor(false);
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Text(31, 18, 21), "The Calvorna Kitchen ") << Dump();
  // The title has 20 visible characters, columns 31 to 50. In colour the first change comes at
  // column 33; here no column may differ.
  for (int col = 31; col <= 50; ++col) EXPECT_EQ(Fg(col, 18), 15) << col;
  EXPECT_EQ(Bg(27, 16), 7);
  EXPECT_EQ(Bg(10, 10), 0);
  EXPECT_EQ(Fg(56, 6), 0) << "highlight: SelectText on SelectBg";
  EXPECT_EQ(Bg(56, 6), 7);
}

TEST_F(DiskMenuTest, BarWrapsIgnoresOtherKeysAndStartsOnChangePathEveryTime) {
  struct Step {
    KeyCode key;
    int barAfter;
  };
  // The bar starts on 1. Up wraps to 5, then goes to 4; Down goes to 5 and wraps to 1; PgDn and x
  // leave it there, and two more Downs reach 3.
  const std::vector<Step> steps = {{Up, 5},   {Up, 4},          {Down, 5}, {Down, 1},
                                   {PgDn, 1}, {PlainKey('x'), 1}, {Down, 2}, {Down, 3}};
  std::vector<int> seen;
  // The hook runs before a key is acted on, so seen[0] is the opening position and seen[i + 1] is
  // the result of key i. No key follows the last one, so its result is added by hand after RunMenu
  // returns.
  host.onKey = [&] { seen.push_back(BarItem()); };
  for (const Step& s : steps) Press({s.key});
  EXPECT_FALSE(RunMenu());
  seen.push_back(BarItem());
  ASSERT_EQ(seen.size(), steps.size() + 1);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(seen[i + 1], steps[i].barAfter) << "after key " << i;
  EXPECT_EQ(host.Beeps(), 1) << "only the greeting";

  // A fresh host drops the hook, the beep count and any keys left over, so that each visit below
  // is judged by its own keys.
  host = HeadlessHost{};
  Press({Esc});
  EXPECT_TRUE(RunMenu()) << "Esc leaves";
  host = HeadlessHost{};
  Press({Up, Enter});
  EXPECT_TRUE(RunMenu()) << "EXIT TO MAIN leaves";
  host = HeadlessHost{};
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(BarItem(), 1) << "a new visit starts on CHANGE PATH";
}

TEST_F(DiskMenuTest, ColourSwitchFollowsTheVideoMode) {
  struct Case {
    int videoMode;
    bool colorAtStart;
    int presses;
    bool colorAfter;
  };
  // Modes 3 and 1 let the switch turn colour on and off, so two presses end where they began. In
  // modes 7 and 2 the screen stays monochrome however often Enter is pressed.
  const Case cases[] = {
      {3, true, 1, false}, {3, true, 2, true}, {1, false, 1, true},
      {7, false, 1, false}, {7, false, 2, false}, {2, false, 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("mode " + std::to_string(k.videoMode) + ", " + std::to_string(k.presses) + " presses");
    host = HeadlessHost{};
    host.videoMode = k.videoMode;
    con::Reset();
    UseColor(k.colorAtStart);
    // From option 1 the first Up wraps to 5 and the second reaches 4, the colour switch. The bar
    // stays there, so each further Enter is one more switch.
    Press({Up, Up});
    for (int i = 0; i < k.presses; ++i) Press({Enter});
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(Program.ColorOn, k.colorAfter);
    // The screen colour 9 shows as background 1 in the next check, since 9 & 7 is 1.
    EXPECT_EQ(Colors.ScreenBg, k.colorAfter ? 9 : 0);
    EXPECT_EQ(Bg(10, 10), k.colorAfter ? 1 : 0) << "the screen is drawn in the new colours";
    EXPECT_EQ(Bg(27, 16), k.colorAfter ? 3 : 7);
    EXPECT_EQ(BarItem(), 4);
  }
}

TEST_F(DiskMenuTest, ChangePathProposesTheCurrentDirectoryOfTheCurrentDrive) {
  std::filesystem::create_directories(c.path() / "RECIPES");
  // Only DOS is told of the new directory, so the proposal has to come from there. It is shown
  // without the closing backslash that Program.CurrentDirectory carries.
  ASSERT_EQ(dos::ChangeDir("C:\\RECIPES"), doserr::None);
  Press({Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Trimmed(10, 16, 63), "                       SELECT NEW PATH") << Dump();
  const std::string footer = "                    Press \"Esc\" to abort... ";
  EXPECT_EQ(Text(10, 20, static_cast<int>(footer.size())), footer);
  EXPECT_EQ(Fg(35, 20), 0);
  EXPECT_EQ(Bg(35, 20), 7);
  EXPECT_EQ(Text(11, 18, 35), "      Enter new PATH  -  C:\\RECIPES");
  EXPECT_EQ(Fg(17, 18), 15);
  // The prompt takes 25 characters from column 11, which puts the first character of the path at
  // column 36.
  EXPECT_EQ(Fg(36, 18), 15) << "typed text in white";
  EXPECT_TRUE(Console.screen.cursorVisible);
}

TEST_F(DiskMenuTest, ChangePathSetsTheDirectoryAndTheDriveWhenOneIsTyped) {
  std::filesystem::create_directories(c.path() / "RECIPES");
  std::filesystem::create_directories(d.path() / "NOTES" / "OLD");
  struct Case {
    const char* typed;  // after the proposal "C:\" is rubbed out; nullptr: Esc
    std::string directory;
    char activeDrive;
    char dosDrive;
  };
  // A plain name is taken from the current directory and a drive letter may be in lower case. The
  // stored directory is in capitals, has its ".." worked out and ends in exactly one backslash.
  // Esc changes nothing.
  const Case cases[] = {
      {"RECIPES", "C:\\RECIPES\\", 'C', 'C'},
      {"D:\\NOTES\\OLD", "D:\\NOTES\\OLD\\", 'D', 'D'},
      {"D:", "D:\\", 'D', 'D'},
      {"d:notes", "D:\\NOTES\\", 'D', 'D'},
      {"\\", "C:\\", 'C', 'C'},
      {"D:\\NOTES\\", "D:\\NOTES\\", 'D', 'D'},
      {"D:\\NOTES\\..\\NOTES", "D:\\NOTES\\", 'D', 'D'},
      {nullptr, "C:\\", 'C', 'C'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed ? k.typed : "Esc");
    // DOS keeps a current directory for each drive, so a case that entered D:\NOTES\OLD would
    // otherwise change what a bare "D:" means in the next one. The drives are mounted again after
    // the reset.
    ResetDosState();
    MountTempDrive('C', c);
    MountTempDrive('D', d);
    Program.CurrentDirectory = "C:\\";
    Program.ActiveDrive = 'C';
    host = HeadlessHost{};
    Press({Enter});
    if (k.typed) {
      Press({Backspace, Backspace, Backspace});
      Type(k.typed);
      Press({Enter});
    } else {
      Press({Esc});
    }
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(Program.CurrentDirectory, k.directory);
    EXPECT_EQ(Program.ActiveDrive, k.activeDrive);
    EXPECT_EQ(dos::CurrentDrive(), k.dosDrive);
    // DOS ends only a root directory in a backslash, while Program.CurrentDirectory always has one
    // here. It is added where it is missing so that the two can be compared.
    EXPECT_EQ(dos::CurrentDir() + (dos::CurrentDir().back() == '\\' ? "" : "\\"), k.directory);
    EXPECT_EQ(BarItem(), 1) << "back on the bar with the panel\n" << Dump();
    EXPECT_EQ(host.bells, 0);
  }
}

TEST_F(DiskMenuTest, ANewPathIsWhatTheStatisticsShowAndTheNextListingProposes) {
  d.Write("NOTES/SOUP.TXT", "soup");
  Press({Enter, Backspace, Backspace, Backspace});
  Type("D:\\NOTES");
  // Enter accepts the path, Down and Enter open the statistics, Esc closes them, and Down and
  // Enter open the mask dialog. The keys end there, with the proposal on the screen.
  Press({Enter, Down, Enter, Esc, Down, Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Text(13, 18, 35), " Enter search MASK  -  D:\\NOTES\\*.*") << Dump();
  EXPECT_EQ(Program.CurrentDirectory, "D:\\NOTES\\");

  // Only the host is new. The program and DOS state stay on D:\NOTES, so a second visit must
  // report that directory and its one file.
  host = HeadlessHost{};
  Press({Down, Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Text(21, 10, 19), "  Current drive: D:") << Dump();
  EXPECT_EQ(Trimmed(21, 11, 40), "  Path: D:\\NOTES\\");
  EXPECT_EQ(Trimmed(21, 12, 40), "  Number of files in this path: 1");
}

TEST_F(DiskMenuTest, APathThatCannotBeEnteredAsksToReenter) {
  std::filesystem::create_directories(c.path() / "RECIPES");
  Press({Enter, Backspace, Backspace, Backspace});
  Type("A:\\");
  Press({Enter});
  EXPECT_FALSE(RunMenu());
  // The keys end at the question. The prompt that began at column 11 must be wiped first, because
  // the question starts further right and would not cover it.
  EXPECT_EQ(Text(11, 18, 14), Blanks(14)) << Dump();
  EXPECT_EQ(Text(25, 18, 32), " ERROR finding A:\\, REENTER? Y/N");
  EXPECT_EQ(Fg(26, 18), Colors.AlertText);
  EXPECT_EQ(host.bells, 1);
  EXPECT_FALSE(Console.screen.cursorVisible);

  struct Case {
    std::vector<KeyCode> answerAndAfter;
    std::string directory;
  };
  const Case cases[] = {
      {{PlainKey('n')}, "C:\\"},
      {{Esc}, "C:\\"},
      {{PlainKey('Y'), Backspace, Backspace, Backspace, PlainKey('R'), PlainKey('E'), PlainKey('C'),
        PlainKey('I'), PlainKey('P'), PlainKey('E'), PlainKey('S'), Enter},
       "C:\\RECIPES\\"},
      {{Enter, Esc}, "C:\\"},  // Enter is yes; then Esc in the field
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.answerAndAfter.size()) + " keys after the question");
    // The case that enters RECIPES would otherwise pass its directory on. The program and DOS each
    // keep their own, so both are set back.
    Program.CurrentDirectory = "C:\\";
    Program.ActiveDrive = 'C';
    ASSERT_EQ(dos::ChangeDir("C:\\"), doserr::None);
    host = HeadlessHost{};
    Press({Enter, Backspace, Backspace, Backspace});
    Type("A:\\");
    Press({Enter});
    for (const KeyCode& key : k.answerAndAfter) Press({key});
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(Program.CurrentDirectory, k.directory);
    EXPECT_EQ(Program.ActiveDrive, 'C');
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(BarItem(), 1) << Dump();
  }

  // The typed path comes back for correcting after Y, the longest one too.
  host = HeadlessHost{};
  const std::string longPath = "C:\\NO\\SUCH\\DIRECTORY\\ANYWHERE";
  ASSERT_EQ(longPath.size(), 29u);
  Press({Enter, Backspace, Backspace, Backspace});
  Type(longPath);
  Press({Enter});
  EXPECT_FALSE(RunMenu());
  // The question is centred on column 41: its 58 characters start at 41 - 29 = 12, and the 32 of
  // the short one above at 41 - 16 = 25.
  EXPECT_EQ(Text(12, 18, 58), " ERROR finding " + longPath + ", REENTER? Y/N") << Dump();
  host = HeadlessHost{};
  Press({Enter, Backspace, Backspace, Backspace});
  Type(longPath);
  Press({Enter, PlainKey('y')});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Text(11, 18, 54), "      Enter new PATH  -  " + longPath) << Dump();
}

TEST_F(DiskMenuTest, DiskStatisticsCountOrdinaryFilesOfTheCurrentDirectory) {
  c.Write("A.TXT", std::string(12, 'a'));
  c.Write("B.TXT", "bbb");
  c.Write("SUB/X.DAT", "x");
  c.Write("SUB/Y.DAT", "y");
  c.Write("SUB/Z.DAT", "z");
  struct Case {
    std::string directory;
    std::string count;
  };
  // The root holds A.TXT and B.TXT; the directory SUB and the files in it are not counted there.
  const Case cases[] = {{"C:\\", "2"}, {"C:\\SUB\\", "3"}};
  FakeSpace = {1000000, 400000};  // the host's own figures move while other programs write
  dos::Dos.MeasureDrive = FakeDrive;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.directory);
    host = HeadlessHost{};
    // DOS is not told of this directory, so the path and the count must follow
    // Program.CurrentDirectory, unlike the proposal of CHANGE PATH.
    Program.CurrentDirectory = k.directory;
    Press({Down, Enter});
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(Text(20, 8, 29), "             DISK INFORMATION") << Dump();
    EXPECT_EQ(Text(21, 10, 19), "  Current drive: C:");
    EXPECT_EQ(Trimmed(21, 11, 40), "  Path: " + k.directory);
    EXPECT_EQ(Trimmed(21, 12, 40), "  Number of files in this path: " + k.count);
    EXPECT_EQ(Fg(23, 12), Colors.HintText);
    // The label fills 32 characters from column 21, so the count starts at column 53, in the text
    // colour and not the label's.
    EXPECT_EQ(Fg(53, 12), Colors.MainText);
    EXPECT_EQ(Fg(39, 10), Colors.MainText);
    EXPECT_EQ(Text(21, 13, 14), "  Bytes used: ");
    EXPECT_EQ(Text(21, 14, 14), "  Bytes free: ");
    const std::string used = Trimmed(35, 13, 20), free = Trimmed(35, 14, 20);
    ASSERT_FALSE(used.empty());
    ASSERT_FALSE(free.empty());
    EXPECT_EQ(used.find_first_not_of("0123456789"), std::string::npos) << used;
    EXPECT_EQ(free.find_first_not_of("0123456789"), std::string::npos) << free;
    EXPECT_EQ(used, "600000");
    EXPECT_EQ(free, "400000");
    EXPECT_EQ(Fg(35, 13), Colors.MainText);
    EXPECT_EQ(Text(21, 16, 34), "       Press any key when ready...");
    EXPECT_EQ(Fg(30, 16), 15);
    EXPECT_EQ(host.Beeps(), 2) << "greeting and box";
  }
  host = HeadlessHost{};
  Press({Down, Enter, PlainKey('q')});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(BarItem(), 2) << "one key closes the box\n" << Dump();
  EXPECT_EQ(FindOnRow(8, "DISK INFORMATION"), 0);
}

TEST_F(DiskMenuTest, DiskStatisticsWorkUsedOutFromTheRealFiguresAndCapEachOnItsOwn) {
  constexpr uint64_t GB = 1000ull * 1000 * 1000;
  // Used is total less free on the full figures, and only then is each cut to 2147483647. With 270
  // GB and 269 GB free that gives 1000000000; cutting first would give 0. Where free is above the
  // total, the unsigned difference would wrap round to a huge number, so used must be 0.
  struct Case {
    const char* what;
    dos::DriveSpace space;
    std::string used, free;
  } cases[] = {
      {"a floppy", {1457664, 1200000}, "257664", "1200000"},
      {"just below the cap", {2147483647, 147483647}, "2000000000", "147483647"},
      {"3 GB with 1 GB free", {3 * GB, 1 * GB}, "2000000000", "1000000000"},
      {"270 GB with 1 GB used", {270 * GB, 269 * GB}, "1000000000", "2147483647"},
      {"270 GB with 18 GB used", {270 * GB, 252 * GB}, "2147483647", "2147483647"},
      {"a full 270 GB drive", {270 * GB, 0}, "2147483647", "0"},
      {"free above the total", {1000, 5000}, "0", "5000"},
  };
  dos::Dos.MeasureDrive = FakeDrive;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FakeSpace = k.space;
    host = HeadlessHost{};
    Press({Down, Enter});
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(Trimmed(21, 13, 34), "  Bytes used: " + k.used) << Dump();
    EXPECT_EQ(Trimmed(21, 14, 34), "  Bytes free: " + k.free);
  }
}

TEST_F(DiskMenuTest, DiskStatisticsOfADriveThatCannotBeMeasuredSayDiskNotReady) {
  // The drive is still mounted and only the measuring fails, which must be enough to replace the
  // whole statistics box with the error.
  dos::Dos.MeasureDrive = UnreadableDrive;
  Press({Down, Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Trimmed(12, 15, 57), "                     DISK NOT READY") << Dump();
  EXPECT_EQ(FindOnRow(8, "DISK INFORMATION"), 0);
}

TEST_F(DiskMenuTest, DiskStatisticsOfADriveThatIsGoneSayDiskNotReady) {
  Press({Down, Enter});
  // Press only queues the keys, so the drive is already gone when RunMenu acts on them.
  dos::Dos.drives['C' - 'A'].hostRoot.clear();  // the disk taken out
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Trimmed(12, 15, 57), "                     DISK NOT READY") << Dump();
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(FindOnRow(8, "DISK INFORMATION"), 0);
}

TEST_F(DiskMenuTest, ListFilesAsksForAMaskFromTheCurrentDirectory) {
  c.Write("SUB/X.DAT", "x");
  Program.CurrentDirectory = "C:\\SUB\\";
  // A mask left from an earlier listing must not come back: the proposal is built from the current
  // directory and *.*.
  Program.FileMask = "C:\\OLD\\*.TXT";
  Press({Down, Down, Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Trimmed(11, 16, 61), "                     ENTER SEARCH MASK") << Dump();
  const std::string footer = "                   Press \"Esc\" to abort... ";
  EXPECT_EQ(Text(12, 20, static_cast<int>(footer.size())), footer);
  EXPECT_EQ(Bg(30, 20), 7);
  EXPECT_EQ(Text(13, 18, 33), " Enter search MASK  -  C:\\SUB\\*.*");
  EXPECT_EQ(Fg(14, 18), 15);
  EXPECT_EQ(Bg(9, 15), 0) << "the dialog's area was cleared black";

  // A proposal longer than the field is cut to 32 characters.
  host = HeadlessHost{};
  // The directory has 30 characters and *.* makes it 33, one more than fits, so the last star is
  // lost.
  Program.CurrentDirectory = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\";
  Press({Down, Down, Enter, Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Program.FileMask, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\*.") << Dump();
}

TEST_F(DiskMenuTest, ListFilesShowsTheListAndReturnsToTheBar) {
  // The files are written in reverse order of name, so A.TXT on the first row shows that the list
  // is sorted.
  c.Write("B.TXT", "bbb");
  c.Write("A.TXT", std::string(12, 'a'));
  Press({Down, Down, Enter});
  Press({Backspace, Backspace, Backspace});
  Type("*.TXT");
  Press({Enter});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Program.FileMask, "C:\\*.TXT");
  EXPECT_EQ(Text(10, 6, 28), "A.TXT" + Blanks(10) + "12" + Blanks(5) + " Bytes") << Dump();
  EXPECT_EQ(Trimmed(7, 4, 34), Blanks(13) + "C:\\*.TXT");
  EXPECT_EQ(Text(50, 9, 19), "      VIEWER KEYSET");

  host = HeadlessHost{};
  con::Reset();
  Press({Down, Down, Enter, Enter, Esc});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(BarItem(), 3) << Dump();
  EXPECT_EQ(FindOnRow(9, "VIEWER KEYSET"), 0) << "the screen and panel are drawn again";
  EXPECT_EQ(Text(31, 18, 21), "The Calvorna Kitchen ");
}

TEST_F(DiskMenuTest, ListFilesEndsQuietlyOnEscAndWithABoxWhenNothingIsFound) {
  // A mask is set beforehand so that the empty one after Esc can only come from the dialog.
  Program.FileMask = "C:\\*.*";
  Press({Down, Down, Enter, Esc});
  EXPECT_FALSE(RunMenu());
  EXPECT_EQ(Program.FileMask, "");
  EXPECT_EQ(BarItem(), 3) << Dump();
  EXPECT_EQ(host.bells, 0);
  EXPECT_EQ(FindOnRow(16, "ENTER SEARCH MASK"), 0);

  struct Case {
    const char* mask;
    const char* title;
    int left;
  };
  // The last number is the column of the box's left edge, which differs because the boxes are not
  // equally wide.
  const Case cases[] = {
      {"C:\\*.XYZ", "NO FILES", 17},
      {"C:\\NOPE\\*.*", "DIRECTORY ERROR", 17},
      {"C:\\A.B.C", "INVALID MASK", 18},
      {"Q:\\*.*", "DISK NOT READY", 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    host = HeadlessHost{};
    con::Reset();
    Press({Down, Down, Enter, Backspace, Backspace, Backspace, Backspace, Backspace, Backspace});
    Type(k.mask);
    Press({Enter});
    EXPECT_FALSE(RunMenu());
    EXPECT_GT(FindOnRow(15, k.title), k.left + 2) << Dump();
    EXPECT_EQ(Bg(k.left, 14), 0);
    // Column 9 lies left of even the widest box, which starts at 10. The open dialog had it black,
    // so the screen colour there shows that the dialog was removed before the box came up.
    EXPECT_EQ(Bg(9, 15), 1) << "the mask dialog is gone";
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(FindOnRow(9, "KEYSET"), 0);

    // The first run stops with the box still open. This one repeats the same keys with one more
    // Enter, which must close the box and do nothing else.
    host = HeadlessHost{};
    con::Reset();
    Press({Down, Down, Enter, Backspace, Backspace, Backspace, Backspace, Backspace, Backspace});
    Type(k.mask);
    Press({Enter, Enter});
    EXPECT_FALSE(RunMenu());
    EXPECT_EQ(BarItem(), 3) << "one key back to the bar\n" << Dump();
  }
}

}  // namespace
