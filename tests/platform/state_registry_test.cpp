// The registry of global state records against the source tree: every
// `extern` state record a header declares is registered by its layer, where
// the header says, so the test rig resets it; and the reset keeps the order
// and the kinds the program's start-up relies on.
#include "platform/state_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state.h"
#include "recipes/recipe_store.h"
#include "support/module_state.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

// A comment becomes a space, not nothing, so the words on either side of it do not run together.
// The block form uses [\s\S] because a dot does not match a line break, and the lazy *? stops at
// the first closing mark.
std::string WithoutComments(const std::string& text) {
  const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
  return std::regex_replace(text, comments, " ");
}

// Looks for const at the start or at the very end of the type, so both `const OptionTable` and the
// pointer type `const char* const` count as constant.
bool IsConst(const std::string& type) {
  const std::regex constant(R"(^\s*const\b|\bconst\s*$)");
  return std::regex_search(type, constant);
}

// The names of the mutable objects a header declares `extern`: the state a
// module keeps between calls. Constant tables are not state.
std::vector<std::string> ScanDeclarations(const std::string& header) {
  // Group 1 is the type and group 2 the name. Parentheses are barred from the type and a semicolon
  // must follow the name, which rules out functions such as `int Count();`. Pointer stars are
  // taken by the separator, so `Hook* Current` yields Current, and one array bound may follow, so
  // `Row Rows[4]` yields Rows.
  const std::regex declaration(
      R"re(\bextern\s+(?!"C")([^;(){}="]+?)[\s*&]+([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;)re");
  // Must be a named variable: the regex iterator keeps positions inside this string and would be
  // left pointing into a destroyed temporary.
  const std::string text = WithoutComments(header);
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
    if (!IsConst((*it)[1].str())) names.push_back((*it)[2].str());
  return names;
}

// The source tree itself, so headers are named from its root.
fs::path SourceRoot() { return fs::canonical(SourcePath(".")); }

// (header from the source root, name) of every state record in the program's
// headers; the tests' own rig, hidden folders and build trees are not the program.
std::set<std::pair<std::string, std::string>> DeclaredRecords() {
  const fs::path root = SourceRoot();
  std::set<std::pair<std::string, std::string>> found;
  // Written with an explicit iterator because depth() and disable_recursion_pending() belong to
  // the iterator, not to the entries.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (it->is_directory()) {
      // A folder called tests is skipped at the top level alone; one deeper in the tree is
      // scanned. A CMakeCache.txt marks a build tree whatever its name. The skip has to be
      // requested before the loop advances, as advancing is what enters the folder.
      if (name.starts_with(".") || (it.depth() == 0 && name == "tests") || fs::exists(p / "CMakeCache.txt"))
        it.disable_recursion_pending();
      continue;
    }
    if (p.extension() != ".h" && p.extension() != ".hpp") continue;
    // Forward slashes on every platform, so the path can be compared with the header text stored
    // in a registration.
    const std::string header = fs::relative(p, root).generic_string();
    for (const std::string& record : ScanDeclarations(ReadFile(p))) found.insert({header, record});
  }
  return found;
}

// Guards the tests below: if the scanner overlooked a form of declaration, such a record would be
// missing from the declared set and its absence from the registry would go unnoticed.
TEST(StateScanTest, SeesEveryFormOfAStateDeclarationAndNoConstant) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"extern FooState Foo;", {"Foo"}},
      {"extern bool InsertOn;", {"InsertOn"}},
      {"extern std::vector<int> Items;", {"Items"}},
      {"  extern FooState\n      Foo ;", {"Foo"}},
      {"namespace dos {\nextern DosState Dos;\n}", {"Dos"}},
      {"extern Row Rows[4];", {"Rows"}},
      {"extern Hook* Current;", {"Current"}},
      {"extern const OptionTable Options;", {}},
      {"extern const char* const Names[3];", {}},
      {"extern \"C\" int Entry(const uint8_t* data, size_t size);", {}},
      {"extern int Count();", {}},
      {"// extern FooState Foo;", {}},
      {"/* extern FooState Foo;\n extern BarState Bar; */", {}},
      {"extern FooState Foo;  // the foo\nextern BarState Bar;", {"Foo", "Bar"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanDeclarations(c.text), c.names) << c.text;
}

// Goes from the headers to the registry; the next test goes the other way, so together they catch
// a record that was added, removed or moved on one side only.
TEST(StateRegistryTest, EveryStateRecordOfTheTreeIsRegisteredByItsLayer) {
  const StateRegistry registry = EveryRegisteredState();
  for (const auto& [header, name] : DeclaredRecords()) {
    const StateRecord* owner = FindStateOwner(registry, name);
    if (!owner)
      ADD_FAILURE() << "`" << name << "` (" << header
                    << ") is global state that no layer registers: add it to its layer's registered_state.cpp";
    else
      EXPECT_EQ(owner->header, header) << "`" << name << "` is registered as declared in another header";
  }
}

TEST(StateRegistryTest, EveryRegisteredRecordIsDeclaredWhereItsRegistrationSays) {
  const std::set<std::pair<std::string, std::string>> declared = DeclaredRecords();
  // Looping over the data member keeps a returned registry alive until the loop ends.
  for (const StateRecord& r : EveryRegisteredState().records)
    EXPECT_TRUE(declared.contains({r.header, r.name}))
        << "`" << r.name << "` is registered, but " << r.header << " declares no such record";
}

// Walks the records in registration order. An entry of another kind than Wiring claims its name
// and may do so once; a Wiring entry needs the name claimed earlier, since an owner's reset
// running later would overwrite what the wiring set.
TEST(StateRegistryTest, EachRecordHasOneOwnerAndItsWiringComesAfterIt) {
  const StateRegistry registry = EveryRegisteredState();
  std::set<std::string> owned;
  for (const StateRecord& r : registry.records) {
    EXPECT_NE(r.reset, nullptr) << r.name << " has no reset";
    if (r.kind == StateKind::Wiring)
      EXPECT_TRUE(owned.contains(r.name)) << r.name << " is wired before its owner resets it, so the wiring is undone";
    else
      EXPECT_TRUE(owned.insert(r.name).second) << r.name << " is registered twice";
  }
}

TEST(StateRegistryTest, TheArchitectureListsEveryRecord) {
  const std::string text = ReadFile(SourceRoot() / "ARCHITECTURE.md");
  const size_t from = text.find("## Where state lives");
  ASSERT_NE(from, std::string::npos);
  // The section runs to the next second-level heading; a "### " heading does not end it. When it
  // is the last one, find returns npos and substr simply stops at the end of the text.
  const std::string section = text.substr(from, text.find("\n## ", from + 1) - from);
  for (const StateRecord& r : EveryRegisteredState().records)
    EXPECT_NE(section.find("`" + r.name + "`"), std::string::npos) << r.name << " is not under \"Where state lives\"";
}

// Spoils three records first, so the values seen afterwards can come only from the resets. The
// module reset refills the hook and returns the slot from 42 to 1 but leaves DataPath, which is
// cleared by the separate machine reset.
TEST(StateRegistryTest, AModuleResetWiresTheHooksAndLeavesTheMachine) {
  Program.DataPath = "C:\\DATA\\";
  RecipeStoreHook = RecipeStoreHooks{};
  RecipeStore.CurrentSlot = 42;
  ResetEveryModule();
  EXPECT_TRUE(RecipeStoreHook.ReadWithIndex) << "the plan is read with the index, as at start-up";
  EXPECT_EQ(RecipeStore.CurrentSlot, 1);
  EXPECT_EQ(Program.DataPath, "C:\\DATA\\") << "the start options are the rig's";
  ResetMachineState();
  EXPECT_EQ(Program.DataPath, "");
}

}  // namespace
