// Builds the shipped game files in the game folder given on the command line:
// balonmanoX.mdb (the pristine database), balonmano.mdb (the career file,
// written only when missing or when its tables differ from the pristine
// copy's, so a rebuild never wipes a career in progress) and handball.udl.

#include "content.h"
#include "datalink.h"
#include "gamedb.h"
#include "reset.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "dbgen: %s\n", qPrintable(message));
    return 1;
}

Status createPristine(const QString &path)
{
    QFile::remove(path);
    if (Status s = db::openFile(path, true); !s)
        return s;
    Status made = db::inUnit([]() -> Status {
        for (const QString &sql : schema::createStatements())
            if (Outcome<int> r = db::exec(sql); !r)
                return Status::failure(r.error());
        return content::fill();
    });
    db::close();
    return made;
}

// The tables' and indexes' definitions as SQLite keeps them, or empty when unreadable.
QStringList schemaOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QStringList sql;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (d.open()) {
            QSqlQuery q(QStringLiteral("select sql from sqlite_master where type in ('table', 'index') and sql is not null order by name"), d);
            while (q.next())
                sql << q.value(0).toString();
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    return sql;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return fail(QStringLiteral("uso: dbgen CARPETA_DEL_JUEGO"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return fail(QStringLiteral("no se puede crear %1").arg(folder.path()));
    db::setProgramFolder(folder.absolutePath());

    const QString building = db::pristineFile() + QStringLiteral(".generando");
    if (Status s = createPristine(building); !s) {
        QFile::remove(building);
        return fail(s.error());
    }
    if (!db::replaceWithCopy(building, db::pristineFile()))
        return fail(QStringLiteral("no se puede escribir %1").arg(db::pristineFile()));
    QFile::remove(building);

    const QStringList wanted = schemaOf(db::pristineFile());
    if (schemaOf(db::careerFile()) != wanted) {
        if (!db::replaceWithCopy(db::pristineFile(), db::careerFile()))
            return fail(QStringLiteral("no se puede escribir %1").arg(db::careerFile()));
        std::printf("dbgen: %s escrito de nuevo\n", qPrintable(db::careerFile()));
    }
    if (Status s = datalink::write(db::linkFile(), QStringLiteral("balonmano.mdb")); !s)
        return fail(s.error());
    return 0;
}
