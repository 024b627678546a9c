/*
 * Prepares the program disk for the setup tests, schedules their keys and reads back what the
 * installer left. The constructor fills drive A:; Type, ChooseLayout and PressHardDiskInstall all
 * queue through Press, and the keys must be queued before RunInstaller starts. Afterwards ConfigIn
 * decodes a saved record and FinalMessage reads the screen.
 */
#include "setup_rig.h"

#include <vector>

#include "platform/dos.h"
#include "recipes/records.h"

namespace {
constexpr int GapMs = 5000;
}

SetupRig::SetupRig() {
  dos::Dos.current = 'A';
  program = PatternBytes(25001);  // three copy blocks
  disk.Write("CALVORNA.EXE", program);
  disk.Write("CVNLOG.ASC", "LOGO\r\n  LINE 2\r\n");
  disk.Write("RECIPE.INX", PatternBytes(RecipeIndexRecordSize));
  // Numbers 0 to 12 without 10 make twelve help files.
  for (int n = 0; n <= 12; ++n)
    if (n != 10) disk.Write("KEYBRD" + std::to_string(n) + ".HLP", "HELP PAGE " + std::to_string(n) + "\r\n");
  disk.Write("GLOSSARY.DAT", PatternBytes(GlossaryRecordSize));
  for (int n = 1; n <= 3; ++n) disk.Write("RECIPE" + std::to_string(n) + ".DAT", PatternBytes(RecipeRecordSize * n));
  disk.Write("CVNSETUP.EXE", "installer");
}

void SetupRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void SetupRig::Type(const std::string& text) {
  for (char c : text) Press({PlainKey(static_cast<uint8_t>(c))});
}

bool SetupRig::RunInstaller() {
  return Run([] { RunSetup(); });
}

ConfigRecord SetupRig::ConfigIn(const TempDir& dir, const std::string& relative) const {
  const std::string bytes = dir.Read(relative);
  EXPECT_EQ(bytes.size(), static_cast<size_t>(ConfigRecordSize)) << relative;
  std::vector<uint8_t> buffer(ConfigRecordSize, 0);
  // A wrong size fails the check above but does not stop the test. Copying the smaller length
  // keeps a short file within bounds, and the remaining bytes stay zero.
  std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
  return DecodeConfigRecord(buffer.data());
}

void SetupRig::WriteConfig(const ConfigRecord& record) {
  std::string bytes(ConfigRecordSize, '\0');
  EncodeConfigRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
  disk.Write("CALVORNA.CFG", bytes);
}

void SetupRig::ChooseLayout(int layout) {
  Press({Enter});  // SELECT DRIVE
  // The first layout is already selected: layout 1 needs no Down, layout 4 needs three.
  for (int i = 1; i < layout; ++i) Press({Down});
  Press({Enter});
}

void SetupRig::PressHardDiskInstall(char letter) {
  Press({Enter, Enter, PlainKey(static_cast<uint8_t>(letter)), Enter, Down, Down, Enter});
}

std::string SetupRig::FinalMessage() const {
  const std::string row = RowText(12);
  const size_t first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}
