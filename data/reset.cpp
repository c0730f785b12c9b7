#include "reset.h"

#include "gamedb.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace db {

bool restorePristine()
{
    const QString pristine = pristineFile();
    const QString career = careerFile();
    if (!QFileInfo(pristine).isFile())
        return false;

    const bool wasOpen = isOpen();
    close();

    bool replaced = false;
    const QString temporary = career + QStringLiteral(".nueva");
    QFile::remove(temporary);
    if (QFile::copy(pristine, temporary)) {
        QFile(temporary).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // A journal left by the old file must not be played back into the new one.
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(career + QLatin1String(suffix));
        std::error_code ec;
        std::filesystem::rename(temporary.toStdString(), career.toStdString(), ec);
        replaced = !ec;
        if (!replaced)
            QFile::remove(temporary);
    }
    if (wasOpen)
        open();
    return replaced;
}

} // namespace db
