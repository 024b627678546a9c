/*
 * Registers a reset that replaces the shared book access state with a fresh one.
 */
#include "exchange/registered_state.h"

#include "exchange/book_access.h"

void RegisterExchangeState(StateRegistry& registry) {
  RegisterState(registry,
                {"BookAccess", "exchange/book_access.h", StateKind::Module, [] { BookAccess = BookAccessState{}; }});
}
