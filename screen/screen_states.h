// The screen state shared by the recipe screen and the meal planner; editors,
// help viewers and the glossary return the next one.
#pragma once
#include <cstdint>

enum class ScreenState : uint8_t { Help, Switch, Glossary, ShowOptions, Escaped, Menu, Edit };
