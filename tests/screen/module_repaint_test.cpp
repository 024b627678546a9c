/*
 * Registers small recording routines and checks that RepaintModuleScreen runs the one belonging to
 * Program.ActiveModule, passes the panel character on, and does nothing when that module has none.
 */
#include "screen/module_repaint.h"

#include <string>

#include "common/program_state.h"
#include "support/rig.h"

namespace {

// The rig starts every test with no routine registered.
using ModuleRepaintTest = HeadlessTest;

TEST_F(ModuleRepaintTest, ActiveModuleChoosesTheRoutineAndGetsTheArgument) {
  std::string calls;
  RegisterModuleRepaint(module::Recipes, [&](char panel) { calls += std::string("R") + panel; });
  RegisterModuleRepaint(module::Planner, [&](char panel) { calls += std::string("P") + panel; });
  struct Case {
    uint8_t active;
    char panel;
    std::string calls;
  } cases[] = {{module::Recipes, 'M', "RM"},  {module::Recipes, ' ', "R "}, {module::Planner, 'M', "PM"},
               {module::Grocery, 'M', ""},    {module::MainMenu, 'M', ""},  {module::Disk, ' ', ""},
               {200, 'M', ""}};
  for (const Case& c : cases) {
    // The routines append to this string, so it must be emptied for each case. An empty result
    // means that no routine ran, also for number 200.
    calls.clear();
    Program.ActiveModule = c.active;
    RepaintModuleScreen(c.panel);
    EXPECT_EQ(calls, c.calls) << int(c.active) << " " << c.panel;
  }
}

TEST_F(ModuleRepaintTest, NothingRegisteredDoesNothing) {
  Program.ActiveModule = module::Recipes;
  RepaintModuleScreen('M');  // must not call an empty routine
  RegisterModuleRepaint(module::Recipes, [](char) { FAIL() << "unregistered routine ran"; });
  // Registering nullptr replaces the routine stored before, whose FAIL would fire if it were still
  // there.
  RegisterModuleRepaint(module::Recipes, nullptr);
  RepaintModuleScreen('M');
  EXPECT_FALSE(ModuleRepaints.routines[module::Recipes]);
}

}  // namespace
