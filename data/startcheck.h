#pragma once

#include "outcome.h"

#include <QString>

class GameLock;

// What the game looks at before it opens anything for writing: the folder,
// the career file balonmano.mdb and the pristine copy balonmanoX.mdb. Each
// problem comes back as a Spanish message that names the file and says what
// to do. Nothing is written, replaced or removed by any of these checks: a
// damaged career may still be worth rescuing by hand. Only openCareer, once
// they have passed, may replace a whole career file.
namespace startcheck {

// The game's files in `folder`, read only.
Status checkFiles(const QString &folder);

// Everything the start needs, in order: a folder the game may write in, no
// other game running on it (the lock is taken and kept in `lock`), and files
// the game can use.
Status prepare(GameLock &lock, const QString &folder);

// The whole start before the first screen, in the program folder: prepare(),
// the career file opened, and a career left in it by a run that did not end
// through the game's exits discarded (db::discardLeftCareer), the one step
// of the start that may write. Gives whether a career was discarded; on a
// failure nothing is left open and the lock is released.
Outcome<bool> openCareer(GameLock &lock);

} // namespace startcheck
