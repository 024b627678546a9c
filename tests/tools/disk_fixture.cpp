/*
 * Runs the disk generator as a child process through the shell and hands its exit code and error
 * text to the tests. Build passes it a data directory, the program file written by the constructor
 * and the disk directory on the temp drive. Constructor and destructor both reset the DOS drives,
 * so a drive mounted by UseAsProgramDrive does not outlive its test.
 */
#include "disk_fixture.h"

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "platform/dos.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/outside_tools.h"

int RunMkdisk(const std::vector<std::string>& args, std::string& errors) {
  TempDir scratch;
  std::string command = ShellQuoted(CVN_MKDISK_EXE);
  for (const auto& arg : args) command += " " + ShellQuoted(arg);
  command += " 2>" + ShellQuoted((scratch.path() / "stderr").string());
  int status = std::system(command.c_str());
  errors = scratch.Read("stderr");
  // Exit codes run from 0 to 255, so -1 can only mean that the command did not end normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path DataDir() { return CVN_DATA_DIR; }

DiskTest::DiskTest() {
  // The explicit length of 20 keeps the zero byte and what follows it: 16 characters of text, then
  // 4 bytes of binary.
  programExe = work.Write("calvorna", std::string("stand-in program\0\x01\x02\xff", 20));
  dos::ResetDrives();
}

DiskTest::~DiskTest() { dos::ResetDrives(); }

int DiskTest::Build(const std::filesystem::path& data, std::string& errors) {
  return RunMkdisk({"--data", data.string(), "--exe", programExe.string(), "--out", DiskDir().string()}, errors);
}

void DiskTest::BuildShipped() {
  std::string errors;
  ASSERT_EQ(Build(DataDir(), errors), 0) << errors;
  ASSERT_EQ(errors, "");
}

void DiskTest::UseAsProgramDrive() {
  dos::MountDrive('C', drive.path().string());
  Program.ProgramPath = "C:\\CALVORNA\\";
  Program.DataPath = "C:\\CALVORNA\\";
  Program.ColorOn = true;
  SetColorScheme();
}
