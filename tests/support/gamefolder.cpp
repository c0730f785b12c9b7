/*
 * Sets up a temporary game folder for a test and points the db layer at it. With Shipped, the
 * pristine database is copied under both file names and opened. With EmptyTables, a new
 * balonmano.mdb is opened and the schema's create statements are run in it. The title and
 * instructions files are copied too, but only the database steps and the data-link write count
 * toward ok(). The destructor closes the connection and then clears the program folder.
 */
#include "gamefolder.h"

#include "datalink.h"
#include "gamedb.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

QString shippedPristine() { return QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("balonmanoX.mdb")); }

GameFolder::GameFolder(Content content)
{
    // For looking at the screens with a player's larger font: DORU_FONT_PT
    // sets the toolkit's font size before any screen is built.
    if (const int points = qEnvironmentVariableIntValue("DORU_FONT_PT"); points > 0 && qobject_cast<QGuiApplication *>(qApp)) {
        QFont font = QGuiApplication::font();
        font.setPointSize(points);
        QGuiApplication::setFont(font);
    }
    // If the temporary directory could not be made, m_ok stays false and the db layer is left
    // untouched.
    if (!m_dir.isValid())
        return;
    db::setProgramFolder(m_dir.path());
    if (content == Shipped) {
        m_ok = QFile::copy(shippedPristine(), file(QStringLiteral("balonmanoX.mdb")))
            && QFile::copy(shippedPristine(), file(QStringLiteral("balonmano.mdb")));
        // Setting these permissions makes both copies owner-writable whatever the source file's
        // permissions are.
        QFile::setPermissions(file(QStringLiteral("balonmano.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(file(QStringLiteral("balonmanoX.mdb")), QFile::ReadOwner | QFile::WriteOwner);
        // Because of the short-circuit, the database is not opened when either copy failed.
        m_ok = m_ok && db::open().ok();
    } else {
        m_ok = db::openFile(file(QStringLiteral("balonmano.mdb")), true).ok();
        // Each statement runs only while every earlier step has succeeded.
        for (const QString &sql : schema::createStatements())
            m_ok = m_ok && db::exec(sql).ok();
    }
    // The files shipped beside the program, for the screens that show them.
    for (const char *shipped : {"titulo.svg", "instrucciones.htm"})
        QFile::copy(QDir(QStringLiteral(GAME_DIR)).filePath(QLatin1String(shipped)), file(QLatin1String(shipped)));
    m_ok = m_ok && datalink::write(file(QStringLiteral("handball.udl")), QStringLiteral("balonmano.mdb")).ok();
}

GameFolder::~GameFolder()
{
    // The connection is closed before the folder setting is cleared, and the temporary directory
    // is removed after this body.
    db::close();
    db::setProgramFolder(QString());
}

QString GameFolder::file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
