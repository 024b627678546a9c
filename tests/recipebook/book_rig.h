// A recipe book on a temporary drive C: (RECIPE.INX, RECIPE1.DAT and
// GLOSSARY.DAT built with the record codecs) and the keys a cook types into
// the recipe manager, each well after the one before so that the flushes of
// dialogs and the pauses of messages never swallow them.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/keys.h"
#include "recipes/records.h"
#include "support/drives.h"
#include "support/rig.h"

inline const KeyCode Up = ExtKey(key::Up), Down = ExtKey(key::Down), Left = ExtKey(key::Left),
                     Right = ExtKey(key::Right), PgUp = ExtKey(key::PgUp), PgDn = ExtKey(key::PgDn),
                     F1 = ExtKey(key::F1), F2 = ExtKey(key::F2), F3 = ExtKey(key::F3), F10 = ExtKey(key::F10),
                     Enter = PlainKey(key::Enter), Esc = PlainKey(key::Esc), Backspace = PlainKey(key::Backspace);

class RecipeBookRig : public HeadlessTest {
 protected:
  RecipeBookRig();

  // Slot n with a title, category and serving size, and one ingredient line
  // "2 1/2 CUP FLOUR n" in its record.
  RecipeRecord& AddRecipe(int slot, const std::string& title, const std::string& category = "MAIN",
                          const std::string& serves = "4");
  void FillBook();  // every slot used: "RECIPE n"
  void WriteFiles();

  // Keys, each some seconds after the one before.
  void Press(std::initializer_list<KeyCode> keys);
  void Press(KeyCode k) { Press({k}); }
  void Type(const std::string& text);
  // Opens the recipe manager and presses `keys`; true when it returned.
  bool RunBook();

  // What reached the disk.
  RecipeIndexRecord IndexOnDisk() const;
  RecipeRecord RecordOnDisk(int recordNumber) const;
  // A fresh start for the next case of a table: keys, screen, the host's
  // hooks, the recipe book's state and the book written as it stands.
  void Restart();

  // The highlighted item of the options panel, 0 when none.
  int BarItem() const;

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  RecipeRecord records[RecipeSlots];
  GlossaryRecord glossary;
};
