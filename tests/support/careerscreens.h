#pragma once

// A new career as a person starts it: from the main menu through the
// new-career screen, then the pre-season's plan.

#include "alinear.h"
#include "drive.h"
#include "form1.h"
#include "gamedb.h"
#include "liga_manager.h"
#include "panel_control_manager.h"
#include "pretemporada.h"
#include "testseam.h"
#include "vocab.h"

#include <QTest>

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

// One action of a pre-season plan: P picks the first German club, N is
// "No Jugar", B is "Borrar Partido".
inline void planAction(Pretemporada &p, QChar action)
{
    switch (action.unicode()) {
    case u'P':
        pickClub(p, firstForeignClub());
        return;
    case u'N':
        drive::click(p.cmdNoJugar);
        return;
    case u'B':
        drive::click(p.cmdBorrar);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no pre-season action is written '%1'").arg(action)));
}

// Plans the pre-season from a string of actions, as planAction reads them.
inline void plan(Pretemporada &p, const QString &actions)
{
    pickCountry(p, 2);
    for (const QChar a : actions)
        planAction(p, a);
}

// The fourteen slots filled through the squad screen: each court place takes
// the best player of its position, the bench the best of the rest.
inline void fillSquad(Alinear &a, int club)
{
    QList<int> used;
    for (int slot = 0; slot < 14; ++slot) {
        QString sql = "select idjugador from jugadores where idequipo=?";
        QVariantList values{club};
        if (slot < int(vocab::positions.size())) {
            sql += " and Posicion=?";
            values << QString::fromUtf8(vocab::positions[std::size_t(slot)].text);
        }
        for (int id : used)
            sql += QString(" and idjugador<>%1").arg(id);
        const int id = db::scalar(sql + " order by Media desc, idjugador limit 1", values).value().toInt();
        QVERIFY2(id > 0, qPrintable(QString("nobody for slot %1").arg(slot)));
        used << id;
        drive::pickById(a.DataGrid1, id);
        drive::pressRow(a.list1, slot);
        drive::click(a.cmdAñadir);
    }
    QCOMPARE(db::count("select * from miequipo where idjugador<>0").value(), 14);
}

// The ways out of a career from the panel.
enum class LeaveBy { Salir, CloseBox };

// Asks to leave the career from the panel, by SALIR or by the close box;
// the answer to its question is the test's to queue.
inline void askToLeave(LeaveBy by)
{
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    switch (by) {
    case LeaveBy::Salir:
        drive::click(panel.Command4);
        return;
    case LeaveBy::CloseBox:
        panel.window()->close();
        return;
    }
    QFAIL("a way out of the panel that nothing takes");
}

// Leaves the career from the panel as the player does: SALIR pressed (or the
// close box), its one question answered "Sí", and the menu on show. False,
// with the reason logged, when it did not go so; a test checks it, so that
// none passes on a question left unanswered.
[[nodiscard]] inline bool leaveCareer(LeaveBy by = LeaveBy::Salir)
{
    const qsizetype asked = platform::testing::shownMessages().size();
    platform::testing::answerNext(platform::MsgAnswer::Yes);
    askToLeave(by);
    const QList<platform::testing::ShownMessage> &boxes = platform::testing::shownMessages();
    if (boxes.size() != asked + 1) {
        qWarning("leaving the career asked %d questions, not one", int(boxes.size() - asked));
        return false;
    }
    if (boxes.last().buttons != platform::MsgButtons::YesNo) {
        qWarning("leaving the career did not ask Yes or No: %s", qPrintable(boxes.last().text));
        return false;
    }
    if (screen<Panel_Control_Manager>().isLoaded() || !screen<Form1>().isShown()) {
        qWarning("\"Sí\" did not take the career back to the menu");
        return false;
    }
    return true;
}

} // namespace careerscreens

// Rows of a data-driven test choose their way out by it.
Q_DECLARE_METATYPE(careerscreens::LeaveBy)
