/*
 * Checks how start options become mapped drives: finding the command word, telling directories
 * from other paths, mounting drives and parsing one drive value. The drive map is shared state
 * behind the dos functions, so the result of MountDrives is read back through them.
 */
#include "platform/drive_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/rig.h"

namespace {

// Only the book's options may stand before a command's name; anything else
// makes the line the full-screen program's own.
TEST(DriveOptions, TheCommandWordAfterTheBooksOptions) {
  // at is the index of the command word, or -1 when there is none. A separate option word uses up
  // the next argument as its value, so --drive C=/tmp list gives 2; the form with "=" uses up one
  // argument only.
  const struct {
    std::vector<std::string> args;
    int at;
  } cases[] = {
      {{}, -1},
      {{"list"}, 0},
      {{"list", "--tsv"}, 0},
      {{"--drive", "C=/tmp", "list"}, 2},
      {{"--drive=C=/tmp", "--dir=/tmp", "export"}, 2},
      {{"--dir", "/tmp", "--drive", "D=/var", "grocery", "--from", "1"}, 4},
      {{"--dir", "list"}, -1},  // list is the directory
      {{"--drive"}, -1},
      {{"--mono", "list"}, -1},
      {{"--printer", "out.txt", "list"}, -1},
      {{"--help"}, -1},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(CommandWordAt(c.args), c.at) << line;
  }
}

// What a drive or an installation may stand in: a directory, through a link too.
TEST(DriveOptions, WhatIsADirectory) {
  TempDir t;
  const std::filesystem::path dir = t.path() / "dir", file = t.Write("file", "x");
  std::filesystem::create_directory(dir);
  std::filesystem::create_directory_symlink(dir, t.path() / "to-dir");
  std::filesystem::create_symlink(file, t.path() / "to-file");
  std::filesystem::create_directory_symlink(t.path() / "gone", t.path() / "dangling");
  // Links count by their target. A path below a regular file fails on the host in another way than
  // a missing name does, yet the answer must be a plain false.
  const struct {
    std::string path;
    bool directory;
  } rows[] = {
      {dir.string(), true},
      {(t.path() / "to-dir").string(), true},
      {file.string(), false},
      {(t.path() / "to-file").string(), false},
      {(t.path() / "dangling").string(), false},
      {(t.path() / "missing").string(), false},
      {(file / "below").string(), false},
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsDirectory(row.path), row.directory) << row.path;
}

TEST(DriveOptions, DrivesHomeAndStartDirectory) {
  TempDir home, data;
  std::filesystem::create_directories(home.path() / "cooking" / "soups");
  // With no drive given, home becomes C:, and the start directory inside it becomes the current
  // one. An empty string means success.
  EXPECT_EQ(MountDrives({}, home.path().string(), (home.path() / "cooking" / "soups").string()), "");
  EXPECT_EQ(dos::CurrentDir(), "C:\\COOKING\\SOUPS");

  EXPECT_EQ(MountDrives({{'D', data.path().string()}}, home.path().string(), data.path().string()), "");
  EXPECT_EQ(dos::CurrentDir(), "D:\\");
  EXPECT_TRUE(dos::DriveReady('C'));  // home still is C:

  // An explicit C: takes the place of home.
  EXPECT_EQ(MountDrives({{'C', data.path().string()}}, home.path().string(), home.path().string()), "");
  EXPECT_EQ(dos::HostRoot('C'), data.path().string());

  const std::string gone = (home.path() / "nothing").string();
  EXPECT_EQ(MountDrives({{'E', gone}}, home.path().string(), home.path().string()), "--drive E: no directory " + gone);
  EXPECT_EQ(MountDrives({}, gone, home.path().string()), "home directory " + gone + " not found; give --drive C=DIR");
  // The map outlives this test, so it is cleared before it can point at temporary directories that
  // are gone.
  dos::ResetDrives();
}

TEST(DriveOptions, ADriveValueIsALetterAndADirectory) {
  const struct {
    const char* value;
    const char* error;
    char letter;
    const char* dir;
  } cases[] = {
      {"c=/srv/recipes", "", 'C', "/srv/recipes"},
      {"D=/a=b", "", 'D', "/a=b"},  // only the first "=" separates
      {"C", "--drive wants a letter and a directory, as in C=/home/cook", 0, ""},
      {"C=", "--drive wants a letter and a directory, as in C=/home/cook", 0, ""},
      {"1=/tmp", "--drive: '1' is not a drive letter", 0, ""},
  };
  for (const auto& c : cases) {
    // Both fields start with values no row expects, so an accepted option has to set them both.
    DriveMapping drive{'Z', "untouched"};
    EXPECT_EQ(ParseDriveOption(c.value, drive), c.error) << c.value;
    if (*c.error) continue;
    EXPECT_EQ(drive.letter, c.letter) << c.value;
    EXPECT_EQ(drive.hostDir, c.dir) << c.value;
  }
}

}  // namespace
