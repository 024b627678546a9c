// The program-wide state records, for the registry of every state record (platform/state_registry.h).
#pragma once
#include "platform/state_registry.h"

void RegisterCommonState(StateRegistry& registry);
