/*
 * Gives tests a scratch directory, file helpers and a scripted machine whose screen can be read
 * back. A HeadlessTest resets the machine and modules before it installs its host; program code
 * then runs until it returns or the keys run out, and the screen is read from the console.
 */
#include "support/rig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/module_state.h"

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so it needs a writable string.
  std::string templ = (std::filesystem::temp_directory_path() / "cvn-test-XXXXXX").string();
  char* made = mkdtemp(templ.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
  auto p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  return p;
}

std::string TempDir::Read(const std::string& relative) const { return ReadFile(path_ / relative); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  // 7 is odd, so a block of 256 holds all byte values; i / 256 shifts the next block by one, so
  // byte 0 is 0 and byte 256 is 1.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // Moving on by one finds overlaps: "aa" stands twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path SourcePath(const std::string& relative) {
  const char* root = std::getenv("CVN_SOURCE_DIR");
  return std::filesystem::absolute(root ? root : ".") / relative;
}

HeadlessTest::HeadlessTest() {
  ResetMachineState();  // the rig sets up its own machine from a fresh one
  ResetEveryModule();  // no state or routine of an earlier test survives
  InstallHost(&host);
}

HeadlessTest::~HeadlessTest() {
  ResetEveryModule();  // nor does the next test see what this one left
  // The host is a member and dies after this body, so it is uninstalled first.
  InstallHost(nullptr);
}

bool HeadlessTest::Run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const KeysExhausted&) {
    // Other exceptions pass through and fail the test.
    return false;
  }
}

std::string HeadlessTest::Text(int col, int row, int length) const {
  std::string s;
  // Stops at the right edge, so the result can be shorter than `length`.
  for (int c = col; c < col + length && c <= ScreenCols; ++c) s.push_back(static_cast<char>(Ch(c, row)));
  return s;
}

int HeadlessTest::FindOnRow(int row, const std::string& text) const {
  auto pos = RowText(row).find(text);
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string HeadlessTest::Dump() const {
  std::string out;
  for (int r = 1; r <= ScreenRows; ++r) {
    std::string line = RowText(r);
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '#';
    out += line + "\n";
  }
  return out;
}
