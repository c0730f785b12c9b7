#pragma once

// A week's match set up in the database the way the weeks leave it: the
// career's club, its fourteen slots filled, the rival's seven on court.

#include "gamedb.h"
#include "vocab.h"

#include <QString>

namespace matchfixture {

inline QString clubName(int club)
{
    return db::scalar("select NombreEquipo from equipos where idequipo=?", {club}).value().toString();
}

inline bool setCareer(int club, int week = 1)
{
    return db::exec("update datos_jugador set idequipo=?, NombreEquipo=?, jornada=?", {club, clubName(club), week}).ok();
}

// The club's first fourteen players, by id, in slot order.
inline bool fillSquad(int club)
{
    auto players = db::select("select * from jugadores where idequipo=? order by idjugador limit 14", {club});
    if (!players || players.value().count() < 14)
        return false;
    for (int i = 0; i < 14; ++i) {
        const QSqlRecord &p = players.value().at(i);
        if (!db::exec("update miequipo set idequipo=?, idjugador=?, Nombre=?, Apellidos=?, Media=?, Posicion=? "
                      "where orden=?",
                      {club, p.value("idjugador"), p.value("Nombre"), p.value("Apellidos"), p.value("Media"),
                       p.value("Posicion"), i + 1})
                 .ok())
            return false;
    }
    return true;
}

// The rival's best player of each position, as the weekly turn picks them.
inline bool fillRival(int club)
{
    if (!db::exec("delete from jugar").ok())
        return false;
    for (const vocab::Position &pos : vocab::positions) {
        auto p = db::select("select * from jugadores where idequipo=? and Posicion=? order by Media desc limit 1",
                            {club, QString::fromUtf8(pos.text)});
        if (!p || p.value().isEmpty())
            continue;
        const QSqlRecord &r = p.value().at(0);
        if (!db::exec("insert into jugar values(?,?,?,?,?,?,?)",
                      {club, r.value("idjugador"), r.value("Nombre"), r.value("Apellidos"), r.value("Media"),
                       r.value("Posicion"), pos.number})
                 .ok())
            return false;
    }
    return true;
}

inline bool setPrices(int ticket, int board)
{
    return db::exec("update entradas set precio_entrada=? where idPrecio=1", {ticket}).ok()
        && db::exec("update entradas set precio_entrada=? where idPrecio=2", {board}).ok();
}

} // namespace matchfixture
