#pragma once

#include "outcome.h"

#include <QString>

class GameLock;

// What the game looks at before it opens anything for writing: the folder,
// the career file balonmano.mdb and the pristine copy balonmanoX.mdb. Each
// problem comes back as a Spanish message that names the file and says what
// to do. Nothing is written, replaced or removed by any of these checks: a
// damaged career may still be worth rescuing by hand.
namespace startcheck {

// The game's files in `folder`, read only.
Status checkFiles(const QString &folder);

// Everything the start needs, in order: a folder the game may write in, no
// other game running on it (the lock is taken and kept in `lock`), and files
// the game can use.
Status prepare(GameLock &lock, const QString &folder);

} // namespace startcheck
