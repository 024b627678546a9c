#include "web_fixture.h"

#include <filesystem>

#include "common/program_state.h"

WebTest::WebTest() {
  ResetRecipeStore();
  ResetPlannerState();
  ResetDosState();
  index = RecipeStore.Index;
  plan.MonthCode = 3;
  plan.Year = 1993;
  plan.CurrentDay = 1;
  site.markInterval = std::chrono::milliseconds(0);
  site.access.port = 8080;
}

WebTest::~WebTest() { ResetDosState(); }

void WebTest::Put(int slot, const std::string& category, const std::string& title, const std::string& serves,
                  std::initializer_list<IngredientLine> lines, std::initializer_list<std::string> steps) {
  PutRecipe(index, records, slot, category, title, serves, lines, steps);
}

void WebTest::Install(bool withPlan) {
  root.Write("C/CALVORNA.CFG", HardDiskConfigBytes());
  Save();
  if (withPlan) root.Write("C/CALVORNA/MENU.DAT", PlanFileBytes(plan));
  BookOptions options;
  options.drives.push_back(DriveMapping{'C', (root.path() / "C").string()});
  const std::string home = (root.path() / "C").string();
  std::string error;
  ASSERT_TRUE(Run([&] { error = OpenBook(options, home, home, false); }));
  ASSERT_EQ(error, "");
}

void WebTest::Save() {
  root.Write("C/CALVORNA/RECIPE.INX", IndexFileBytes(index));
  root.Write("C/CALVORNA/RECIPE1.DAT", DataFileBytes(records));
}

WebResponse WebTest::Get(const std::string& path, const PageParams& params, const std::string& ifNoneMatch) {
  WebRequest request;
  request.path = path;
  request.params = params;
  request.host = "127.0.0.1:8080";
  request.ifNoneMatch = ifNoneMatch;
  return Respond(site, request);
}

std::string WebTest::Header(const WebResponse& r, const std::string& name) const {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return {};
}

std::map<std::string, std::string> WebTest::BookFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
    if (entry.is_regular_file()) files[entry.path().string()] = root.Read(std::filesystem::relative(entry.path(), root.path()).string());
  return files;
}
