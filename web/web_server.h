// calvorna-serve: the book's pages over HTTP on the library from Debian,
// with its limits (request line and header lines 8 KiB, no request body,
// 5 s to send a request or take an answer, 5 s idle on a kept connection,
// 32 worker threads, each holding one connection), one log line per request
// on standard error, and a clean end on SIGINT or SIGTERM.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "web/web_guard.h"

struct ServeOptions {
  ListenAddress listen;
  std::string tokenFile;  // empty: a random token off loopback, none on it
};

// Reads --listen and --token-file; everything else is a usage error.
std::string ParseServeOptions(const std::vector<std::string>& args, ServeOptions& out);

// Serves the book opened at the program paths until a signal ends it.
// Prints "Serving the book at URL" first on `out`. Returns the exit status.
int Serve(const ServeOptions& options, std::ostream& out, std::ostream& err);

// The address a cook opens: the listened host (a machine's own address when
// it listens on all of them), the port, and the token when it may be shown.
std::string ServeAddress(const ListenAddress& listen, int port, const std::string& shownToken);
