// The toolkit's state records, for the registry of every state record (platform/state_registry.h).
#pragma once
#include "platform/state_registry.h"

void RegisterScreenState(StateRegistry& registry);
