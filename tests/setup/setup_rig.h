// The installer on a headless machine: a program disk in drive A: with every
// file the installer copies, hard disks C: and D:, and keys typed one by one
// well after each other so that no flush or pause swallows them.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/keys.h"
#include "setup/setup.h"
#include "setup/setup_install.h"
#include "setup/setup_state.h"
#include "common/config_record.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class SetupRig : public HeadlessTest {
 public:
  using HeadlessTest::host;
  using HeadlessTest::RowText;

  SetupRig();

  void Press(std::initializer_list<KeyCode> keys);
  void Type(const std::string& text);
  bool RunInstaller();  // true when the installer ran to its end

  ConfigRecord ConfigIn(const TempDir& dir, const std::string& relative = "CALVORNA.CFG") const;
  void WriteConfig(const ConfigRecord& record);
  // The menu keys that pick a drive layout (1 HARD DISK .. 4 SINGLE FLOPPY B:).
  void ChooseLayout(int layout);
  // HARD DISK on the drive of `letter`, the proposed directory, then SAVE SETUP/INSTALL.
  void PressHardDiskInstall(char letter = 'd');
  // The final screen's row 12 without its blanks.
  std::string FinalMessage() const;

  TempDir disk, hardC, hardD;
  MountedDrives drives{{'A', &disk}, {'C', &hardC}, {'D', &hardD}};
  std::string program;  // the bytes of CALVORNA.EXE on the program disk
};

