// TEMPORARY (see book_version.h).
#include "book/book_version.h"

#include <sys/stat.h>

#include "platform/dos.h"

namespace bookversion {

Mark Read(const std::string& dosBookDir) {
  Mark mark;
  mark.settled = true;
  for (const char* name : {"RECIPE.INX", "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT", "MENU.DAT"}) {
    struct stat st {};
    const std::string host = dos::HostPathOf(dosBookDir + name);
    if (host.empty() || stat(host.c_str(), &st) != 0) {
      mark.tag += "-.";
      continue;
    }
    mark.tag += std::to_string(st.st_size) + "." + std::to_string(st.st_mtim.tv_sec) + "." +
                std::to_string(st.st_mtim.tv_nsec) + ".";
  }
  return mark;
}

}  // namespace bookversion
