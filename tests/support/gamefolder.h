#pragma once

#include "outcome.h"

#include <QString>
#include <QTemporaryDir>

// A private copy of the game's folder for one test: the shipped pristine
// database as both balonmanoX.mdb and balonmano.mdb, and the data-link file.
// The game database connection is opened on the copy and closed again when
// the folder goes away.
class GameFolder {
public:
    enum Content { Shipped, EmptyTables };
    explicit GameFolder(Content content = Shipped);
    ~GameFolder();

    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Runs a statement that must succeed in a test; fails the test otherwise.
#define EXEC_OK(...) \
    do { auto r__ = db::exec(__VA_ARGS__); QVERIFY2(r__.ok(), qPrintable(r__.error())); } while (0)

// The shipped pristine database of this build.
QString shippedPristine();
