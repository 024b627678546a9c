#include "book/registered_state.h"

#include "book/book_lock.h"

void RegisterBookState(StateRegistry& registry) {
  // A fresh start holds no lock: the reset lets go of one still held.
  RegisterState(registry, {"BookLock", "book/book_lock.h", StateKind::Module, booklock::Release});
}
