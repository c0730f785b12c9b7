#include "gamelock.h"

#include <QDir>
#include <QLockFile>

GameLock::GameLock() = default;

GameLock::~GameLock() { release(); }

QString GameLock::fileName() { return QStringLiteral("balonmano.lock"); }

Status GameLock::acquire(const QString &folder)
{
    release();
    const QString path = QDir(folder).filePath(fileName());
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale: a game left open for hours still
    // holds its folder. scripts/install judges the lock on the same signs
    // (scripts/gamelock.bash), so that it never takes a folder a game is
    // playing in, nor refuses one the game would open; tst_install holds
    // both to one table.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return {};
    }
    const QString shownFolder = QDir::toNativeSeparators(QDir(folder).absolutePath());
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        return Status::failure(
            QStringLiteral("El juego ya está abierto en la carpeta %1.\n\n"
                           "Siga jugando en la ventana que ya está abierta, o ciérrela antes de volver a abrir el juego: "
                           "dos juegos a la vez sobre la misma base de datos estropearían la partida.")
                .arg(shownFolder));
    case QLockFile::PermissionError:
        return Status::failure(
            QStringLiteral("No se puede crear el archivo %1: la carpeta %2 no admite escritura.\n\n"
                           "Dé permiso de escritura en esa carpeta o copie el juego a otra carpeta y ábralo desde allí.")
                .arg(fileName(), shownFolder));
    default:
        return Status::failure(
            QStringLiteral("No se puede crear el archivo %1 en la carpeta %2.\n\n"
                           "Compruebe que queda espacio en el disco y vuelva a abrir el juego.")
                .arg(fileName(), shownFolder));
    }
}

void GameLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

bool GameLock::held() const { return m_lock && m_lock->isLocked(); }
