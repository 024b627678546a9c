// Test rig: a headless platform with every module's state reset, and helpers
// that read the screen the way the cook sees it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless/headless_host.h"
#include "support/module_state.h"

// A real directory under the system temp dir, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (creating parent directories) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// A whole host file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// How often `part` stands in `text`, overlapping ones counted.
int Occurrences(const std::string& text, const std::string& part);
// The names in a host directory, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& dir);
// A path in the source tree (CVN_SOURCE_DIR, which ctest sets; else the
// current directory), made absolute.
std::filesystem::path SourcePath(const std::string& relative);

// Bytes 0..255 over and over, so that no byte is treated as text.
std::string PatternBytes(size_t size);

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;

  // Runs program code until it returns or the scripted keys run out.
  // Returns true when the code returned by itself.
  bool Run(const std::function<void()>& body);

  // Screen reading: absolute 1-based columns and rows.
  std::string Text(int col, int row, int length) const;
  std::string RowText(int row) const { return Text(1, row, 80); }
  uint8_t Ch(int col, int row) const { return Console.screen.At(col, row).ch; }
  uint8_t Attr(int col, int row) const { return Console.screen.At(col, row).attr; }
  int Fg(int col, int row) const { return Attr(col, row) & 0x0F; }
  int Bg(int col, int row) const { return (Attr(col, row) >> 4) & 0x07; }
  bool Blinks(int col, int row) const { return (Attr(col, row) & 0x80) != 0; }
  // Finds text on a row; 0 when it is not there, else its 1-based column.
  int FindOnRow(int row, const std::string& text) const;
  // The whole screen as 25 lines, for failure messages.
  std::string Dump() const;

  void Keys(const std::string& text) { host.Type(text); }
  void Ext(uint8_t scan) { host.Press(ExtKey(scan)); }
  void Key(uint8_t ch) { host.Press(PlainKey(ch)); }

  HeadlessHost host;
};
