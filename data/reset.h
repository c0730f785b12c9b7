#pragma once

#include "outcome.h"

#include <QString>

#include <functional>

// Copies the pristine database over the career file, both in the program
// folder. The connection is closed for the copy and opened again afterwards;
// the copy goes to a temporary file first and is renamed over the career
// file, so a reset never leaves half a database. Returns whether the career
// file was replaced; a missing pristine copy leaves everything as it was.
namespace db {

bool restorePristine();

// Replaces `to` with a copy of `from` through a temporary file and a rename;
// a journal left beside `to` is removed so it cannot be played into the copy.
bool replaceWithCopy(const QString &from, const QString &to);

// Called with the name of each step of replaceWithCopy just before it runs:
// "copy" (the temporary copy), "logs" (the old logs removed), "rename", and
// "done" once the copy is in place. The tests stop a start there, the way a
// kill would, to see that no step leaves half a database. Empty in the game.
void setReplaceStepHook(std::function<void(const char *step)> hook);

// Whether the open career file holds a career: a season calendar, or a
// career row unlike the pristine copy's (the table always has its one row).
// Youth players added from the menu alone are no career.
Outcome<bool> holdsCareer();

// Every exit restores the pristine copy, so a career found in the file at
// start was left by a run that ended some other way: killed, cut off, or
// stopped on a database error. Such a career cannot go on; it is discarded
// as the exits discard it. Gives whether there was one to discard. The
// career file must be open, and is open again afterwards.
Outcome<bool> discardLeftCareer();

} // namespace db
