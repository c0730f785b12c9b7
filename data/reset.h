#pragma once

// Copies the pristine database over the career file, both in the program
// folder. The connection is closed for the copy and opened again afterwards;
// the copy goes to a temporary file first and is renamed over the career
// file, so a reset never leaves half a database. Returns whether the career
// file was replaced; a missing pristine copy leaves everything as it was.
namespace db {

bool restorePristine();

} // namespace db
