// The notices a program shows when it cannot have the book to itself: another
// program has it open, or it cannot be locked. The caller ends without
// changing anything once the cook has read it.
#pragma once
#include <sys/types.h>

#include "book/book_lock.h"

void ShowBookInUse(pid_t holder);
// The holder's notice, or the reason the lock cannot be taken.
void ShowBookRefused(const booklock::Outcome& outcome);
