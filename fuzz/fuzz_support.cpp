/*
 * Gives the fuzz targets a check that aborts, input copies sized to fit, a reader that cuts values
 * out of raw bytes, a scratch folder on disk and a session that runs program code from a fresh
 * state. A target that needs files clears the folder and writes them, then builds a FuzzSession,
 * which mounts the folder as drive C, and hands the code to Run. The program's state is global, so
 * sessions must follow one another and never overlap.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "book/book_lock.h"
#include "common/program_state.h"
#include "disk/disk_options.h"
#include "disk/file_list.h"
#include "grocery/grocery_list.h"
#include "grocery/grocery_module.h"
#include "notepad/notepad_state.h"
#include "planner/meal_plan.h"
#include "planner/planner_screen.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "recipes/glossary_file.h"
#include "recipes/ingredients_editor.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/module_repaint.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"

namespace fs = std::filesystem;

void FuzzFail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::fflush(stderr);
  std::abort();
}

// The allocation ends where the input ends, so a memory checker such as AddressSanitizer can catch
// a read even one byte too far.
std::unique_ptr<uint8_t[]> ExactCopy(const uint8_t* data, size_t size) {
  auto copy = std::make_unique<uint8_t[]>(size);
  if (size) std::memcpy(copy.get(), data, size);
  return copy;
}

// Always yields recordSize bytes: longer input is cut, and shorter input is followed by zeros.
std::unique_ptr<uint8_t[]> RecordCopy(const uint8_t* data, size_t size, size_t recordSize) {
  auto copy = std::make_unique<uint8_t[]>(recordSize);  // zero-filled
  std::memcpy(copy.get(), data, std::min(size, recordSize));
  return copy;
}

// Both sides start with a count byte. With cap 22, a count of 200 must come back as 22, while a
// count of 3 needs bytes 4 to 22 of the output to be zero.
bool LenStringKept(const uint8_t* in, const uint8_t* out, int cap) {
  const int length = std::min<int>(in[0], cap);
  if (out[0] != length) return false;
  if (std::memcmp(in + 1, out + 1, static_cast<size_t>(length)) != 0) return false;
  for (int k = length + 1; k <= cap; ++k)
    if (out[k] != 0) return false;
  return true;
}

int16_t Int16At(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

int32_t Int32At(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                              (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24));
}

// Past the end this gives 0 and stays put, so short inputs still fill every field.
uint8_t FuzzBytes::Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

uint16_t FuzzBytes::Word() {
  // Reading the low byte in its own statement fixes the order; inside one expression the two calls
  // could run either way round.
  const uint16_t low = Byte();
  return static_cast<uint16_t>(low | (Byte() << 8));
}

std::string FuzzBytes::Take(size_t count) {
  // Cuts the request to what is left: with 10 bytes and pos_ at 8, Take(5) returns 2.
  const size_t n = std::min(count, size_ - std::min(pos_, size_));
  std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return out;
}

std::string FuzzBytes::Rest() { return Take(size_); }

namespace scratch {

std::string Root() {
  static const std::string root = [] {
    std::string templ = (fs::temp_directory_path() / "cvn-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) FuzzFail("mkdtemp", __FILE__, __LINE__);
    // Removed at exit; a killed run leaves only a small folder in the temp dir.
    static const std::string made = templ;
    // The handler captures nothing, so it needs the static copy of the path. Registering it after
    // that copy is built makes it run before the string is destroyed.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return templ;
  }();
  return root;
}

void Clear() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Root(), ec)) fs::remove_all(entry.path(), ec);
}

void Write(const std::string& name, const std::string& bytes) {
  std::ofstream out(Root() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, so use Exists to tell the two apart.
std::string Read(const std::string& name) {
  std::ifstream in(Root() + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& name) { return fs::exists(Root() + "/" + name); }

void CopyFrom(const std::string& hostDir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(hostDir, ec))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), fs::path(Root()) / entry.path().filename(), fs::copy_options::overwrite_existing,
                    ec);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Root(), ec)) names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps runs repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace scratch

FuzzSession::FuzzSession() {
  con::Reset();
  kbd::Reset();
  dos::ResetDrives();
  Program = ProgramState{};
  Colors = ColorScheme{};
  ModuleRepaints = ModuleRepaintState{};
  MainMenu = MainMenuState{};
  Modules = ModuleEntries{};
  IngredientsCursor = IngredientsCursorState{};
  RecipeStore = RecipeStoreState{};
  RecipeColors = RecipeColorRoles{};
  RecipeScreen = RecipeScreenState{};
  SearchReads = SearchReadStats{};
  Glossary = GlossaryState{};
  NotepadColors = NotepadColorSet{};
  Notepad = NotepadState{};
  NotepadDisk = NotepadDiskState{};
  Planner = PlannerState{};
  PlannerScreen = PlannerScreenState{};
  Grocery = GroceryList{};
  GroceryModule = GroceryModuleState{};
  FileListHook = FileListHooks{};
  DiskOptions = DiskOptionsState{};
  // Mounting must follow ResetDrives above, which would otherwise undo it.
  dos::MountDrive('C', scratch::Root());
  dos::Dos.current = 'C';
  InstallHost(&host);
}

FuzzSession::~FuzzSession() {
  // The installed pointer refers to a member of this session, so it must be withdrawn before the
  // member dies.
  InstallHost(nullptr);
  booklock::Release();
  dos::ResetDrives();
}

// False means the script ran out of keys or the program stopped with a run-time error; other
// exceptions pass through.
bool FuzzSession::Run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const KeysExhausted&) {
    return false;
  } catch (const RunTimeStop&) {
    return false;
  }
}

std::string ProgramDiskDir() {
  if (const char* dir = std::getenv("CVN_FUZZ_DISK")) return dir;
  return CVN_PROGRAM_DISK;
}
