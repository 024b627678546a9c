// TEMPORARY stand-in until the book's own version mark reaches main: the same
// interface, its tag made from the book files' sizes and modification times.
// A save half done is not seen by it; the real mark replaces this file.
#pragma once
#include <string>

namespace bookversion {

struct Mark {
  bool settled = false;
  std::string tag;  // changes with every committed save
};

// The mark of the book in DOS directory dosBookDir (Program.ProgramPath);
// never writes anything.
Mark Read(const std::string& dosBookDir);

}  // namespace bookversion
