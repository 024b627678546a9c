/*
 * Ends a run that cannot go on: an untimed wait for a key and a DOS error both report to standard
 * error and exit with status 1.
 */
#include "platform/batch/batch_host.h"

#include <cstdio>
#include <cstdlib>

std::optional<InputEvent> BatchHost::WaitEvent(int timeoutMs) {
  if (timeoutMs >= 0) return std::nullopt;  // a timed wait simply times out
  std::fprintf(stderr, "%s: stopped: the book asked for a key, and there is no terminal to press one\n",
               name_.c_str());
  std::exit(1);
}

void BatchHost::Abort(int errorCode, const std::string& detail) {
  std::fprintf(stderr, "%s: stopped by DOS error %d\n", name_.c_str(), errorCode);
  if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  std::exit(1);
}
