/*
 * Brings the program state, colours and keyboard queue to the point where the disk tests start,
 * and reads results back off the text screen. The constructor runs before each test body, so a
 * test sets only what differs. Keys are queued on the host first and consumed once Run starts the
 * code under test.
 */
#include "disk_rig.h"

#include <cstdio>

#include "disk/disk_options.h"
#include "disk/file_list.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {
constexpr int GapMs = 1000;
}

DiskRig::DiskRig() {
  FileListHook.DrawDiskOptionsScreen = DiskOptionsScreen;  // as while Disk options runs
  Program.ProgramPath = "C:\\";
  Program.DataPath = "C:\\";
  Program.CurrentDirectory = "C:\\";
  Program.ActiveDrive = 'C';
  Program.ActiveModule = module::Disk;
  UseColor(true);
}

void DiskRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void DiskRig::Type(const std::string& text) {
  for (char ch : text) host.PressAfter(GapMs, PlainKey(static_cast<uint8_t>(ch)));
}

void DiskRig::UseColor(bool on) {
  Program.ColorOn = on;
  // Has to follow the flag, so that the colour roles match it.
  SetColorScheme();
}

void DiskRig::MakeFiles(const std::string& dir, int count, int bytes) {
  const std::string prefix = dir.empty() ? "" : dir + "/";
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "NAME%04d.TXT", i);
    c.Write(prefix + name, std::string(static_cast<size_t>(bytes), 'x'));
  }
}

bool DiskRig::RunMenu() {
  return Run([] { DiskOptionsMenu(); });
}

int DiskRig::BarItem() const {
  // Colour and text must both match; item 1 is looked for on row 6.
  for (int i = 1; i <= DiskOptionCount; ++i)
    if (Bg(55, 5 + i) == (Colors.SelectBg & 7) && Text(55, 5 + i, 16) == DiskOptionTable[i - 1]) return i;
  return 0;
}

std::string DiskRig::Trimmed(int col, int row, int length) const {
  std::string s = Text(col, row, length);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
