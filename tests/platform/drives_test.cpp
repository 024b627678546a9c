// Drives and directories on real temporary host directories.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"

namespace fs = std::filesystem;

namespace {

// Maps two temporary directories as C: and D:, so the calls work on real host entries. Members are
// built in the order they are declared: c and d must stand before mounted, which takes their
// addresses, and mounted is destroyed first while both still exist.
class DosDrives : public ::testing::Test {
 protected:
  DosDrives() {
    fs::create_directories(c.path() / "calvorna" / "recipes");
    fs::create_directories(d.path() / "Data" / "sub");
    c.Write("file.txt", "x");
  }
  TempDir c, d;
  MountedDrives mounted{{'C', &c}, {'D', &d}};
};

TEST_F(DosDrives, EachDriveKeepsItsOwnCurrentDirectory) {
  // A path with a letter changes that drive's directory and also makes the drive current. After
  // the second call D: is current, while C: still remembers its own directory.
  ASSERT_EQ(dos::ChangeDir("C:\\CALVORNA"), 0);
  ASSERT_EQ(dos::ChangeDir("d:\\data\\SUB"), 0);
  EXPECT_EQ(dos::CurrentDrive(), 'D');
  EXPECT_EQ(dos::CurrentDir(), "D:\\DATA\\SUB");
  EXPECT_EQ(dos::CurrentDir('C'), "C:\\CALVORNA");

  ASSERT_EQ(dos::ChangeDir("C:"), 0);  // only the drive
  EXPECT_EQ(dos::CurrentDrive(), 'C');
  EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA");

  ASSERT_EQ(dos::ChangeDir("recipes"), 0);  // relative to C:\CALVORNA
  EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA\\RECIPES");
  // From C:\CALVORNA\RECIPES two steps reach the root; the other two change nothing and are no
  // error.
  ASSERT_EQ(dos::ChangeDir("..\\..\\..\\.."), 0);  // ".." stops at the root
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
  EXPECT_EQ(dos::CurrentDir('D'), "D:\\DATA\\SUB");
}

TEST_F(DosDrives, AFailedChangeLeavesDriveAndDirectoryAlone) {
  ASSERT_EQ(dos::ChangeDir("C:\\CALVORNA"), 0);
  // E is a letter with no drive behind it and 1 is no letter at all, hence two different codes.
  // D:\DATA\NOPE names a mounted drive, but the failure must not make D: current.
  const std::pair<const char*, int> cases[] = {
      {"", doserr::PathNotFound},
      {"C:\\NOPE", doserr::PathNotFound},
      {"D:\\DATA\\NOPE", doserr::PathNotFound},
      {"C:\\FILE.TXT", doserr::PathNotFound},  // a file, not a directory
      {"bad dir", doserr::PathNotFound},
      {"E:\\", doserr::DriveNotReady},
      {"E:", doserr::DriveNotReady},
      {"1:\\", doserr::InvalidDrive},
  };
  for (const auto& [path, rc] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(dos::ChangeDir(path), rc);
    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA");
  }
}

TEST_F(DosDrives, MakeAndRemoveDirectories) {
  EXPECT_EQ(dos::MakeDir("C:\\calvorna\\new"), 0);
  EXPECT_TRUE(fs::is_directory(c.path() / "calvorna" / "NEW"));  // created with the DOS name

  // The plus sign is not allowed in a DOS name, which counts as a path that cannot be found, not
  // as a refusal. The root already exists, so making it is refused like any other existing name.
  const std::pair<const char*, int> makeCases[] = {
      {"C:\\CALVORNA\\NEW", doserr::AccessDenied},  // exists
      {"C:\\FILE.TXT", doserr::AccessDenied},       // a file has the name
      {"C:\\NOPE\\X", doserr::PathNotFound},
      {"C:\\", doserr::AccessDenied},
      {"C:\\A+B", doserr::PathNotFound},
      {"E:\\X", doserr::DriveNotReady},
  };
  for (const auto& [path, rc] : makeCases) {
    SCOPED_TRACE(std::string("MakeDir ") + path);
    EXPECT_EQ(dos::MakeDir(path), rc);
  }

  // Standing in RECIPES guards both that directory and its parent, since removing either would
  // take the current directory away.
  ASSERT_EQ(dos::ChangeDir("C:\\CALVORNA\\RECIPES"), 0);
  const std::pair<const char*, int> removeCases[] = {
      {"C:\\CALVORNA\\RECIPES", doserr::RemoveCurrentDir},
      {"C:\\CALVORNA", doserr::RemoveCurrentDir},  // holds the current one
      {"C:\\NOPE", doserr::PathNotFound},
      {"C:\\FILE.TXT", doserr::PathNotFound},
      {"D:\\DATA", doserr::AccessDenied},  // not empty
      {"E:\\X", doserr::DriveNotReady},
  };
  for (const auto& [path, rc] : removeCases) {
    SCOPED_TRACE(std::string("RemoveDir ") + path);
    EXPECT_EQ(dos::RemoveDir(path), rc);
  }
  EXPECT_EQ(dos::RemoveDir("C:\\CALVORNA\\NEW"), 0);
  EXPECT_FALSE(fs::exists(c.path() / "calvorna" / "NEW"));
  EXPECT_TRUE(fs::is_directory(d.path() / "Data" / "sub"));
}

TEST_F(DosDrives, FreeAndTotalBytesAreCappedAndMinusOneWhenNotReady) {
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(c.path().c_str(), &vfs), 0);
  // f_bavail counts blocks of f_frsize bytes that ordinary users may still fill. The product is
  // made in 64 bits, before the cap.
  int64_t hostFree = dos::CapBytes(static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize);
  int64_t free = dos::DiskFree('C');
  // At the cap both readings must be equal. Below it other programs may write to the disk between
  // the two readings, so they may differ by up to 64 MiB.
  if (hostFree == 2147483647) {
    EXPECT_EQ(free, hostFree);
  } else {
    EXPECT_NEAR(static_cast<double>(free), static_cast<double>(hostFree), 64.0 * 1024 * 1024);
  }
  EXPECT_GT(free, 0);
  EXPECT_GE(dos::DiskSize('C'), free);
  EXPECT_LE(dos::DiskSize('C'), 2147483647);
  EXPECT_EQ(dos::DiskFree(0), free);  // the current drive

  EXPECT_EQ(dos::DiskFree('E'), -1);
  EXPECT_EQ(dos::DiskSize('E'), -1);
  EXPECT_FALSE(dos::DriveReady('E'));

  TempDir gone;
  MountTempDrive('F', gone);
  // The letter stays mapped, so readiness has to come from looking at the directory at the time of
  // the call, not from the map alone.
  fs::remove_all(gone.path());  // a drive whose directory vanished
  EXPECT_FALSE(dos::DriveReady('F'));
  EXPECT_EQ(dos::DiskFree('F'), -1);
}

// The figures MeasuredDrive hands out; the test sets them before it checks each row.
dos::DriveSpace Measured;
// Ignores the path and always succeeds, so the sizes do not depend on the host's disk.
bool MeasuredDrive(const std::string&, dos::DriveSpace& out) {
  out = Measured;
  return true;
}

TEST_F(DosDrives, UsedBytesComeFromTheRealFiguresBeforeTheCap) {
  constexpr uint64_t cap = 2147483647;
  // Used is total minus free, capped only after the subtraction. In the third row 270000000000 -
  // 268000000000 gives 2000000000, where the two capped figures would give 0. Free above total, as
  // in 10 and 20, gives 0 and not -10.
  struct Case {
    dos::DriveSpace space;
    int64_t size, free, used;
  } cases[] = {
      {{1000, 400}, 1000, 400, 600},
      {{cap + 1, 1}, 2147483647, 1, 2147483647},
      {{270000000000ull, 268000000000ull}, 2147483647, 2147483647, 2000000000},
      {{1ull << 62, 0}, 2147483647, 0, 2147483647},
      {{10, 20}, 10, 20, 0},
  };
  dos::Dos.MeasureDrive = MeasuredDrive;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.space.total);
    Measured = k.space;
    EXPECT_EQ(dos::DiskSize('C'), k.size);
    EXPECT_EQ(dos::DiskFree('C'), k.free);
    EXPECT_EQ(dos::DiskUsed('C'), k.used);
  }
  // MeasuredDrive would succeed here too, so the -1 comes from the missing mapping.
  EXPECT_EQ(dos::DiskUsed('E'), -1) << "a drive that is not mapped";
}

TEST_F(DosDrives, ExpandPathGivesTheFullUpperCaseName) {
  // Leaves C: in \CALVORNA, D: in \DATA and C: current. A name without a backslash after its
  // letter, such as d:menu.dat, is then completed from that drive's own directory. None of the
  // names has to exist.
  ASSERT_EQ(dos::ChangeDir("C:\\CALVORNA"), 0);
  ASSERT_EQ(dos::ChangeDir("D:\\DATA"), 0);
  ASSERT_EQ(dos::ChangeDir("C:"), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"notes.txt", "C:\\CALVORNA\\NOTES.TXT"},
      {"*.txt", "C:\\CALVORNA\\*.TXT"},
      {"d:menu.dat", "D:\\DATA\\MENU.DAT"},
      {"..\\menu.dat", "C:\\MENU.DAT"},
      {"c:/a/b", "C:\\A\\B"},
      {"a+b.txt", "A+B.TXT"},  // not a DOS name: only upper case
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(dos::ExpandPath(in), out);
  }
}

// Prepares the host directories but mounts nothing, since the tests differ in which letters they
// map and in what order.
class DosStartDirectory : public ::testing::Test {
 protected:
  DosStartDirectory() {
    fs::create_directories(c.path() / "calvorna" / "recipes");
    fs::create_directories(c.path() / "Long Name" / "sub");
    fs::create_directories(other.path() / "elsewhere");
  }
  TempDir c, d, other;
};

TEST_F(DosStartDirectory, InsideAMappedDriveBecomesThatDirectory) {
  MountedDrives mounted{{'D', &d}, {'C', &c}};
  // The trailing slash must not matter, and the drive is found by its path although D: is listed
  // first.
  dos::SetStartDirectory((c.path() / "calvorna" / "recipes").string() + "/");
  EXPECT_EQ(dos::CurrentDrive(), 'C');
  EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA\\RECIPES");

  dos::SetStartDirectory(c.path().string());
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
}

TEST_F(DosStartDirectory, TheLongestMatchingRootWins) {
  MountedDrives mounted{{'C', &c}};
  // E: lies inside C:, so the start path is below both roots; the deeper root gives the shorter
  // DOS path.
  dos::MountDrive('E', (c.path() / "calvorna").string());
  dos::SetStartDirectory((c.path() / "calvorna" / "recipes").string());
  EXPECT_EQ(dos::CurrentDrive(), 'E');
  EXPECT_EQ(dos::CurrentDir(), "E:\\RECIPES");
}

TEST_F(DosStartDirectory, ANameDosCannotSeeEndsTheWalkAtItsParent) {
  MountedDrives mounted{{'C', &c}};
  // "Long Name" holds a space and is no DOS name. The walk stops there, although sub by itself
  // would be a valid name.
  dos::SetStartDirectory((c.path() / "Long Name" / "sub").string());
  EXPECT_EQ(dos::CurrentDrive(), 'C');
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
  // "CALVORNA" would name the other directory, so DOS cannot name this one.
  fs::create_directories(c.path() / "CALVORNA");
  dos::SetStartDirectory((c.path() / "calvorna" / "recipes").string());
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
}

TEST_F(DosStartDirectory, OutsideEveryDriveIsTheRootOfC) {
  MountedDrives mounted{{'D', &d}, {'C', &c}};
  // Moves C: away from its root first, so that the root seen below must come from
  // SetStartDirectory.
  ASSERT_EQ(dos::ChangeDir("C:\\CALVORNA"), 0);
  dos::SetStartDirectory((other.path() / "elsewhere").string());
  EXPECT_EQ(dos::CurrentDrive(), 'C');
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
}

TEST_F(DosStartDirectory, OutsideWithoutCIsTheRootOfTheFirstMappedDrive) {
  // F: is mounted first and is also made current, yet D: is chosen: first means the lowest letter,
  // not the mount order.
  MountedDrives mounted{{'F', &c}, {'D', &d}};
  ASSERT_EQ(dos::ChangeDir("D:\\"), 0);
  ASSERT_EQ(dos::ChangeDir("F:\\"), 0);
  dos::SetStartDirectory(other.path().string());
  EXPECT_EQ(dos::CurrentDrive(), 'D');
  EXPECT_EQ(dos::CurrentDir(), "D:\\");
}

TEST_F(DosStartDirectory, ALinkIsJudgedByWhereItLeads) {
  MountedDrives mounted{{'C', &c}};
  fs::create_symlink(other.path() / "elsewhere", c.path() / "out");  // inside C:, leads outside
  fs::create_directory_symlink(c.path() / "calvorna", other.path() / "in");  // outside, leads into C:
  // The link is followed before the path is compared with the roots. The first path looks as if it
  // were in C: but ends outside, which gives the root; the second looks outside but ends in
  // \CALVORNA.
  dos::SetStartDirectory((c.path() / "out").string());
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
  dos::SetStartDirectory((other.path() / "in" / "recipes").string());
  EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA\\RECIPES");
}

}  // namespace
