#pragma once

#include "outcome.h"

#include <QString>
#include <memory>

class QLockFile;

// Keeps a second copy of the game off a folder while one is playing in it:
// two games writing one career would mix their weeks. The lock is a small file
// beside the database; a lock left by a game that was killed is taken over,
// one held by a live game never is, however long that game has been running,
// nor one that cannot be read or that names another machine: for those the
// player is told which file to delete, and when that is safe.
class GameLock {
public:
    GameLock();
    ~GameLock();
    GameLock(const GameLock &) = delete;
    GameLock &operator=(const GameLock &) = delete;

    Status acquire(const QString &folder);
    void release();
    bool held() const;

    static QString fileName(); // balonmano.lock

private:
    std::unique_ptr<QLockFile> m_lock;
};
