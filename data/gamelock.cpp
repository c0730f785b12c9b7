#include "gamelock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

namespace {

// Whether a lock that Qt's rule holds names this machine, on the rule's own
// signs: the host name, overruled by the machine id where both sides have
// one. getLockInfo does not give the machine id (Qt 6.4), so it is read as Qt
// reads it, from the file's fourth line.
bool namesThisMachine(const QString &path, const QString &host)
{
    bool same = host.isEmpty() || host == QSysInfo::machineHostName();
    QByteArray machine;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        for (int line = 0; line < 4; ++line)
            machine = file.readLine();
    machine.chop(1);
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!machine.isEmpty() && !ours.isEmpty())
        same = machine == ours;
    return same;
}

// What the player is told of the lock at `path` that Qt's rule holds. Deleting
// it is offered only where no game of this machine can be named for it: two
// games on one career is what the lock prevents.
Status heldRefusal(const QLockFile &lock, const QString &path, const QString &shownFolder)
{
    const QString shownLock = QDir::toNativeSeparators(path);
    const QString deleting = QStringLiteral("\n\nSi no hay ningún juego abierto en esa carpeta, ni en este ordenador ni en otro, "
                                            "borre ese archivo para liberarla y vuelva a abrir el juego.");
    qint64 pid = 0;
    QString host;
    if (!lock.getLockInfo(&pid, &host, nullptr))
        return Status::failure(QStringLiteral("No se puede leer el archivo de bloqueo %1, así que no se sabe si el juego ya "
                                              "está abierto en la carpeta %2.")
                                   .arg(shownLock, shownFolder)
                               + deleting);
    if (!namesThisMachine(path, host))
        return Status::failure(
            QStringLiteral("Según su archivo de bloqueo %1, el juego ya está abierto en la carpeta %2 desde otro ordenador.")
                .arg(shownLock, shownFolder)
            + deleting);
    return Status::failure(
        QStringLiteral("El juego ya está abierto en la carpeta %1.\n\n"
                       "Siga jugando en la ventana que ya está abierta, o ciérrela antes de volver a abrir el juego: "
                       "dos juegos a la vez sobre la misma base de datos estropearían la partida.")
            .arg(shownFolder));
}

} // namespace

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
        return heldRefusal(*lock, QDir(folder).absoluteFilePath(fileName()), shownFolder);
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
