// The installer on a host: which directory is the program disk, the writable
// copy of one that must not change, and the record of an installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/install_record.h"
#include "setup/setup_start.h"
#include "setup_rig.h"

namespace fs = std::filesystem;

namespace {

// Opened in binary so that bytes come back unchanged. A file that cannot be opened reads as an
// empty string, so comparing with real contents also proves that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Three directories play the parts: installed is the disk that must not change, data is where its
// writable copy goes, and start is where the cook runs the installer. Choose runs
// ChooseProgramDisk on them, and the tests then look at the directory it picked and at what lies
// in the copy.
class ProgramDiskTest : public ::testing::Test {
 protected:
  ProgramDiskTest() {
    installed.Write("CALVORNA.EXE", "new program");
    installed.Write("CVNSETUP.EXE", "new installer");
    installed.Write("RECIPE.INX", "index");
    installed.Write("RECIPE1.DAT", "shipped recipes");
    // The copy's place is two levels below data and neither level exists yet, so the code under
    // test has to create both.
    places = InstallerPlaces{installed.path().string(), (data.path() / "calvorna" / "disk").string(), ""};
  }
  std::string Choose(const fs::path& start, const CommandLine& line = {}) {
    // disk is emptied first so that a failed call cannot pass off the last answer as its own. The
    // message stays in error, which a test has to check separately.
    disk.clear();
    error = ChooseProgramDisk(line, start.string(), places, disk);
    return disk;
  }
  fs::path Copy() const { return places.writableDisk; }

  TempDir installed, data, start;
  InstallerPlaces places;
  std::string disk, error;
};

TEST_F(ProgramDiskTest, AWritableProgramDiskInTheStartDirectoryIsUsedAsItIs) {
  start.Write("recipe.inx", "index");  // names count whatever their case
  EXPECT_EQ(Choose(start.path()), start.path().string());
  EXPECT_EQ(error, "");
  // Using the start directory must not make a copy as a side effect.
  EXPECT_FALSE(fs::exists(Copy()));
}

TEST_F(ProgramDiskTest, TheInstalledDiskIsUsedThroughAWritableCopy) {
  // In the second pass the start directory holds RECIPE.INX and could be written to, yet it must
  // still be recognised as the installed disk and left alone.
  for (const fs::path& from : {start.path(), installed.path()}) {  // elsewhere, or in the installed disk itself
    EXPECT_EQ(Choose(from), Copy().string()) << from;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadFile(Copy() / "RECIPE1.DAT"), "shipped recipes");
    EXPECT_FALSE(fs::exists(installed.path() / "CALVORNA.CFG"));
  }
}

TEST_F(ProgramDiskTest, AProgramDiskWhoseConfigurationIsReadOnlyIsUsedThroughTheCopy) {
  start.Write("RECIPE.INX", "index");
  start.Write("CALVORNA.CFG", "stored configuration");
  // This replaces the whole set of permissions, so nobody has write permission on the file. The
  // directory itself stays writable, which makes the configuration the only reason to turn to the
  // copy.
  fs::permissions(start.path() / "CALVORNA.CFG", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(Choose(start.path()), Copy().string());
  EXPECT_EQ(error, "");
  // The contents come from the start directory: the installed disk has no CALVORNA.CFG in this
  // test.
  EXPECT_EQ(ReadFile(Copy() / "CALVORNA.CFG"), "stored configuration");
  // The copy's own configuration can be written.
  EXPECT_NE(fs::status(Copy() / "CALVORNA.CFG").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ProgramDiskTest, TheCopyKeepsTheCooksFilesAndRenewsThePrograms) {
  Choose(start.path());
  fs::path copy = Copy();
  // Each unnamed stream is destroyed at the end of its statement, which writes the text out before
  // Choose looks at the files.
  std::ofstream(copy / "CALVORNA.CFG") << "configuration";
  std::ofstream(copy / "RECIPE1.DAT") << "the cook's recipes";
  fs::remove(copy / "RECIPE.INX");
  installed.Write("CALVORNA.EXE", "newer program");
  // The second call meets three kinds of file: CALVORNA.EXE is replaced by the newer one,
  // RECIPE.INX is missing and comes back, and the recipes and the configuration, which belong to
  // the cook, keep their contents.
  EXPECT_EQ(Choose(start.path()), copy.string());
  EXPECT_EQ(ReadFile(copy / "CALVORNA.CFG"), "configuration");
  EXPECT_EQ(ReadFile(copy / "RECIPE1.DAT"), "the cook's recipes");
  EXPECT_EQ(ReadFile(copy / "RECIPE.INX"), "index");
  EXPECT_EQ(ReadFile(copy / "CALVORNA.EXE"), "newer program");
}

TEST_F(ProgramDiskTest, OtherChoices) {
  TempDir named;
  named.Write("RECIPE.INX", "index");
  // A drive A: named on the command line wins over both the start directory and the installed
  // disk.
  EXPECT_EQ(Choose(start.path(), ParseCommandLine({"--drive", "A=" + named.path().string()})), named.path().string());
  places.installedDisk.clear();  // run from the build, nothing installed
  EXPECT_EQ(Choose(start.path()), start.path().string()) << "the disk prompt will ask for the program disk";
  EXPECT_EQ(error, "");
  places.installedDisk = installed.path().string();
  // A plain file now has the name of the copy's parent directory, so the directory cannot be made.
  // This works only because the choices above made no copy; otherwise calvorna would already be a
  // directory.
  data.Write("calvorna", "a file where the copy's directory would go");
  Choose(start.path());
  EXPECT_EQ(error.rfind("cannot make " + Copy().string(), 0), 0u) << error;
}

TEST(InstallerPlacesOnTheHost, WritableCopyAndInstalledDisk) {
  // A null and an empty second argument both fall back to the path under the home directory, and a
  // set one replaces everything up to calvorna.
  EXPECT_EQ(WritableDiskFor("/home/cook", nullptr), "/home/cook/.local/share/calvorna/program-disk");
  EXPECT_EQ(WritableDiskFor("/home/cook", ""), "/home/cook/.local/share/calvorna/program-disk");
  EXPECT_EQ(WritableDiskFor("/home/cook", "/srv/data"), "/srv/data/calvorna/program-disk");
  TempDir prefix;
  const fs::path program = prefix.Write("bin/cvnsetup", "installer");
  // This check must come before the directory is created below. It shows that the path worked out
  // from the program's place is returned only if it exists.
  EXPECT_EQ(InstalledDiskFor(program.string(), InstalledDiskFromBin), "") << "no disk installed beside it";
  const fs::path disk = prefix.path() / "lib" / "calvorna" / "disk";
  fs::create_directories(disk);
  // The answer comes back with its links resolved, so the expected path goes through canonical
  // too; a temporary directory may itself be reached through a link.
  EXPECT_EQ(InstalledDiskFor(program.string(), InstalledDiskFromBin), fs::canonical(disk).string());
  // A program path that does not exist gives no disk, even though the disk itself is there by now.
  EXPECT_EQ(InstalledDiskFor((prefix.path() / "bin" / "gone").string(), InstalledDiskFromBin), "");
}

// The package's bin/cvnsetup is a link to the disk's CVNSETUP.EXE, so the
// running program lies in the disk itself.
TEST(InstallerPlacesOnTheHost, ACommandLinkedIntoTheDisk) {
  TempDir prefix;
  const fs::path disk = prefix.path() / "lib" / "calvorna" / "disk";
  const fs::path copy = prefix.Write("lib/calvorna/disk/CVNSETUP.EXE", "installer");
  fs::create_directories(prefix.path() / "bin");
  // The target is relative to the directory holding the link, so "../lib" starts from bin. The
  // link has to be followed first, because the program then lies in the disk rather than beside
  // lib.
  fs::create_symlink("../lib/calvorna/disk/CVNSETUP.EXE", prefix.path() / "bin" / "cvnsetup");
  EXPECT_EQ(InstalledDiskFor((prefix.path() / "bin" / "cvnsetup").string(), InstalledDiskFromBin),
            fs::canonical(disk).string());
  EXPECT_EQ(InstalledDiskFor(copy.string(), InstalledDiskFromBin), fs::canonical(disk).string());
  // A build's program disk is not an installed one.
  const fs::path built = prefix.Write("build/disk/CVNSETUP.EXE", "installer");
  EXPECT_EQ(InstalledDiskFor(built.string(), InstalledDiskFromBin), "");
  // Having CVNSETUP.EXE in a directory called calvorna/disk is not enough: under share instead of
  // lib it is not taken for an installed disk.
  const fs::path elsewhere = prefix.Write("share/calvorna/disk/CVNSETUP.EXE", "installer");
  EXPECT_EQ(InstalledDiskFor(elsewhere.string(), InstalledDiskFromBin), "");
}

using RecordTest = SetupRig;

TEST_F(RecordTest, AHardDiskInstallationIsRecordedWithItsDrives) {
  TempDir config;
  // The calvorna directory does not exist yet, so reading the record back also shows that it is
  // created on the way.
  const std::string path = (config.path() / "calvorna" / "installation").string();
  PressHardDiskInstall();
  ASSERT_TRUE(RunInstaller()) << Dump();
  EXPECT_NE(RecordInstallation(path).find("recorded in " + path), std::string::npos);
  InstallRecord record;
  ASSERT_TRUE(install_record::Read(path, record));
  // The record holds paths of the host, not DOS ones: D:\CALVORNA is stored as the directory
  // behind it.
  EXPECT_EQ(record.installDir, (hardD.path() / "CALVORNA").string());
  // The drives come in order of their letters, with A first and D third.
  ASSERT_EQ(record.drives.size(), 3u);
  EXPECT_EQ(record.drives[0].letter, 'A');
  EXPECT_EQ(record.drives[0].hostDir, disk.path().string());
  EXPECT_EQ(record.drives[2].letter, 'D');
  EXPECT_EQ(record.drives[2].hostDir, hardD.path().string());
}

TEST_F(RecordTest, NothingIsRecordedWithoutAFinishedHardDiskInstallation) {
  TempDir config;
  const std::string path = (config.path() / "installation").string();
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"aborted", {Esc}},
      {"a floppy layout", {Enter, Down, Enter, Down, Down, Enter}},
  };
  for (const Case& c : cases) {
    for (const KeyCode& k : c.keys) Press({k});
    ASSERT_TRUE(RunInstaller()) << c.what << Dump();
    EXPECT_EQ(RecordInstallation(path), "") << c.what;
    EXPECT_FALSE(fs::exists(path)) << c.what;
  }
  // An installation whose configuration file could not be written.
  PressHardDiskInstall();
  {
    // The limit ends with this block, before RecordInstallation is called. The missing record is
    // therefore due to ErrorFlag and not to a disk that is still full.
    DiskFullAfter full(0);
    ASSERT_TRUE(RunInstaller()) << Dump();
  }
  ASSERT_TRUE(Installer.ErrorFlag);
  EXPECT_EQ(RecordInstallation(path), "");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
