#include "gamedb.h"

#include "schema.h"
#include "unicase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace db {

namespace {

const QString kConnection = QStringLiteral("game");
QString g_programFolder;
QString g_openFile;
int g_unitSerial = 0;
std::function<void()> g_commitHook;

// SQLite's own checkpoint after a commit, which a log hook of ours replaces.
constexpr int AutoCheckpointFrames = 1000;

// --- SQL functions that ignore Spanish letter case --------------------------

QString fromValue(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Plain ASCII, folded the way the full comparison folds it (only A to Z
// change), or nullopt where either text holds anything else. The rival's
// line-up compares positions in every row it reads: most texts the game
// compares are ASCII, and need no pair of strings made for each comparison.
std::optional<int> compareAscii(int n1, const unsigned char *a, int n2, const unsigned char *b)
{
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    const int common = std::min(n1, n2);
    int i = 0;
    for (; i < common; ++i) {
        if ((a[i] | b[i]) & 0x80)
            return std::nullopt;
        if (const int d = fold(a[i]) - fold(b[i]))
            return d;
    }
    for (int j = i; j < n1; ++j)
        if (a[j] & 0x80)
            return std::nullopt;
    for (int j = i; j < n2; ++j)
        if (b[j] & 0x80)
            return std::nullopt;
    return n1 - n2;
}

int collateUnicase(void *, int n1, const void *s1, int n2, const void *s2)
{
    if (const auto ascii = compareAscii(n1, static_cast<const unsigned char *>(s1), n2,
                                        static_cast<const unsigned char *>(s2)))
        return *ascii;
    return unicase::compare(QString::fromUtf8(static_cast<const char *>(s1), n1),
                            QString::fromUtf8(static_cast<const char *>(s2), n2));
}

int collateSpanish(void *, int n1, const void *s1, int n2, const void *s2)
{
    return unicase::spanishOrder(QString::fromUtf8(static_cast<const char *>(s1), n1),
                                 QString::fromUtf8(static_cast<const char *>(s2), n2));
}

void sqlLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (argc == 3) {
        const QString e = fromValue(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    // "text like pattern" arrives as like(pattern, text).
    sqlite3_result_int(ctx, unicase::like(fromValue(argv[1]), fromValue(argv[0]), escape) ? 1 : 0);
}

void sqlUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, unicase::upper(fromValue(argv[0])));
}

void sqlLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, fromValue(argv[0]).toLower());
}

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant v = database.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

bool installFunctions(sqlite3 *h)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation_v2(h, "UNICASE", SQLITE_UTF8, nullptr, collateUnicase, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(h, "SPANISH", SQLITE_UTF8, nullptr, collateSpanish, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(h, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(h, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, sqlUpper, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, sqlLower, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Called by SQLite once a commit is in the write-ahead log. Setting it takes
// the place of the automatic checkpoint, so it checkpoints the same way first.
int afterCommit(void *, sqlite3 *h, const char *database, int frames)
{
    if (frames >= AutoCheckpointFrames)
        sqlite3_wal_checkpoint_v2(h, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (g_commitHook)
        g_commitHook();
    return SQLITE_OK;
}

void installCommitHook(sqlite3 *h)
{
    if (!h)
        return;
    if (g_commitHook)
        sqlite3_wal_hook(h, afterCommit, nullptr);
    else
        sqlite3_wal_autocheckpoint(h, AutoCheckpointFrames);
}

// --- error texts ------------------------------------------------------------

QString explain(const QSqlError &error)
{
    const QString raw = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    static const QRegularExpression check(QStringLiteral("CHECK constraint failed: ([^.\\s]+)\\.(\\S+)"));
    const QRegularExpressionMatch m = check.match(raw);
    if (m.hasMatch()) {
        const schema::Table *t = schema::table(m.captured(1));
        for (const schema::Column &c : t ? t->columns : std::vector<schema::Column>{}) {
            if (c.name != m.captured(2))
                continue;
            switch (c.type) {
            case schema::ColumnType::Whole16:
                return QStringLiteral("El valor de %1 (tabla %2) está fuera del rango de -32768 a 32767.")
                    .arg(c.name, t->name);
            case schema::ColumnType::Whole:
                return QStringLiteral("El valor de %1 (tabla %2) es demasiado grande.").arg(c.name, t->name);
            case schema::ColumnType::Text:
                return QStringLiteral("El texto de %1 (tabla %2) pasa de %3 caracteres.")
                    .arg(c.name, t->name)
                    .arg(schema::TextLimit);
            case schema::ColumnType::Date:
                return QStringLiteral("La fecha de %1 (tabla %2) no es válida.").arg(c.name, t->name);
            case schema::ColumnType::YesNo:
                return QStringLiteral("%1 (tabla %2) sólo admite sí o no.").arg(c.name, t->name);
            }
        }
    }
    if (raw.contains(QLatin1String("UNIQUE constraint failed")))
        return QStringLiteral("Ya existe una fila con esa clave (%1).").arg(raw.section(u':', 1).trimmed());
    return QStringLiteral("Error de la base de datos: %1").arg(raw);
}

// Whether SQLite gives a bound text back as it was given. It takes a first
// U+FEFF or U+FFFE for the order of the bytes (dropping it, and after U+FFFE
// swapping every character), and reads U+FFFE, U+FFFF and halves of
// characters back as U+FFFD.
bool keptAsGiven(const QString &text)
{
    if (!text.isEmpty() && text.front() == QChar(0xFEFF))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Why these values may not reach a statement, or empty when they may.
QString refusedValues(const QVariantList &values)
{
    for (const QVariant &v : values)
        if (v.typeId() == QMetaType::QString && !keptAsGiven(v.toString()))
            return QStringLiteral("Un texto lleva un carácter que la base de datos no guardaría como es (una marca "
                                  "de orden de bytes al principio, U+FFFE, U+FFFF o medio carácter); la orden no "
                                  "se ha ejecutado.");
    return {};
}

// Prepares and runs `sql` on `query`; gives the error text, empty on success.
QString run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!isOpen())
        return QStringLiteral("La base de datos del juego no está abierta.");
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return explain(query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        return explain(query.lastError());
    return {};
}

// --- statements kept prepared ---------------------------------------------------

// A week runs the same few dozen statements with new values; preparing each
// one again costs more than running it. Statements stay prepared on the
// connection, keyed by their text, until it closes. A statement in use is
// taken out of the store, so one run inside another gets a fresh one.
struct Prepared {
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> byText;
    quint64 connectionSerial = 0; // which opening of the connection they belong to
};
Prepared g_prepared;
quint64 g_connectionSerial = 0;
constexpr std::size_t kMaxPrepared = 256;

bool worthKeeping(const QString &sql)
{
    // A unit's savepoint names are never used again.
    return !sql.startsWith(QLatin1String("SAVEPOINT ")) && !sql.startsWith(QLatin1String("RELEASE "))
        && !sql.startsWith(QLatin1String("ROLLBACK TO "));
}

int parameterCount(const QSqlQuery &query)
{
    const QVariant v = query.result() ? query.result()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return -1;
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(v.data());
    return statement ? sqlite3_bind_parameter_count(statement) : -1;
}

// A statement lent out of the store for one run, given back (reset, values
// kept) when the run is over.
class Statement {
public:
    Statement(const QString &sql, const QVariantList &values) : m_sql(sql)
    {
        // Checked before either way of running: a kept statement binds too.
        m_error = refusedValues(values);
        if (!m_error.isEmpty()) {
            m_keep = false;
            return;
        }
        if (worthKeeping(sql) && isOpen()) {
            if (auto it = g_prepared.byText.find(sql); it != g_prepared.byText.end()) {
                m_query = std::move(it->second);
                g_prepared.byText.erase(it);
                m_ready = true;
            }
        }
        if (!m_query)
            m_query = std::make_unique<QSqlQuery>(connection());
        // Values that do not fit the statement go the plain way, which
        // reports the mismatch as it always has.
        if (m_ready && parameterCount(*m_query) != values.size())
            m_ready = false;
        if (m_ready) {
            for (int i = 0; i < values.size(); ++i)
                m_query->bindValue(i, values.at(i));
            if (!m_query->exec())
                m_error = explain(m_query->lastError());
        } else {
            m_error = run(*m_query, sql, values);
        }
    }
    ~Statement()
    {
        if (!m_query || !m_keep || !m_error.isEmpty() || !worthKeeping(m_sql) || !isOpen()
            || g_prepared.connectionSerial != g_connectionSerial)
            return;
        m_query->finish();
        if (g_prepared.byText.size() >= kMaxPrepared)
            g_prepared.byText.clear();
        g_prepared.byText.emplace(m_sql, std::move(m_query));
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    QSqlQuery *query() const { return m_query.get(); }
    const QString &error() const { return m_error; }
    // Failed while its rows were read: not kept.
    void discard() { m_keep = false; }

private:
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_ready = false;
    bool m_keep = true;
    QString m_error;
};

} // namespace

QString programFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder) { g_programFolder = folder; }

QString careerFile() { return QDir(programFolder()).filePath(QStringLiteral("balonmano.mdb")); }
QString pristineFile() { return QDir(programFolder()).filePath(QStringLiteral("balonmanoX.mdb")); }
QString linkFile() { return QDir(programFolder()).filePath(QStringLiteral("handball.udl")); }

Status open() { return openFile(careerFile()); }

namespace {

const QString kProbe = QStringLiteral("inspeccion");

// Whether SQLite's quick check finds the file whole (a read-only connection).
bool passesQuickCheck(const QSqlDatabase &probe)
{
    QSqlQuery check(probe);
    return check.exec(QStringLiteral("pragma quick_check")) && check.next()
        && check.value(0).toString() == QLatin1String("ok");
}

Outcome<QMap<QString, QStringList>> tablesOf(const QSqlDatabase &probe)
{
    QMap<QString, QStringList> found;
    QSqlQuery names(probe);
    if (!names.exec(QStringLiteral("select name from sqlite_schema where type = 'table'")))
        return Outcome<QMap<QString, QStringList>>::failure(names.lastError().text());
    while (names.next()) {
        const QString table = names.value(0).toString();
        QSqlQuery columns(probe);
        columns.prepare(QStringLiteral("select name from pragma_table_info(?) order by cid"));
        columns.addBindValue(table);
        if (!columns.exec())
            return Outcome<QMap<QString, QStringList>>::failure(columns.lastError().text());
        QStringList list;
        while (columns.next())
            list << columns.value(0).toString();
        found.insert(table.toLower(), list);
    }
    return found;
}

} // namespace

Outcome<QMap<QString, QStringList>> inspectFile(const QString &path)
{
    using Result = Outcome<QMap<QString, QStringList>>;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(absolute);
    QFile file(absolute);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("No se puede leer el archivo %1: no hay permiso para leerlo o el disco falla.").arg(shown));
    const QByteArray head = file.read(100);
    file.close();
    // SQLite takes an empty file for an empty database; for the game it is no database at all.
    if (head.isEmpty())
        return Result::failure(QStringLiteral("El archivo %1 está vacío: no es una base de datos del juego.").arg(shown));
    if (!head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Result::failure(QStringLiteral("El archivo %1 no es una base de datos del juego.").arg(shown));
    if (head.size() < 100)
        return Result::failure(QStringLiteral("La base de datos %1 está dañada: el archivo está cortado.").arg(shown));

    // Read only, so a damaged file is never "repaired" or rewritten by the look.
    Result tables = Result::failure(QString());
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kProbe);
        probe.setDatabaseName(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        if (probe.open() && installTextFunctions(probe) && passesQuickCheck(probe))
            tables = tablesOf(probe);
        probe.close();
    }
    QSqlDatabase::removeDatabase(kProbe);
    // SQLite's own account of the damage is English and of no use to the player.
    if (!tables)
        return Result::failure(QStringLiteral("La base de datos %1 está dañada.").arg(shown));
    return tables;
}

Status openFile(const QString &path, bool create)
{
    close();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!create && !QFileInfo::exists(absolute))
        return Status::failure(QStringLiteral("No se encuentra la base de datos %1.").arg(QDir::toNativeSeparators(absolute)));
    // Switching to the write-ahead log writes into the file: a damaged one is
    // refused before it is opened for writing, so a failed open changes nothing.
    if (!create) {
        if (auto looked = inspectFile(absolute); !looked)
            return Status::failure(looked.error());
        // A file its owner marked read-only stays untouched, even for an
        // administrator whom the system would let write.
        if (!QFileInfo(absolute).permissions().testFlag(QFileDevice::WriteOwner))
            return Status::failure(QStringLiteral("La base de datos %1 es de sólo lectura.").arg(QDir::toNativeSeparators(absolute)));
    }

    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    // A URI in read-write mode, so a missing file is never created behind our back.
    database.setDatabaseName(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)
                             + (create ? QString() : QStringLiteral("?mode=rw")));
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!database.open()) {
        const QString why = database.lastError().text();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return Status::failure(QStringLiteral("No se puede abrir la base de datos %1: %2")
                                   .arg(QDir::toNativeSeparators(absolute), why));
    }
    sqlite3 *h = handleOf(database);
    // SQLite quietly opens a write-protected file read-only; the game must write.
    if (h && !create && sqlite3_db_readonly(h, "main") == 1) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return Status::failure(QStringLiteral("La base de datos %1 es de sólo lectura.").arg(QDir::toNativeSeparators(absolute)));
    }
    if (!h || !installFunctions(h)) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        return Status::failure(QStringLiteral("No se pueden preparar las funciones de texto de la base de datos."));
    }
    // A career must survive a killed program and a lost power supply: the
    // write-ahead log keeps every unit whole, and a full sync at each commit
    // makes a committed unit last (one sync per commit, not the rollback
    // journal's several). The generator's files keep the plain journal.
    if (!create) {
        QSqlQuery pragma(database);
        if (!pragma.exec(QStringLiteral("pragma journal_mode=wal")) || !pragma.exec(QStringLiteral("pragma synchronous=full"))) {
            const QString why = pragma.lastError().text();
            pragma = QSqlQuery();
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConnection);
            return Status::failure(QStringLiteral("No se puede preparar la base de datos %1: %2")
                                       .arg(QDir::toNativeSeparators(absolute), why));
        }
    }
    if (!create && g_commitHook)
        installCommitHook(h);
    g_openFile = absolute;
    g_prepared.byText.clear();
    g_prepared.connectionSerial = ++g_connectionSerial;
    return {};
}

void close()
{
    // Prepared statements hold the connection open; they go first.
    g_prepared.byText.clear();
    ++g_connectionSerial;
    if (!QSqlDatabase::contains(kConnection))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(kConnection, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    g_openFile.clear();
}

bool isOpen() { return QSqlDatabase::contains(kConnection) && connection().isOpen(); }

QString openFileName() { return g_openFile; }

void setCommitHook(std::function<void()> hook)
{
    g_commitHook = std::move(hook);
    if (isOpen())
        installCommitHook(handleOf(connection()));
}

QSqlDatabase connection() { return QSqlDatabase::database(kConnection, false); }

bool installTextFunctions(const QSqlDatabase &database)
{
    sqlite3 *h = handleOf(database);
    return h && installFunctions(h);
}

Outcome<Rows> select(const QString &sql, const QVariantList &values)
{
    Statement statement(sql, values);
    if (!statement.error().isEmpty())
        return Outcome<Rows>::failure(statement.error());
    QSqlQuery &query = *statement.query();
    std::vector<QSqlRecord> rows;
    while (query.next())
        rows.push_back(query.record());
    if (query.lastError().isValid()) {
        statement.discard();
        return Outcome<Rows>::failure(explain(query.lastError()));
    }
    return Rows(std::move(rows));
}

Outcome<int> exec(const QString &sql, const QVariantList &values)
{
    Statement statement(sql, values);
    if (!statement.error().isEmpty())
        return Outcome<int>::failure(statement.error());
    return statement.query()->numRowsAffected();
}

Outcome<QVariant> scalar(const QString &sql, const QVariantList &values)
{
    Outcome<Rows> rows = select(sql, values);
    if (!rows)
        return Outcome<QVariant>::failure(rows.error());
    return rows.value().first(0);
}

Outcome<int> count(const QString &sql, const QVariantList &values)
{
    Outcome<Rows> rows = select(sql, values);
    if (!rows)
        return Outcome<int>::failure(rows.error());
    return rows.value().count();
}

bool fitsWhole16(qint64 value) { return value >= -32768 && value <= 32767; }

// --- units of work ------------------------------------------------------------

Unit::Unit()
{
    m_name = QStringLiteral("unidad%1").arg(++g_unitSerial);
    sqlite3 *h = isOpen() ? handleOf(connection()) : nullptr;
    m_outermost = h && sqlite3_get_autocommit(h) != 0;
    Outcome<int> r = exec(QStringLiteral("SAVEPOINT ") + m_name);
    m_started = r.ok();
    m_open = m_started;
    if (!m_started)
        m_error = r.error();
}

Unit::~Unit()
{
    if (m_open)
        rollback();
}

Status Unit::commit()
{
    if (!m_open)
        return Status::failure(QStringLiteral("La unidad de trabajo ya estaba cerrada."));
    Outcome<int> r = exec(QStringLiteral("RELEASE ") + m_name);
    if (!r) {
        rollback();
        return Status::failure(r.error());
    }
    m_open = false;
    return {};
}

void Unit::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // The outermost unit ends its transaction unwritten. Rolling back to the
    // savepoint and releasing it would commit the pages it had touched, put
    // back as they were: a needless write and sync of the career file.
    if (m_outermost && exec(QStringLiteral("ROLLBACK")).ok())
        return;
    exec(QStringLiteral("ROLLBACK TO ") + m_name);
    exec(QStringLiteral("RELEASE ") + m_name);
}

} // namespace db
