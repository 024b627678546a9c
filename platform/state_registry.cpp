/*
 * Keeps the records in one vector and walks it front to back, so for a name registered twice the
 * first owner is found.
 */
#include "platform/state_registry.h"

#include <utility>

void RegisterState(StateRegistry& registry, StateRecord record) { registry.records.push_back(std::move(record)); }

void ResetModules(const StateRegistry& registry) {
  for (const StateRecord& r : registry.records)
    if (r.kind != StateKind::Machine && r.reset) r.reset();
}

void ResetMachine(const StateRegistry& registry) {
  for (const StateRecord& r : registry.records)
    if (r.kind == StateKind::Machine && r.reset) r.reset();
}

// The pointer leads into the vector; a later RegisterState can invalidate it.
const StateRecord* FindStateOwner(const StateRegistry& registry, const std::string& name) {
  for (const StateRecord& r : registry.records)
    if (r.name == name && r.kind != StateKind::Wiring) return &r;
  return nullptr;
}
