/*
 * Reads and writes the link file that names the game database. databaseFile scans its lines for a
 * base key and resolves the named file against the link file's own folder; write replaces the
 * whole file with a comment, a section line and a base line.
 */
#include "datalink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace datalink {

Outcome<QString> databaseFile(const QString &linkPath)
{
    const QString shown = QDir::toNativeSeparators(linkPath);
    QFile file(linkPath);
    if (!file.exists())
        return Outcome<QString>::failure(QStringLiteral("No se encuentra el archivo de enlace de datos %1.").arg(shown));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Outcome<QString>::failure(QStringLiteral("No se puede leer el archivo de enlace de datos %1.").arg(shown));

    QString base;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Blank lines, semicolon comments and bracketed section headers are skipped; the key
        // matches in any case, and among several base lines the last one wins.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'['))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("base"), Qt::CaseInsensitive) == 0)
            base = line.mid(eq + 1).trimmed();
    }
    if (base.isEmpty())
        return Outcome<QString>::failure(
            QStringLiteral("El archivo de enlace de datos %1 no indica ninguna base de datos.").arg(shown));
    // Example: a link at /juego/handball.udl with base=balonmano.mdb gives /juego/balonmano.mdb;
    // an absolute base is kept as it is.
    return QFileInfo(QFileInfo(linkPath).absoluteDir(), base).absoluteFilePath();
}

Status write(const QString &linkPath, const QString &databaseName)
{
    // QSaveFile writes to a temporary file and replaces the link only on commit, so a failed write
    // leaves the old link in place.
    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return Status::failure(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(linkPath)));
    file.write(QStringLiteral("; Enlace de datos de Doru Rodorad: la base de datos de las listas y tablas\n"
                              "[enlace]\nbase=%1\n").arg(databaseName).toUtf8());
    if (!file.commit())
        return Status::failure(QStringLiteral("No se puede escribir %1.").arg(QDir::toNativeSeparators(linkPath)));
    return {};
}

} // namespace datalink
