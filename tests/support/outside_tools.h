// Tests that need a program from outside (pdftotext, ...): skipped with a
// message where it is missing, failed under CI (CI=true), which installs it.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// `text` as one word of a shell command line.
inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

#define CVN_NEED_TOOL(present, what)                                                   \
  do {                                                                                 \
    if (!(present)) {                                                                  \
      if (UnderCi()) FAIL() << what << " is not installed (tools/deps.sh installs it)"; \
      GTEST_SKIP() << what << " is not installed (tools/deps.sh installs it)";          \
    }                                                                                  \
  } while (0)
