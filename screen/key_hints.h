// Key hints: key names in MainText and what they do in HintText, written in
// turn, from a key name unless the row starts with a meaning.
#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

enum class HintStart { KeyName, Meaning };

// From the cursor.
void KeyHints(std::initializer_list<std::string_view> pieces, HintStart start = HintStart::KeyName);
void KeyHints(const std::vector<std::string_view>& pieces, HintStart start = HintStart::KeyName);
// From column col of row row of the current window.
void KeyHintRow(int col, int row, std::initializer_list<std::string_view> pieces, HintStart start = HintStart::KeyName);
