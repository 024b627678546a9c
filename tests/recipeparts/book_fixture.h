// A recipe book on a temporary drive C: built byte for byte with the record
// codecs: RECIPE.INX and RECIPE1.DAT, slot n at record n.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "recipes/records.h"
#include "support/drives.h"
#include "support/rig.h"

class RecipeBookTest : public HeadlessTest {
 protected:
  RecipeBookTest();

  // Fills slot n with a title, a category, a serving size and ingredient names
  // (lines 1 onwards, each with quantity 1 and no unit).
  RecipeRecord& AddRecipe(int slot, const std::string& title, const std::string& category,
                          std::initializer_list<std::string> names = {}, const std::string& serves = "4");
  // Writes both files and loads the index as the recipe book does.
  void WriteBook();

  // Keys the cook types once the program waits: each a second after the one
  // before, so the flushes of dialogs and lists do not swallow them.
  void Type(std::initializer_list<KeyCode> keys);
  void TypeText(const std::string& text);

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records;
};

inline KeyCode Plain(uint8_t ch) { return PlainKey(ch); }
inline KeyCode Extended(uint8_t scan) { return ExtKey(scan); }
