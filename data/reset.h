#pragma once

#include <QString>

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

} // namespace db
