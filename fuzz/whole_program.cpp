// The whole program on a damaged book: the program disk's files with some of
// them cut, replaced or deleted, and a key script whose keys come spaced out
// on the virtual clock, so they reach the modules instead of being flushed at
// the first question. The program must end cleanly (out of keys, or a
// run-time error report), never write a file it only reads (unless it was a
// text file the cook saved or renamed in the notepad), leave no temporary file
// behind, and write the files it saves whole.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "planner/meal_plan.h"
#include "recipes/records.h"
#include "common/config_record.h"
#include "common/program_state.h"
#include "notepad/notepad_text.h"
#include "platform/dos.h"
#include "shell/shell.h"

namespace {

const char* const BookFiles[] = {"CALVORNA.CFG", "RECIPE.INX",  "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT",
                                 "MENU.DAT",     "GLOSSARY.DAT", "CVNLOG.ASC", "KEYBRD0.HLP", "KEYBRD4.HLP",
                                 "KEYBRD7.HLP",  "KEYBRD11.HLP", "NONAME.TXT"};
// Files the program reads and never writes.
const char* const ReadOnlyFiles[] = {"CALVORNA.CFG", "GLOSSARY.DAT", "CVNLOG.ASC", "KEYBRD0.HLP",
                                     "KEYBRD4.HLP",  "KEYBRD7.HLP",  "KEYBRD11.HLP"};

// The keys that move the program around; any other byte types a character.
const KeyCode Moves[] = {PlainKey(key::Enter), PlainKey(key::Esc),  ExtKey(key::F1),   ExtKey(key::F2),
                         ExtKey(key::F3),      ExtKey(key::F10),    ExtKey(key::Up),   ExtKey(key::Down),
                         ExtKey(key::Left),    ExtKey(key::Right),  ExtKey(key::PgUp), ExtKey(key::PgDn),
                         ExtKey(key::Home),    ExtKey(key::End),    ExtKey(key::Del),  ExtKey(key::Ins),
                         PlainKey(key::Backspace), PlainKey(key::Tab), PlainKey('+'),  PlainKey('-'),
                         PlainKey('Y'),        PlainKey('N'),       PlainKey(key::Enter), PlainKey(key::Enter)};
constexpr size_t MoveCount = sizeof Moves / sizeof Moves[0];

const std::map<std::string, std::string>& DiskFiles() {
  static const std::map<std::string, std::string> files = [] {
    scratch::Clear();
    scratch::CopyFrom(ProgramDiskDir());
    std::map<std::string, std::string> read;
    for (const std::string& name : scratch::Names())
      if (name.find(".EXE") == std::string::npos) read[name] = scratch::Read(name);
    // The book reaches no record beyond the 99th; the rest of a data file
    // only slows every run down.
    for (const char* data : {"RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT"})
      if (read.count(data)) read[data].resize(std::min(read[data].size(), size_t(RecipeSlots) * RecipeRecordSize));
    std::string config(ConfigRecordSize, '\0');
    ConfigRecord record;  // hard disk C:, no install directory: the book is the drive's root
    EncodeConfigRecord(record, reinterpret_cast<uint8_t*>(config.data()));
    read["CALVORNA.CFG"] = config;
    if (!read.count("RECIPE.INX")) FuzzFail("no program disk: set CVN_FUZZ_DISK", __FILE__, __LINE__);
    return read;
  }();
  return files;
}

void Damage(FuzzBytes& in, std::map<std::string, std::string>& files) {
  const int edits = in.Byte() % 5;
  for (int k = 0; k < edits; ++k) {
    const std::string name = BookFiles[in.Byte() % (sizeof BookFiles / sizeof BookFiles[0])];
    std::string& bytes = files[name];
    switch (in.Byte() % 4) {
      case 0: files.erase(name); break;
      case 1: bytes.resize(std::min<size_t>(bytes.size(), in.Word())); break;
      case 2: bytes = in.Take(in.Word() % 4096); break;
      default: {
        const size_t at = bytes.empty() ? 0 : in.Word() % bytes.size();
        const std::string patch = in.Take(in.Byte() % 16);
        if (bytes.size() < at + patch.size()) bytes.resize(at + patch.size());
        bytes.replace(at, patch.size(), patch);
      }
    }
  }
}

// Files the notepad saved over, renamed or deleted. It opens only text
// files, so it may change a file that was text (the cook's choice) or was not
// there; a file that was no text, a book file above all, it never touches.
std::vector<std::string> NotepadSaves;
void NoteReplacement(const char* step, const char* hostPath) {
  const std::string s = step;
  if ((s == "open" || s == "move" || s == "delete") && Program.ActiveModule == module::Notepad)
    NotepadSaves.push_back(hostPath);
}
bool SavedFromNotepad(const std::string& name) {
  const std::string path = scratch::Root() + "/" + name;
  return std::find(NotepadSaves.begin(), NotepadSaves.end(), path) != NotepadSaves.end();
}
bool NotepadMayChange(const std::string& name, const std::map<std::string, std::string>& before) {
  if (!SavedFromNotepad(name)) return false;
  const auto was = before.find(name);
  return was == before.end() || IsNotepadText(was->second);
}

KeyCode KeyFor(uint8_t b) {
  if (b < 0x40) return Moves[b % MoveCount];
  // Printable ASCII without the dot: a name typed for a notepad file then
  // never names one of the book's own files, which the cook may overwrite.
  const uint8_t c = static_cast<uint8_t>(0x20 + (b - 0x40) % 0x5F);
  return PlainKey(c == '.' ? ',' : c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  std::map<std::string, std::string> before = DiskFiles();
  Damage(in, before);
  scratch::Clear();
  for (const auto& [name, bytes] : before) scratch::Write(name, bytes);

  FuzzSession session;
  int keys = 0;
  while (!in.Empty() && keys < 400) {
    const int gap = 40 + 12 * in.Byte();  // up to three seconds between keys
    session.host.PressAfter(gap, KeyFor(in.Byte()));
    ++keys;
  }
  NotepadSaves.clear();
  dos::ReplaceSteps.beforeStep = NoteReplacement;
  session.Run([] { RunCalvorna(); });
  dos::ReplaceSteps = dos::ReplaceProbe{};

  for (const std::string& name : scratch::Names()) FUZZ_CHECK(name.rfind(".cvn-", 0) != 0);
  for (const char* name : ReadOnlyFiles) {
    if (NotepadMayChange(name, before)) continue;
    const auto was = before.find(name);
    FUZZ_CHECK(scratch::Exists(name) == (was != before.end()));
    if (was != before.end()) FUZZ_CHECK(scratch::Read(name) == was->second);
  }
  auto savedWhole = [&](const char* name, size_t least) {
    const auto was = before.find(name);
    if (!scratch::Exists(name) || (was != before.end() && scratch::Read(name) == was->second)) return;
    if (NotepadMayChange(name, before)) return;
    FUZZ_CHECK(scratch::Read(name).size() >= least);
  };
  savedWhole("RECIPE.INX", RecipeIndexRecordSize);
  savedWhole("MENU.DAT", MealPlanRecordSize);
  for (const char* name : {"RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT"}) savedWhole(name, RecipeRecordSize);
  return 0;
}
