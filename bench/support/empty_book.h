// The import benches' book: a temporary directory whose C/ is drive C:, the
// headless host installed, and an empty book laid out again before each
// timed `calvorna import` run, so every iteration imports into the same book.
#pragma once
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"

struct ImportOutcome {
  int code = -1;
  std::string out, err;
};

struct EmptyBook {
  // `name` names the temporary directory, so a left-over one says whose it is.
  explicit EmptyBook(const std::string& name);
  ~EmptyBook();
  EmptyBook(const EmptyBook&) = delete;
  EmptyBook& operator=(const EmptyBook&) = delete;

  // RECIPE.INX with every slot free and RECIPE1.DAT of blank records, anew.
  void Empty();

  std::filesystem::path dir;
  HeadlessHost host;
};

// The benchmark's loop: each iteration empties the book untimed, then times
// one `calvorna import ARGS` run in the book's directory. Returns the last
// run's exit status and output.
ImportOutcome TimeImports(benchmark::State& state, EmptyBook& book, const std::vector<std::string>& args);
