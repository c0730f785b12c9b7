#include "reset.h"

#include "gamedb.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace db {

bool replaceWithCopy(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".nueva");
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    QFile(temporary).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec)
        QFile::remove(temporary);
    return !ec;
}

bool restorePristine()
{
    const QString pristine = pristineFile();
    const QString career = careerFile();
    if (!QFileInfo(pristine).isFile())
        return false;

    const bool wasOpen = isOpen();
    close();

    const bool replaced = replaceWithCopy(pristine, career);
    if (wasOpen)
        open();
    return replaced;
}

} // namespace db
