// The one way screens read keys: a plain key, or an extended key's 0 and its
// scan code, taken from the keyboard service as one key.
#pragma once
#include "platform/keys.h"

KeyCode ReadKeyCode();

// Where a screen waits for any key: waits for one and takes it.
void ReadAnyKey();
