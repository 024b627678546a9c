// Builds a program disk with the real generator into a temp drive C, at
// C:\CALVORNA as a hard-disk installation has it, for the program's own
// loaders to read.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/rig.h"

// Runs mkdisk with the arguments; its standard error lands in `errors`.
int RunMkdisk(const std::vector<std::string>& args, std::string& errors);

// The shipped sources.
std::filesystem::path DataDir();

class DiskTest : public HeadlessTest {
 protected:
  DiskTest();
  ~DiskTest() override;

  // Builds from `data` (the shipped sources unless given) into C:\CALVORNA.
  int Build(const std::filesystem::path& data, std::string& errors);
  // The shipped disk; fails the test when it cannot be built.
  void BuildShipped();
  // Makes the temp drive the program's: paths C:\CALVORNA\, colour scheme set.
  void UseAsProgramDrive();

  std::filesystem::path DiskDir() const { return drive.path() / "CALVORNA"; }
  std::string DiskFile(const std::string& name) const { return ReadFile(DiskDir() / name); }

  TempDir drive;
  TempDir work;                      // stand-in program, scratch sources
  std::filesystem::path programExe;  // its bytes must reappear as CALVORNA.EXE
};
