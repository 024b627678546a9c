// A hard-disk installation in a TempDir (CALVORNA.CFG in C:\, the book in
// C:\CALVORNA) opened as calvorna-serve opens it, and requests to the site.
#pragma once
#include <map>
#include <string>

#include "common/config_record.h"
#include "exchange/book_access.h"
#include "planner/meal_plan.h"
#include "recipes/recipe_store.h"
#include "support/book_files.h"
#include "support/drives.h"
#include "support/installed_book.h"
#include "support/rig.h"
#include "web/web_site.h"

class WebTest : public InstalledBookTest {
 protected:
  WebTest();

  // Writes the files; MENU.DAT only withPlan; then opens the book.
  void Install(bool withPlan = true);
  // Writes the index and data file again, as a save would.
  void Save() { WriteBook(); }
  WebResponse Get(const std::string& path, const PageParams& params = {}, const std::string& ifNoneMatch = "");
  std::string Header(const WebResponse& r, const std::string& name) const;
  std::string BookDir() const { return (root.path() / "C" / "CALVORNA").string(); }
  // Every file of the book with its bytes.
  std::map<std::string, std::string> BookFiles() const;

  WebSite site;
};
