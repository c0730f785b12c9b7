#pragma once

// A new career as a person starts it: from the main menu through the
// new-career screen, then the pre-season's plan.

#include "drive.h"
#include "form1.h"
#include "gamedb.h"
#include "liga_manager.h"
#include "pretemporada.h"

#include <functional>

namespace careerscreens {

using platform::screen;

// Opens the new-career screen from the menu and runs `script` inside it.
inline void throughMenu(const std::function<void(Liga_Manager &)> &script)
{
    screen<Form1>().show();
    platform::testing::onNextModal([script](platform::Screen &) { script(screen<Liga_Manager>()); });
    drive::click(screen<Form1>().Command4);
}

inline void chooseClub(Liga_Manager &s, int clubId) { drive::click(s.crests[size_t(clubId - 1)]); }

inline void newCareer(const QString &nombre, const QString &apellidos, int clubId)
{
    throughMenu([&](Liga_Manager &s) {
        drive::type(s.txtNombre, nombre);
        drive::type(s.txtApellidos, apellidos);
        chooseClub(s, clubId);
        drive::click(s.cmdSeguir);
    });
}

inline void pickCountry(Pretemporada &p, int code) { drive::click(p.countryButtons[size_t(code - 1)]); }

// Picks the club of that name in the list, as a click on its line.
inline void pickClub(Pretemporada &p, const QString &name)
{
    platform::DataList *list = p.DataList1;
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                      Qt::MatchExactly);
    QVERIFY2(!hits.isEmpty(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
}

inline QString firstForeignClub()
{
    return db::scalar("select NombreEquipo from equipos where codpais=2 order by idequipo").value().toString();
}

// Plans the pre-season from a string of actions: P picks the first German
// club, N is "No Jugar", B is "Borrar Partido".
inline void plan(Pretemporada &p, const QString &actions)
{
    pickCountry(p, 2);
    for (const QChar a : actions) {
        if (a == u'P')
            pickClub(p, firstForeignClub());
        else if (a == u'N')
            drive::click(p.cmdNoJugar);
        else if (a == u'B')
            drive::click(p.cmdBorrar);
    }
}

} // namespace careerscreens
