// One writer per book, with real processes: a second program on the same
// installation names the first and ends before changing anything; the lock
// ends with its process, however that ends; the installer respects it too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "book/book_lock.h"
#include "planner/meal_plan.h"
#include "platform/dos.h"
#include "recipes/glossary_file.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "setup/setup.h"
#include "setup/setup_state.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell/shell.h"
#include "support/book_files.h"
#include "support/book_holder.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

constexpr int GapMs = 2500;  // well past every pause and flush of a dialog

class BookLockTest : public HeadlessTest {
 protected:
  BookLockTest() {
    booklock::Release();
    dos::ResetDrives();
    dos::MountDrive('C', disk.path().string());
    dos::SetStartDirectory(disk.path().string());
    std::string config(259, '\0');  // hard disk C:, the book in the root
    config[257] = config[258] = 'C';
    disk.Write("CALVORNA.CFG", config);
    RecipeIndexRecord index;
    index.Slots[0] = {"DESSERT", "APPLE CRISP", 1, "6", 1};
    index.Slots[1] = {"BREAD", "WHEAT BREAD", 1, "8", 2};
    disk.Write("RECIPE.INX", IndexFileBytes(index));
    const std::vector<RecipeRecord> records(2);
    disk.Write("RECIPE1.DAT", DataFileBytes(records));
    disk.Write("GLOSSARY.DAT", GlossaryFileBytes(GlossaryRecord{}));
  }
  ~BookLockTest() override {
    booklock::Release();
    dos::ResetDrives();
  }

  // A fresh program start in this process.
  void FreshProgram() {
    host = HeadlessHost{};
    InstallHost(&host);
    MainMenu = MainMenuState{};
    Modules = ModuleEntries{};
    ResetRecipeStore();
    ResetRecipeScreen();
    ResetPlannerState();
    ResetGlossary();
  }

  void Press(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
  }
  void Type(const std::string& text) {
    for (char c : text) host.PressAfter(GapMs, PlainKey(static_cast<uint8_t>(c)));
  }
  // From the title screen: the recipe book, LOAD A RECIPE, the first title.
  void LoadFirstTitle() {
    Press({Enter});                    // the RECIPES tile is lit at start
    Press({Down, Enter});              // LOAD A RECIPE
    Press({Down, Down, PlainKey(' '), Enter, Enter});  // search by title, the first one
  }
  // From `bar`: SAVE CHANGES, then out once the save's messages are over.
  void SaveAndQuit(int bar) {
    for (int k = bar; k > 1; --k) Press({Up});
    Press({Enter});
    host.PressAfter(4 * GapMs, Esc);
    Press({Esc, PlainKey('y')});
  }

  RecipeIndexEntry SlotOnDisk(int slot) const {
    const std::string bytes = disk.Read("RECIPE.INX");
    return DecodeRecipeIndexRecord(reinterpret_cast<const uint8_t*>(bytes.data())).Slots[slot - 1];
  }

  std::string Files() const {
    std::string all;
    for (const char* name : {"CALVORNA.CFG", "RECIPE.INX", "RECIPE1.DAT", "MENU.DAT"}) all += disk.Read(name) + "|";
    return all;
  }

  TempDir disk;
};

TEST_F(BookLockTest, SecondProgramNamesTheFirstAndChangesNothingSoNoWorkIsLost) {
  Channel toTest, toChild;
  const pid_t first = fork();
  if (first == 0) {
    // The first program: renames APPLE CRISP and saves, then stays open
    // until the test has tried a second program. A load leaves the bar on
    // EDIT RECIPE; a command leaves it where it was.
    FreshProgram();
    LoadFirstTitle();
    Press({Down, Enter});  // RENAME RECIPE
    Type("renamed by a");
    Press({Enter});
    SaveAndQuit(5);  // from RENAME RECIPE
    bool told = false;
    host.onWaitKey = [&] {
      if (told || SlotOnDisk(1).Title != "RENAMED BY A") return;
      told = true;
      toTest.Send('S');
      toChild.Receive();
    };
    const bool ended = Run([] { RunCalvorna(); });
    _exit(told && ended ? 0 : 1);
  }
  ASSERT_EQ(toTest.Receive(), 'S') << "the first program never saved the rename";

  // The second program, while the first is open: the notice, nothing else.
  const std::string before = Files();
  FreshProgram();
  std::string notice;
  host.onWaitKey = [&] {
    if (notice.find("ALREADY OPEN") == std::string::npos) notice = Dump();
  };
  LoadFirstTitle();
  Press({Down, Down, Down, Enter});  // CHANGE SERVING SIZE, were it open
  Type("8");
  Press({Enter});
  SaveAndQuit(7);
  EXPECT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 1); })) << "it ended by itself, with status 1";
  EXPECT_NE(notice.find("CALVORNA KITCHEN IS ALREADY OPEN"), std::string::npos) << notice;
  EXPECT_NE(notice.find("in use by process " + std::to_string(first) + " ("), std::string::npos) << notice;
  EXPECT_NE(notice.find("Nothing was changed here."), std::string::npos) << notice;
  EXPECT_TRUE(Files() == before) << "the second program changed a file";

  toChild.Send('G');
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  // Once the first has ended, the second opens the book and changes the
  // serving size of the renamed recipe: both changes stand.
  FreshProgram();
  LoadFirstTitle();
  Press({Down, Down, Down, Enter});  // CHANGE SERVING SIZE
  Type("8");
  Press({Enter});
  SaveAndQuit(7);
  EXPECT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 0); })) << Dump();
  EXPECT_EQ(SlotOnDisk(1).Title, "RENAMED BY A");
  EXPECT_EQ(SlotOnDisk(1).ServingSize, "8");
  EXPECT_EQ(SlotOnDisk(2).Title, "WHEAT BREAD");
}

TEST_F(BookLockTest, TheLockEndsWithItsProcessHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const std::vector<Case> cases = {
      {"killed", [] { raise(SIGKILL); }},
      {"crashed", [] { raise(SIGSEGV); }},
      {"exited without letting go", [] { _exit(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held until let go, so the test sees the holder first.
    BookHolder child([] { return booklock::Take("").Taken(); }, c.end);
    ASSERT_TRUE(child.Holds());
    EXPECT_EQ(booklock::Take("").holder, child.pid()) << "a second taker is refused and told who holds it";
    child.LetGo();
    EXPECT_TRUE(booklock::Take("").Taken()) << "free again";
    booklock::Release();
  }
}

TEST_F(BookLockTest, TheLockFileIsInvisibleToTheProgram) {
  ASSERT_TRUE(booklock::Take("").Taken());
  EXPECT_TRUE(std::filesystem::exists(disk.path() / booklock::FileName));
  dos::SearchRec rec;
  std::vector<std::string> names;
  for (int rc = dos::FindFirst("C:\\*.*", 0, rec); rc == doserr::None; rc = dos::FindNext(rec)) names.push_back(rec.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CALVORNA.CFG", "GLOSSARY.DAT", "RECIPE.INX", "RECIPE1.DAT"}));
}

TEST_F(BookLockTest, SetupOnAnOpenBookEndsWithTheNoticeAndWritesNothing) {
  disk.Write("CALVORNA.CFG", std::string(259, '\x01'));  // setup would put its own record here
  const std::string before = Files();
  BookHolder child([] { return booklock::Take("").Taken(); });
  ASSERT_TRUE(child.Holds());
  Installer = SetupState{};
  std::string notice;
  host.onWaitKey = [&] {
    if (notice.find("ALREADY OPEN") == std::string::npos) notice = Dump();
  };
  host.PressAfter(GapMs, Enter);
  EXPECT_TRUE(Run([] { EXPECT_EQ(RunSetup(), 1); }));
  const std::string report = SetupFinalReport();
  EXPECT_EQ(report.find("successfully installed"), std::string::npos) << report;
  EXPECT_NE(report.find("The book is open in process " + std::to_string(child.pid())), std::string::npos) << report;
  EXPECT_NE(notice.find("in use by process " + std::to_string(child.pid())), std::string::npos) << notice;
  EXPECT_TRUE(Files() == before) << "setup changed a file";
}

TEST_F(BookLockTest, SetupThatCannotLockTheBookSaysWhyAndWritesNothing) {
  disk.Write("CALVORNA.CFG", std::string(259, '\x01'));
  std::filesystem::create_directory(disk.path() / booklock::FileName);
  const std::string before = Files();
  Installer = SetupState{};
  std::string notice;
  host.onWaitKey = [&] {
    if (notice.find("CANNOT LOCK") == std::string::npos) notice = Dump();
  };
  host.PressAfter(GapMs, Enter);
  EXPECT_TRUE(Run([] { EXPECT_EQ(RunSetup(), 1); }));
  const std::string report = SetupFinalReport();
  EXPECT_EQ(report.find("successfully installed"), std::string::npos) << report;
  EXPECT_NE(report.find("Cannot lock the book: "), std::string::npos) << report;
  EXPECT_NE(report.find(" is a directory"), std::string::npos) << report;
  EXPECT_NE(notice.find("CALVORNA KITCHEN CANNOT LOCK THE BOOK"), std::string::npos) << notice;
  EXPECT_TRUE(Files() == before) << "setup changed a file";
}

// A lock of two directories is all or nothing: refused at the second, the
// first is free again for everyone else.
TEST_F(BookLockTest, ARefusalLetsGoOfTheDirectoryItHadTaken) {
  std::filesystem::create_directory(disk.path() / "START");
  // One that holds only START: an earlier version started there.
  BookHolder start([] { return booklock::Take("C:\\START", "C:\\START").Taken(); });
  ASSERT_TRUE(start.Holds());
  EXPECT_EQ(booklock::Take("C:\\", "C:\\START").holder, start.pid());
  EXPECT_EQ(BookLock.fds[0], -1);
  EXPECT_EQ(BookLock.fds[1], -1);
  BookHolder other([] { return booklock::Take("C:\\", "C:\\").Taken(); });
  EXPECT_TRUE(other.Holds()) << "the book's directory stayed locked after the refusal";
}

}  // namespace
