// Two temporary drives, C: and D:, and a program state as the main menu leaves
// it before it opens Disk options. Keys are typed well apart so that the
// flushes before and after every dialog never swallow them.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/keys.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class DiskRig : public HeadlessTest {
 protected:
  DiskRig();

  void Press(std::initializer_list<KeyCode> keys);
  void Type(const std::string& text);
  // Colour as the logo screen decides it, with the roles to match.
  void UseColor(bool on);
  // `count` files NAME0001.TXT ... of `bytes` bytes each under c/dir.
  void MakeFiles(const std::string& dir, int count, int bytes = 1);
  bool RunMenu();

  // The highlighted item of the option bar, 0 when none.
  int BarItem() const;
  // Text on a row from a column, with trailing blanks removed.
  std::string Trimmed(int col, int row, int length) const;

  TempDir c, d;
  MountedDrives drives{{'C', &c}, {'D', &d}};
};
