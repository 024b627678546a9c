// Codes of the screen-state variable shared by the recipe screen and the meal
// planner; editors, help viewers and the glossary return the next state.
#pragma once
#include <cstdint>

namespace state {
constexpr uint8_t Help = 4;
constexpr uint8_t Switch = 5;
constexpr uint8_t Glossary = 6;
constexpr uint8_t ShowOptions = 8;
constexpr uint8_t Escaped = 10;
constexpr uint8_t Menu = 13;
constexpr uint8_t Edit = 14;
}  // namespace state
