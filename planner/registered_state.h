// The meal planner's state records and the hook it wires, for the registry of every state record (platform/state_registry.h).
#pragma once
#include "platform/state_registry.h"

void RegisterPlannerState(StateRegistry& registry);
