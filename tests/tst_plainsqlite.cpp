// Players open the shipped files in the sqlite3 shell or a database browser
// to look at squads and edit them. Those tools know none of the game's own
// collations or functions, so the files must be readable without them.

#include <QDir>
#include <QStringList>
#include <QTest>

#include <sqlite3.h>

namespace {

// A connection of the plain SQLite library: nothing of the game registered.
class PlainFile {
public:
    explicit PlainFile(const QString &path)
    {
        m_ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK;
    }
    ~PlainFile() { sqlite3_close(m_db); }
    bool ok() const { return m_ok; }

    // Runs a query to its end; the rows as text, or the error in `error`.
    QList<QStringList> rows(const QString &sql, QString *error)
    {
        QList<QStringList> out;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            out << row;
        }
        if (rc != SQLITE_DONE)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_ok = false;
};

QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

} // namespace

class TestPlainSqlite : public QObject {
    Q_OBJECT

private slots:
    void everyTableAndIndexReads_data();
    void everyTableAndIndexReads();
};

void TestPlainSqlite::everyTableAndIndexReads_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("career") << QStringLiteral("balonmano.mdb");
    QTest::newRow("pristine") << QStringLiteral("balonmanoX.mdb");
}

void TestPlainSqlite::everyTableAndIndexReads()
{
    QFETCH(QString, file);
    PlainFile db(QDir(QStringLiteral(GAME_DIR)).filePath(file));
    QVERIFY(db.ok());
    QString error;

    const auto tables = db.rows(QStringLiteral("select name from sqlite_master where type='table'"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(tables.size(), 17);
    for (const QStringList &t : tables) {
        const QString table = quotedName(t[0]);
        // Every column compared and sorted the way a browser filters and
        // orders a grid: an unknown collation fails exactly here.
        const auto columns = db.rows(QStringLiteral("select name from pragma_table_info(%1)").arg(u'\'' + t[0] + u'\''),
                                     &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &c : columns) {
            const QString column = quotedName(c[0]);
            db.rows(QStringLiteral("select * from %1 where %2 = %2 or %2 is null order by %2").arg(table, column),
                    &error);
            QVERIFY2(error.isEmpty(), qPrintable(t[0] + u'.' + c[0] + QStringLiteral(": ") + error));
        }
        const auto all = db.rows(QStringLiteral("select count(*) from %1").arg(table), &error);
        QVERIFY2(error.isEmpty(), qPrintable(t[0] + QStringLiteral(": ") + error));

        // Each index read through itself, in its own order.
        const auto indexes = db.rows(QStringLiteral("select name from pragma_index_list(%1)").arg(u'\'' + t[0] + u'\''),
                                     &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QStringList &i : indexes) {
            const auto keys = db.rows(QStringLiteral("select name from pragma_index_info(%1)").arg(u'\'' + i[0] + u'\''),
                                      &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QStringList order;
            for (const QStringList &k : keys)
                order << quotedName(k[0]);
            const auto counted = db.rows(QStringLiteral("select count(*) from (select %1 from %2 indexed by %3 "
                                                        "where %4 is not null order by %1)")
                                             .arg(order.join(u','), table, quotedName(i[0]), order.first()),
                                         &error);
            QVERIFY2(error.isEmpty(), qPrintable(i[0] + QStringLiteral(": ") + error));
            QCOMPARE(counted.first().first(), all.first().first());
        }
    }
    // The whole file, every index entry included, checked by the library itself.
    const auto check = db.rows(QStringLiteral("pragma integrity_check"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(check.first().first(), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestPlainSqlite)
#include "tst_plainsqlite.moc"
