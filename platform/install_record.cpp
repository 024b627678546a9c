/*
 * Keeps an installation's directory and drive mappings in a small text file of key=value lines.
 * Format and Parse are the two directions of that text, and Read and Write add the file access
 * around them. Parsing is strict: one line it does not know rejects the whole text. Writing goes
 * through a temporary file and a rename, so a reader does not meet a half-written record.
 */
#include "platform/install_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>


namespace install_record {
namespace {

constexpr const char* InstallKey = "install-dir";
constexpr const char* DrivePrefix = "drive-";

bool HasLineEnd(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool ParseLine(const std::string& line, InstallRecord& out) {
  // The split is at the first '=', so a directory may contain more of them: "drive-C=/srv/a=b"
  // gives the value "/srv/a=b".
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
  if (value.empty()) return false;
  if (key == InstallKey) {
    // A repeated install-dir replaces the earlier one, while drive lines add up in file order,
    // duplicates included.
    out.installDir = value;
    return true;
  }
  const std::string prefix = DrivePrefix;
  // The key must be the prefix and exactly one character more, which the next check limits to an
  // upper-case letter.
  if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) return false;
  const char letter = key.back();
  if (letter < 'A' || letter > 'Z') return false;
  out.drives.push_back(DriveMapping{letter, value});
  return true;
}

}  // namespace

std::string PathFor(const std::string& home, const char* xdgConfigHome) {
  std::filesystem::path base;
  // A relative value is ignored, as the XDG base directory rules ask, and the default under home
  // is used.
  if (xdgConfigHome && *xdgConfigHome == '/')
    base = xdgConfigHome;
  else
    base = std::filesystem::path(home) / ".config";
  return (base / "calvorna" / "installation").string();
}

std::string Format(const InstallRecord& record) {
  std::string text = "# The last hard-disk installation of Calvorna Kitchen, written by cvnsetup.\n";
  text += std::string(InstallKey) + "=" + record.installDir + "\n";
  for (const DriveMapping& d : record.drives) text += DrivePrefix + std::string(1, d.letter) + "=" + d.hostDir + "\n";
  return text;
}

bool Parse(const std::string& text, InstallRecord& out) {
  // Lines are collected in a local record, so out is unchanged when any of them is rejected.
  InstallRecord record;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only '\n', so text with CRLF line ends would otherwise leave '\r' at the end
    // of each directory name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!ParseLine(line, record)) return false;
  }
  if (record.installDir.empty() || record.drives.empty()) return false;
  out = record;
  return true;
}

bool Read(const std::string& path, InstallRecord& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out);
}

std::string Write(const std::string& path, const InstallRecord& record) {
  // A line end inside a directory name would split its entry in two when read back, so this is
  // checked before anything on disk is touched.
  bool fits = !HasLineEnd(record.installDir);
  for (const DriveMapping& d : record.drives) fits = fits && !HasLineEnd(d.hostDir);
  if (!fits) return path + ": a directory name holds a line end";
  std::error_code ec;
  const std::filesystem::path target(path);
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return target.parent_path().string() + ": " + ec.message();
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << Format(record);
    // Flushing brings a write error, such as a full disk, to light while the old record is still
    // in place. The enclosing block then closes the file before the rename.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return temp + ": cannot be written";
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // The reason is copied first because remove may change errno.
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    return path + ": " + why;
  }
  return {};
}

}  // namespace install_record
