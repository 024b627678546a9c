// Which sound each question and final screen makes: the console's bell for the
// REENTER questions and the errors ending, the error tone otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/dos.h"
#include "setup_rig.h"

namespace fs = std::filesystem;

namespace {

using SoundsTest = SetupRig;

TEST_F(SoundsTest, QuestionsRingTheBellAndEndingsBeepUnlessTheyFailed) {
  const KeyCode n = PlainKey('n');
  struct Case {
    const char* what;
    int64_t freeOnD;
    std::vector<KeyCode> keys;
    const char* shownAtEnd;  // text on the screen when the keys have run out
    int bells;               // in the whole run
    int beepsAfterLastKey;
  } cases[] = {
      {"invalid drive question", 10'000'000, {Enter, Enter, PlainKey('e')}, "Invalid drive specification", 1, 0},
      {"too little space question", 1000, {Enter, Enter, PlainKey('d')}, "does not have enough free space", 1, 0},
      {"cannot create question", 10'000'000, {Enter, Enter, PlainKey('d'), Enter}, "Cannot create D:\\CALVORNA", 1,
       0},
      {"invalid printer question", 10'000'000, {Down, Enter, Down, Enter}, "Invalid printer selection", 1, 1},
      {"answering no is silent", 10'000'000, {Enter, Enter, PlainKey('e'), n}, "SELECT DRIVE", 1, 0},
      {"aborted with Esc", 10'000'000, {Esc}, "aborted by user", 0, 1},
      {"aborted from the menu", 10'000'000, {Up, Enter}, "aborted by user", 0, 1},
      {"floppies installed", 10'000'000, {Enter, Down, Enter, Down, Down, Enter}, "successfully installed", 0, 2},
  };
  fs::create_directory(hardD.path() / "CALVORNA");  // for the cannot-create question
  static int64_t freeOnD = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installer = SetupState{};
    dos::ChangeDir("A:\\");  // a run that stopped in the letter dialog stays on its drive
    freeOnD = c.freeOnD;
    Installer.FreeBytes = [](char drive) -> int64_t { return drive == 'D' ? freeOnD : 10'000'000; };
    host = HeadlessHost{};
    host.SetPrinterStatuses(1, {2});
    int beepsAtLastKey = 0;
    size_t keysTaken = 0;
    host.onKey = [&] {
      if (++keysTaken == c.keys.size()) beepsAtLastKey = host.Beeps();
    };
    for (const KeyCode& k : c.keys) Press({k});
    RunInstaller();
    host.onKey = nullptr;
    ASSERT_EQ(keysTaken, c.keys.size());
    EXPECT_NE(Dump().find(c.shownAtEnd), std::string::npos) << Dump();
    EXPECT_EQ(host.bells, c.bells);
    EXPECT_EQ(host.Beeps() - beepsAtLastKey, c.beepsAfterLastKey);
  }
}

}  // namespace
