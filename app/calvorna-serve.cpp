// calvorna-serve: the recipe book, meal plan and grocery list in a browser,
// read from the same files the program writes, which it never changes.
// `calvorna serve` runs it.
#include <filesystem>
#include <iostream>

#include "exchange/book_access.h"
#include "exchange/commands.h"
#include "platform/batch/batch_host.h"
#include "platform/dos.h"
#include "platform/drive_options.h"
#include "web/web_server.h"

namespace {

constexpr const char* Usage =
    "Usage: calvorna serve [--listen HOST:PORT] [--token-file FILE] [--drive X=DIR] [--dir DIR]\n"
    "the recipe book, meal plan and grocery list as web pages, read only\n"
    "  --listen HOST:PORT  where to listen (default 127.0.0.1:8080; port 0: any free one);\n"
    "                      any address but loopback needs the token\n"
    "  --token-file FILE   the token, from a file only its owner may read (default off\n"
    "                      loopback: a random one, shown once in the printed address)\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version count only as the first argument and are answered before a host is installed
  // or a book opened, so they need no book at all.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Usage;
    return exitcode::Done;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "calvorna-serve " CVN_VERSION "\n";
    return exitcode::Done;
  }
  BatchHost host("calvorna serve");
  InstallHost(&host);
  BookOptions book;
  ServeOptions options;
  // Both parsers work on the same args, the book's options first. The second is skipped once the
  // first reports an error, so one message is printed above the usage.
  std::string error = TakeBookOptions(args, book);
  if (error.empty()) error = ParseServeOptions(args, options);
  if (!error.empty()) {
    std::cerr << "calvorna serve: " << error << "\n" << Usage;
    return exitcode::Usage;
  }
  std::error_code ec;
  // With an error code, current_path returns an empty path instead of throwing when the start
  // directory is gone. A failure here prints no usage text, since the options were already
  // accepted.
  if (std::string err = OpenBook(book, HomeDirectory(), std::filesystem::current_path(ec).string(), false);
      !err.empty()) {
    std::cerr << "calvorna serve: " << err << "\n";
    return exitcode::SomeFailed;
  }
  const int code = Serve(options, std::cout, std::cerr);
  // The host is a local of main, so its pointer is withdrawn before it goes out of scope.
  InstallHost(nullptr);
  return code;
}
