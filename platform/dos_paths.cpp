// DOS name rules, apart from any host lookup so they can be tested as tables.
#include <cctype>
#include <cstring>

#include "platform/dos.h"

namespace dos {
namespace {

// Characters a DOS name part may hold besides letters and digits.
bool IsNameChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  // strchr also finds the terminating zero, so a NUL character has to be ruled out first.
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Checks and upper-cases one side of the dot, cutting it to `limit`.
bool CleanSide(const std::string& side, size_t limit, bool wildcards, std::string& out) {
  out.clear();
  for (char c : side) {
    bool wild = wildcards && (c == '*' || c == '?');
    if (!wild && !IsNameChar(c)) return false;
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  // Cutting comes after the check, so a bad character beyond the limit still rejects the name:
  // LONGFILE+X fails instead of becoming LONGFILE.
  if (out.size() > limit) out.resize(limit);
  return true;
}

// Empty parts are kept: "\A\" gives "", "A", "". NormalizeName skips them, but needs the last one
// to recognise a mask that ends in a separator.
std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (IsSeparator(c)) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  parts.push_back(cur);
  return parts;
}

// Expands one side of a mask to its fixed width: "*" fills the rest with "?".
std::string PadPattern(const std::string& side, size_t width) {
  std::string out;
  for (char c : side) {
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out.push_back(c);
  }
  out.append(width - out.size(), ' ');
  return out;
}

// The 11-character form: name padded to 8, extension padded to 3.
std::string Fixed83(const std::string& name) {
  auto dot = name.find('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  return PadPattern(base, 8) + PadPattern(ext, 3);
}

}  // namespace

// Cuts overlong sides as well as checking them: longfilename.text gives LONGFILE.TEX. Names with a
// second dot or nothing before the dot are refused, and `out` is set only on success.
bool NormalizePart(const std::string& part, std::string& out, bool wildcards) {
  if (part.empty() || part == "." || part == "..") return false;
  auto dot = part.find('.');
  std::string base, ext;
  if (!CleanSide(part.substr(0, dot), 8, wildcards, base) || base.empty()) return false;
  if (dot != std::string::npos) {
    std::string rest = part.substr(dot + 1);
    if (rest.find('.') != std::string::npos) return false;
    if (!CleanSide(rest, 3, wildcards, ext)) return false;
  }
  // An empty extension loses its dot, so "READ." becomes "READ".
  out = ext.empty() ? base : base + "." + ext;
  return true;
}

bool HostNameToDos(const std::string& hostName, std::string& out) {
  // Only names DOS could have written itself: no cutting, no trailing dot.
  if (hostName.empty() || hostName.back() == '.') return false;
  std::string dosName;
  if (!NormalizePart(hostName, dosName)) return false;
  // A shorter result means something was cut: longfilename.txt has 16 characters, LONGFILE.TXT
  // only 12.
  if (dosName.size() != hostName.size()) return false;
  out = dosName;
  return true;
}

// Resolves a name by text alone. From C:\A\B, "..\x.txt" drops B and gives C:\A\X.TXT. `out`
// changes only on success.
int NormalizeName(const std::string& name, const DosState& state, DosName& out, bool mask) {
  std::string rest = name;
  char drive = state.current;
  if (rest.size() >= 2 && rest[1] == ':') {
    char d = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (d < 'A' || d > 'Z') return doserr::InvalidDrive;
    drive = d;
    rest = rest.substr(2);
  }
  DosName result;
  result.drive = drive;
  // A name without a leading separator starts from the current directory of its own drive, so
  // "D:X" uses D's directory even while C is current.
  if (rest.empty() || !IsSeparator(rest[0])) result.parts = state.drives[drive - 'A'].dir;

  std::vector<std::string> parts = SplitParts(rest);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    bool last = i + 1 == parts.size();
    if (p.empty() || p == ".") {
      // The empty part keeps a mask from ever resolving to a root, and keeps DIR as the directory
      // to search rather than the name to match.
      if (last && mask) result.parts.push_back("");  // "C:\DIR\" as a mask
      continue;
    }
    if (p == "..") {
      if (!result.parts.empty()) result.parts.pop_back();  // stops at the root
      if (last && mask) result.parts.push_back("");
      continue;
    }
    std::string clean;
    // Wildcards are allowed in the last part only; in a directory part they make the path invalid.
    if (!NormalizePart(p, clean, mask && last)) {
      if (!last) return doserr::PathNotFound;
      return mask ? doserr::InvalidHandle : doserr::FileNotFound;
    }
    result.parts.push_back(clean);
  }
  out = result;
  return doserr::None;
}

std::string FormatName(const DosName& name) {
  std::string s{name.drive, ':', '\\'};
  for (size_t i = 0; i < name.parts.size(); ++i) {
    if (i > 0) s += '\\';
    s += name.parts[i];
  }
  return s;
}

// Compares the padded forms position by position, where "?" also matches padding. So "*.*" matches
// README, while "*" leaves the extension blank and matches only names without one. Both forms have
// 11 characters, so one index serves both.
bool MatchesMask(const std::string& dosName, const std::string& mask) {
  std::string n = Fixed83(dosName), m = Fixed83(mask);
  for (size_t i = 0; i < n.size(); ++i)
    if (m[i] != '?' && m[i] != n[i]) return false;
  return true;
}

// The cap is the largest signed 32-bit value, so callers may narrow the result.
int64_t CapBytes(uint64_t bytes) {
  constexpr uint64_t cap = 2147483647;
  return static_cast<int64_t>(bytes > cap ? cap : bytes);
}

// The date fills the upper 16 bits and the time the lower, so packed values compare in time order.
// 2000-01-02 03:04:05 gives date 20<<9 | 1<<5 | 2 = 10274 and time 3<<11 | 4<<5 | 2 = 6274;
// seconds are halved, so odd ones are lost.
uint32_t PackDosTime(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return (1u << 5 | 1u) << 16;
  int year = tm.tm_year + 1900;
  if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  // The year has seven bits, so 1980 + 127 = 2107 is the last one; later times become its final
  // moment, 23:59:58 on 31 December.
  if (year > 2107) return ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
  uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  uint32_t time = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  return date << 16 | time;
}

}  // namespace dos
