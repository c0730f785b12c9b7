/*
 * Holds the game database's table layout as data and turns it into SQL. The layout is built once,
 * on the first call to tables(), and lives for the rest of the run, so the pointers that table()
 * hands out stay valid. createStatements walks that list twice. The first pass writes one CREATE
 * TABLE per table, giving each column its SQLite type, its key or unique mark and one named CHECK
 * that keeps the value inside its ColumnType. The second pass writes one CREATE INDEX per indexed
 * column. Every column name reaches SQL through quoted().
 */
#include "schema.h"

namespace schema {

namespace {

using T = ColumnType;

// Each entry gives the name, the columns in stored order, the key (empty for none), the unique
// columns and the indexed columns. Tables come out in this order, and so do their CREATE TABLE
// statements.
std::vector<Table> buildTables()
{
    // Names must stay exactly as stored. "Partidos_ Ganados" holds a blank and "select" is an SQL
    // keyword, so quoted() writes them as [Partidos_ Ganados] and [select].
    return {
        {"datos_jugador",
         {{"jornada", T::Whole}, {"nombre", T::Text}, {"apellidos", T::Text},
          {"idequipo", T::Whole}, {"NombreEquipo", T::Text}},
         {}, {}, {}},
        {"entrenadores",
         {{"idEntrenador", T::Whole}, {"nombre", T::Text}, {"apellidos", T::Text},
          {"confianza_directivos", T::Whole}, {"confianza_publico", T::Whole},
          {"puntuacion", T::Whole}},
         "idEntrenador", {}, {}},
        {"equipos",
         {{"idequipo", T::Whole16}, {"NombreEquipo", T::Text}, {"codpais", T::Whole},
          {"categoria", T::Whole}},
         "idequipo", {"NombreEquipo"}, {}},
        {"jugadores",
         {{"idjugador", T::Whole16}, {"idequipo", T::Whole16}, {"Nombre", T::Text},
          {"Apellidos", T::Text}, {"Edad", T::Whole}, {"Posicion", T::Text},
          {"Media", T::Whole}, {"Dorsal", T::Whole16}, {"Nacionalidad", T::Text},
          {"Ficha", T::Whole}, {"Clausula_Recision", T::Whole}, {"Lesiones", T::Whole},
          {"venta", T::Whole}, {"Partidos", T::Whole}, {"Goles", T::Whole},
          {"Lanzamientos", T::Whole}, {"Años_Contrato", T::Whole}},
         // Squads, line-ups and bids look players up by club every week, and
         // the rivals' signings by position.
         "idjugador", {}, {"idequipo", "Posicion"}},
        {"lesiones", {{"idlesion", T::Whole}, {"nombre_lesion", T::Text}}, "idlesion", {}, {}},
        {"asobal",
         {{"teams", T::Whole}, {"puesto_anterior", T::Whole}, {"Puesto_Actual", T::Whole},
          {"Partidos_ Ganados", T::Whole}, {"Partidos_Empatados", T::Whole},
          {"Partidos_Perdidos", T::Whole}, {"Goles_Favor", T::Whole},
          {"Goles_Contra", T::Whole}, {"Puntos", T::Whole}},
         "teams", {}, {}},
        {"liga_asobal",
         {{"idpartido", T::Whole}, {"jornada", T::Whole}, {"fecha", T::Date},
          {"pos_equipo_local", T::Whole}, {"pos_equipo_visitante", T::Whole},
          {"goles_equipo_local", T::Whole}, {"goles_equipo_visitante", T::Whole}},
         "idpartido", {}, {}},
        {"pretemporada",
         {{"idpartido", T::Whole}, {"equipo_local", T::Whole}, {"equipo_visitante", T::Whole},
          {"fecha", T::Date}},
         "idpartido", {}, {}},
        {"calendario",
         {{"semana", T::Whole16}, {"idpartido", T::Whole}, {"fecha", T::Date}},
         "semana", {}, {}},
        {"caja",
         {{"semana", T::Whole}, {"ingresos_Taquilla", T::Whole}, {"Ingresos_Publi", T::Whole},
          {"ingresos_TV", T::Whole}, {"Ingresos_Venta_Jugador", T::Whole},
          {"Ingresos_Tienda", T::Whole}, {"Gastos_Fichajes", T::Whole},
          {"Gastos_Despido", T::Whole}, {"Gastos_Fichas", T::Whole},
          {"Gastos_Hospitales", T::Whole}, {"Gastos_Empleados", T::Whole},
          {"Gastos_Remodelaciones", T::Whole}, {"Ingresos", T::Whole}, {"Gastos", T::Whole},
          {"Caja", T::Whole}},
         "semana", {}, {}},
        {"infoteams", {{"idequipo", T::Whole}, {"presupuesto", T::Whole}}, "idequipo", {}, {}},
        {"selects",
         {{"select", T::Text}, {"jornada", T::Whole}, {"oferta", T::Whole},
          {"clausula", T::Whole}, {"ficha", T::Whole}, {"jugador", T::Whole16},
          {"observaciones", T::Text}, {"sql_coste", T::Text}},
         {}, {}, {}},
        {"jugar",
         {{"idequipo", T::Whole}, {"idjugador", T::Whole}, {"Nombre", T::Text},
          {"Apellidos", T::Text}, {"Media", T::Whole}, {"Posicion", T::Text},
          {"num_posicion", T::Whole}},
         {}, {}, {}},
        {"miequipo",
         {{"Pos_Partido", T::Text}, {"idequipo", T::Whole}, {"idjugador", T::Whole},
          {"Nombre", T::Text}, {"Apellidos", T::Text}, {"Media", T::Whole},
          {"Posicion", T::Text}, {"orden", T::Whole}},
         "Pos_Partido", {}, {}},
        {"entradas", {{"idPrecio", T::Whole}, {"precio_entrada", T::Whole}}, "idPrecio", {}, {}},
        {"estadios",
         {{"idequipo", T::Whole}, {"Nombre", T::Text}, {"min_gradas", T::Whole16},
          {"focos", T::Whole}, {"marcadores", T::Whole}, {"calefaccion", T::YesNo},
          {"accesos", T::Whole}, {"enfermeria", T::Whole}, {"tienda", T::YesNo},
          {"lavabos", T::Whole}, {"cafeteria", T::YesNo}, {"parking", T::YesNo}},
         "idequipo", {}, {}},
        {"televisiones", {{"idTelevision", T::Whole}, {"NombreTV", T::Text}}, "idTelevision", {}, {}},
    };
}

// Whole and Whole16 are held to the signed 32-bit and 16-bit limits, so a Whole16 value of 40000
// is refused. Text may not pass TextLimit characters. A date must equal date() of itself, as
// "2005-09-03" does. YesNo accepts only 0 or 1.
QString checkFor(const Column &c)
{
    const QString q = quoted(c.name);
    switch (c.type) {
    case T::Whole:
        return QStringLiteral("%1 BETWEEN -2147483648 AND 2147483647").arg(q);
    case T::Whole16:
        return QStringLiteral("%1 BETWEEN -32768 AND 32767").arg(q);
    case T::Text:
        return QStringLiteral("length(%1) <= %2").arg(q).arg(TextLimit);
    case T::Date:
        return QStringLiteral("%1 = date(%1)").arg(q);
    case T::YesNo:
        return QStringLiteral("%1 IN (0, 1)").arg(q);
    }
    // Reached only for a value outside the five enumerators.
    return {};
}

// Date is stored as TEXT like Text. Whole, Whole16 and YesNo all become INTEGER.
QString typeName(ColumnType type)
{
    switch (type) {
    case T::Text:
    case T::Date:
        return QStringLiteral("TEXT");
    default:
        return QStringLiteral("INTEGER");
    }
}

} // namespace

const std::vector<Table> &tables()
{
    // A function-local static is initialised once, on first use, by the language's own guarantee,
    // and never rebuilt.
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table *table(const QString &name)
{
    // A linear search that ignores letter case, so "JUGADORES" finds jugadores. Gives nullptr when
    // no table has the name.
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString quoted(const QString &column)
{
    static const QStringList keywords = {QStringLiteral("select")};
    // Only a name with a blank, or "select" in any case, is bracketed. "idequipo" is returned as
    // it is.
    if (column.contains(u' ') || keywords.contains(column, Qt::CaseInsensitive))
        return u'[' + column + u']';
    return column;
}

QStringList createStatements()
{
    QStringList out;
    for (const Table &t : tables()) {
        QStringList parts;
        for (const Column &c : t.columns) {
            QString def = QStringLiteral("%1 %2").arg(quoted(c.name), typeName(c.type));
            // In SQLite an INTEGER PRIMARY KEY column becomes the table's rowid. For equipos this
            // line gives "idequipo INTEGER PRIMARY KEY NOT NULL CONSTRAINT "equipos.idequipo"
            // CHECK (idequipo BETWEEN -32768 AND 32767)".
            if (c.name == t.key)
                def += QStringLiteral(" PRIMARY KEY NOT NULL");
            if (t.unique.contains(c.name))
                def += QStringLiteral(" UNIQUE");
            // The constraint's name is what a refused value reports.
            def += QStringLiteral(" CONSTRAINT \"%1.%2\" CHECK (%3)").arg(t.name, c.name, checkFor(c));
            parts << def;
        }
        // Column definitions are joined one per line, so the statement reads like the layout
        // above.
        out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(t.name, parts.join(QStringLiteral(",\n  ")));
    }
    // Indexes follow every table and are named table_column. For example: "CREATE INDEX
    // jugadores_Posicion ON jugadores (Posicion)".
    for (const Table &t : tables())
        for (const QString &c : t.indexed)
            out << QStringLiteral("CREATE INDEX %1_%2 ON %1 (%3)").arg(t.name, c, quoted(c));
    return out;
}

} // namespace schema
