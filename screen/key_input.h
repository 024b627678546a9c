// Reads one whole key: a plain key, or an extended key's 0 and its scan code.
#pragma once
#include "platform/keys.h"

KeyCode ReadKeyCode();
