/*
 * Seeds a small game database for the weekly turn's tests through db::exec, one helper per group
 * of tables. world() runs clubs, openWeek, stadium, squadSlots and channels in that order, and
 * players go in separately through add(). The constants name the user's club, a rival, the foreign
 * club, the week and the cash that openWeek writes. cash, clubOf and committed read state back so
 * tests can check it.
 */
#pragma once

// A small world for the weekly turn's tests: four league clubs, a foreign
// club, the youth squad and the released players; the user manages club 2
// ("BM CIUDAD REAL") in week 10 with a cash-book row for the week.

#include "gamedb.h"

#include <QString>
#include <QVariant>

namespace turnworld {

inline constexpr int UserClub = 2;
inline constexpr int Rival = 1;
inline constexpr int Foreign = 20;
inline constexpr int Week = 10;
inline constexpr qint64 OpeningCash = 5000000;

inline void clubs()
{
    // id, name, country, category
    const struct { int id; const char *name; int country; int category; } rows[] = {
        {1, "F.C. BARCELONA", 1, 1}, {2, "BM CIUDAD REAL", 1, 2}, {3, "CAJA ESPAÑA ADEMAR DE LEÓN", 1, 3},
        {4, "BM ALTEA", 1, 4}, {20, "HC Nordwald", 2, 5}, {84, "JUVENILES", 0, 6}, {85, "JUGADORES LIBRES", 0, 7}};
    // Each club also gets an infoteams row of 1000000. Only ids 1 to 4 join asobal below, so clubs
    // 20, 84 and 85 stay out of the league table.
    for (const auto &r : rows) {
        db::exec("insert into equipos values(?,?,?,?)", {r.id, QString::fromUtf8(r.name), r.country, r.category});
        db::exec("insert into infoteams values(?,?)", {r.id, 1000000});
    }
    for (int id = 1; id <= 4; ++id)
        db::exec("insert into asobal values(?,?,?,0,0,0,0,0,0)", {id, id, id});
}

inline void openWeek(int week = Week)
{
    // Clearing first keeps a single career row even when openWeek runs twice. Likewise the week's
    // caja row is replaced, not added to, with OpeningCash in its last column.
    db::exec("delete from datos_jugador");
    db::exec("insert into datos_jugador values(?,'Ana','Ruiz',?,'BM CIUDAD REAL')", {week, UserClub});
    db::exec("delete from caja where semana=?", {week});
    db::exec("insert into caja values(?,0,0,0,0,0,0,0,5000,0,1000,0,0,6000,?)", {week, OpeningCash});
}

inline void stadium(bool shop = false, int seats = 5000)
{
    // The user's stadium row is replaced, with shop written as 1 or 0.
    db::exec("delete from estadios where idequipo=?", {UserClub});
    db::exec("insert into estadios values(?,'Quijote Arena',?,0,1,0,1,0,?,1,0,0)", {UserClub, seats, shop ? 1 : 0});
}

inline void squadSlots()
{
    const char *keys[] = {"PORTERO", "EXTREMO IZQUIERDO", "EXTREMO DERECHO", "LATERAL IZQUIERDO", "LATERAL DERECHO",
                           "PIVOTE", "CENTRAL", "SUPLENTE1", "SUPLENTE2", "SUPLENTE3", "SUPLENTE4", "SUPLENTE5",
                           "SUPLENTE6", "SUPLENTE7"};
    // Fourteen slots, with orden running from 1 to 14, each keyed by its position name and holding
    // no player yet.
    for (int i = 0; i < 14; ++i)
        db::exec("insert into miequipo values(?,?,0,?,'',0,'',?)", {keys[i], UserClub, keys[i], i + 1});
}

inline void channels()
{
    const char *names[] = {"TVE 1", "La 2", "Antena 3", "Cuatro", "Telecinco", "La Sexta", "Teledeporte"};
    for (int i = 0; i < 7; ++i)
        db::exec("insert into televisiones values(?,?)", {i + 1, names[i]});
}

// The defaults let a test give only id and club. media is a QVariant, so a test can store a value
// other than an int.
struct Player {
    int id;
    int club;
    QString posicion = QStringLiteral("Pivote");
    QVariant media = 70;
    QString nombre = QStringLiteral("Nombre");
    QString apellidos = QStringLiteral("Apellido");
    int dorsal = 1;
    qint64 ficha = 30000;
    qint64 clausula = 100000;
    int venta = 0;
};

inline void add(const Player &p)
{
    // Age 24 and nationality España are fixed for every player added.
    db::exec("insert into jugadores values(?,?,?,?,24,?,?,?,'España',?,?,0,?,0,0,0,3)",
             {p.id, p.club, p.nombre, p.apellidos, p.posicion, p.media, p.dorsal, p.ficha, p.clausula, p.venta});
}

// Everything but the players.
inline void world(int week = Week)
{
    clubs();
    openWeek(week);
    stadium();
    squadSlots();
    channels();
}

inline qint64 cash(const char *column, int week = Week)
{
    // The column name is spliced into the query text because a bound parameter cannot name a
    // column. column must therefore be a caja column name.
    return db::scalar(QStringLiteral("select %1 from caja where semana=?").arg(QLatin1String(column)), {week})
        .value()
        .toLongLong();
}

inline int clubOf(int player)
{
    return db::scalar("select idequipo from jugadores where idjugador=?", {player}).value().toInt();
}

// True when no unit of work is open: the connection can begin a transaction.
inline bool committed()
{
    // If begin succeeds, no transaction was open, and it is rolled back at once to leave the
    // connection as it was. A failing begin is taken to mean a unit of work is still open.
    if (!db::exec("begin").ok())
        return false;
    db::exec("rollback");
    return true;
}

} // namespace turnworld
