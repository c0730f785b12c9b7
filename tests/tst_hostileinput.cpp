// Every text and amount box of the game, fed the shared table of bad inputs
// through its real screen: what the box holds is what is stored, or the
// input is refused with a message; only the rows the handler writes change.

#include "agregar_juveniles.h"
#include "amountentry.h"
#include "dbsnapshot.h"
#include "drive.h"
#include "fichar.h"
#include "fichar_jugadores.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "hostileinputs.h"
#include "juveniles.h"
#include "liga_manager.h"
#include "plantilla.h"
#include "pretemporada.h"
#include "renovar.h"
#include "secretario.h"
#include "testmode.h"
#include "typedtext.h"
#include "vocab.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QSet>

using platform::screen;
namespace testing = platform::testing;
using dbsnapshot::Change;

namespace {

// The length a name box keeps: heldBy cuts every name input to this many UTF-16 units before the
// comparisons, and newCareer, youthCreation and playerSearch use it.
constexpr int kTextColumn = 254;
// The shorter limit youthSearch uses when it works out what Juveniles' position combo keeps.
constexpr int kPositionBox = 40;
// Amount boxes keep at most this many ASCII digits, so "1234567890" is stored as 123456789.
constexpr int kAmountDigits = 9;
// The search boxes keep at most four digits: "12ab345" becomes "1234".
constexpr int kSearchDigits = 4;
const QString kEmptyNames = QStringLiteral("introduce Nombre y Apellidos");
const QString kIncomplete = QStringLiteral("Rellene todos los campos");

// Text pasted over the box's whole text, as Ctrl+V does.
void paste(QLineEdit *box, const QString &text)
{
    // The window must be active for the key events and the focus to reach the box.
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    // Selecting everything first makes the paste replace the old text rather than add to it.
    box->selectAll();
    QApplication::clipboard()->setText(text);
    // A paste is sent only when the clipboard gives the text back unchanged; an empty text or an
    // altered one would make Ctrl+V prove nothing.
    if (!text.isEmpty() && QApplication::clipboard()->text() == text) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Nothing to paste (or a clipboard that changed it): the same
        // replacement, as the edit a paste makes.
        box->del();
        // del() removes the selection that selectAll made, so insert leaves exactly `text` in the
        // box, as a paste would.
        box->insert(text);
    }
}

// Typed key by key where a keyboard could, pasted otherwise.
void feed(QLineEdit *box, const QString &text)
{
    QApplication::setActiveWindow(box->window());
    // hostile::typeable decides whether the text can be sent as key presses; any other text
    // reaches the box by the clipboard path.
    if (hostile::typeable(text))
        drive::type(box, text);
    else
        paste(box, text);
}

// What a text box of that limit holds after the input replaced its text:
// the input up to the limit, without strays (a half of a character the cut
// or the input left alone, byte-order marks, non-characters).
QString heldBy(const QString &input, int limit)
{
    // left() counts UTF-16 units, so it can split a surrogate pair at the limit; the loop below
    // drops the half left behind.
    const QString cut = input.left(limit);
    QString out;
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut.at(i);
        char32_t cp = c.unicode();
        // A high surrogate is kept only when a low one follows it; both halves then give the same
        // code point, so a pair is kept or dropped as a whole.
        if (c.isHighSurrogate()) {
            if (i + 1 >= cut.size() || !cut.at(i + 1).isLowSurrogate())
                continue;
            cp = QChar::surrogateToUcs4(c, cut.at(i + 1));
        } else if (c.isLowSurrogate()) {
            // A low surrogate counts only after a high one; a lone one is dropped.
            if (i == 0 || !cut.at(i - 1).isHighSurrogate())
                continue;
            cp = QChar::surrogateToUcs4(cut.at(i - 1), c);
        }
        // Dropped: the byte-order mark, the two code points at the end of every plane (those with
        // low bits FFFE or FFFF) and the run FDD0–FDEF, all Unicode non-characters.
        if (cp == 0xFEFF || (cp & 0xFFFE) == 0xFFFE || (cp >= 0xFDD0 && cp <= 0xFDEF))
            continue;
        out.append(c);
    }
    return out;
}

// True when the text holds a control character or a line or paragraph separator; such names are
// refused with the control-character message.
bool hasControl(const QString &t)
{
    for (const QChar c : t) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

// The ASCII digits a number box keeps of the input.
QString digitsOf(const QString &input, int most)
{
    // Only '0'..'9' are kept; other digits, such as Arabic-Indic ones, are dropped.
    QString d;
    for (const QChar c : input)
        if (c >= u'0' && c <= u'9')
            d.append(c);
    return d.left(most);
}

// The amount a box holds after the input: its first nine ASCII digits, or 1 when it has none.
// "abc" gives 1 and "1e3" gives 13.
qint64 amountFor(const QString &input)
{
    const QString d = digitsOf(input, kAmountDigits);
    return d.isEmpty() ? 1 : d.toLongLong();
}

// The years box keeps a whole 1..6 in plain digits, and shows 1 otherwise.
int yearsFor(const QString &input)
{
    // One or two plain digits and nothing else: "3" and "03" match, while " 3", "+3" and "123" do
    // not.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,2}$"));
    const int y = plain.match(input).hasMatch() ? input.toInt() : 0;
    // "7" and "0" fall outside 1..6 and so give 1, as any text that fails the pattern does.
    return y >= 1 && y <= 6 ? y : 1;
}

// "like" as the game defines it: '%' any run, '_' one character, letter
// case ignored, the whole text.
QRegularExpression likePattern(const QString &pattern)
{
    // Built as a regular expression; "a%%_b" becomes the anchored pattern "a.*.b".
    QString rx;
    bool star = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%') {
            // A run of '%' gives one ".*", since repeats would match the same texts.
            if (!star)
                rx += QStringLiteral(".*");
            star = true;
            continue;
        }
        star = false;
        if (c == u'_') {
            rx += u'.';
        } else if (c.isHighSurrogate() && i + 1 < pattern.size()) {
            // A surrogate pair is escaped as one unit so the escape never splits it, and '_' can
            // still stand for it as one character.
            rx += QRegularExpression::escape(pattern.mid(i, 2));
            ++i;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    // Anchoring makes the match cover the whole text; DotMatchesEverything lets '%' and '_' cross
    // line breaks that the inputs may hold.
    QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // QVERIFY2 returns void when it fails, so it runs inside a lambda in this function that
    // returns a value; a failure is still recorded for the test.
    [&] { QVERIFY2(re.isValid(), qPrintable(re.errorString())); }();
    return re;
}

// The ids of the players for whom `keep` holds, in id order.
QList<int> playersWhere(const std::function<bool(const QSqlRecord &)> &keep)
{
    // Reads every player through the database layer, so the expected ids come from the stored rows
    // rather than from the screen.
    QList<int> ids;
    for (const QSqlRecord &r : db::select("select * from jugadores order by idjugador").value())
        if (keep(r))
            ids << r.value("idjugador").toInt();
    return ids;
}

// Reads column 0 of each grid row as the player id and sorts them, so the grid's own order does
// not matter when compared with playersWhere.
QList<int> gridIds(platform::DataGrid *grid)
{
    QList<int> ids;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        ids << grid->model()->index(r, 0).data().toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The changes the handler made that it had no business making.
using Allowed = std::function<bool(const Change &)>;
// Takes a fresh snapshot and lists each change since `before` that `allowed` does not accept; with
// no filter every change counts.
QStringList stray(const dbsnapshot::Snapshot &before, const Allowed &allowed = {})
{
    // Each entry is a change's own description, so a failure message names the table and row.
    QStringList out;
    for (const Change &c : dbsnapshot::changes(before, dbsnapshot::take()))
        if (!allowed || !allowed(c))
            out << c.describe();
    return out;
}

// The do/while(0) makes the macro one statement, and the variadic form lets a lambda with commas
// in it pass as the filter.
#define EXPECT_NO_STRAY(...)                                                                                        \
    do {                                                                                                            \
        const QStringList s__ = stray(__VA_ARGS__);                                                                 \
        QVERIFY2(s__.isEmpty(), qPrintable(s__.join(u'\n')));                                                       \
    } while (0)

// Club 3 in week 7 with its cash row; player 512 plays for club 20.
void userCareer()
{
    // The week set here is the jornada that offer later expects in the stored selects row.
    EXEC_OK("update datos_jugador set jornada=7, idequipo=3, NombreEquipo=(select NombreEquipo from equipos "
            "where idequipo=3)");
    EXEC_OK("insert into caja values(7,0,0,0,0,0,0,0,1000,0,1000,0,0,2000,500000)");
    EXEC_OK("update jugadores set idequipo=20 where idjugador=512");
}

// The foreign leagues as a person uses them: the flag, the club, the player.
void foreignPick(int id)
{
    // The player's club, then that club's name and country code: the code picks the flag button
    // and the name picks the list entry.
    const int club = db::scalar("select idequipo from jugadores where idjugador=?", {id}).value().toInt();
    auto c = db::select("select NombreEquipo, codpais from equipos where idequipo=?", {club}).value();
    Fichar &f = screen<Fichar>();
    f.show();
    // The country code is used as a 1-based index into the flag buttons.
    drive::click(f.countryButtons[size_t(c.first(1).toInt() - 1)]);
    platform::DataList *list = f.DataList1;
    // Only an exact match of the club's name is taken, so a club whose name contains another's is
    // never picked.
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                      c.first(0).toString(), 1, Qt::MatchExactly);
    // QVERIFY returns from this function on failure; the caller's next check on the offer screen
    // then fails as well.
    QVERIFY(!hits.isEmpty());
    // Clicked at the centre of the item's own rectangle, as a mouse would, rather than by setting
    // the current index.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
    drive::pickById(f.DataGrid1, id, 1);
}

// One data row for each entry of the shared bad-input table, named after it, so a failure names
// the input.
void tableRows()
{
    QTest::addColumn<QString>("text");
    for (const hostile::Input &in : hostile::inputs())
        QTest::newRow(qPrintable(in.name)) << in.text;
}

} // namespace

// Each test slot is paired with a _data slot filled by tableRows, so every box sees every input in
// a fresh game folder.
class TestHostileInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Resets the screens and messages so that no input leaves a window or a queued answer behind
    // for the next row.
    void cleanup() { testing::reset(); }

    void newCareer_data() { tableRows(); }
    void newCareer();
    void youthCreation_data() { tableRows(); }
    void youthCreation();
    void playerSearch_data() { tableRows(); }
    void playerSearch();
    void youthSearch_data() { tableRows(); }
    void youthSearch();
    void offer_data() { tableRows(); }
    void offer();
    void contract_data() { tableRows(); }
    void contract();
};

void TestHostileInput::initTestCase()
{
    testmode::on();
    // The table must have at least 100 inputs, so a table cut short fails here instead of passing
    // quietly.
    QVERIFY(hostile::inputs().size() >= 100);
}

// Liga_Manager: both names and the nationality box get the input.
void TestHostileInput::newCareer()
{
    QFETCH(QString, text);
    // A fresh game folder for each row; the snapshot below is taken after it exists.
    GameFolder folder;
    constexpr int club = 7;
    const QString held = heldBy(text, kTextColumn);
    const auto before = dbsnapshot::take();
    screen<Form1>().show();
    // Liga_Manager opens modally from the menu's button, so the boxes are filled from this handler
    // while it is shown.
    testing::onNextModal([&](platform::Screen &) {
        Liga_Manager &s = screen<Liga_Manager>();
        feed(s.txtNombre, text);
        feed(s.txtApellidos, text);
        paste(s.list1->lineEdit(), text);
        QCOMPARE(s.txtNombre->text(), held);
        QCOMPARE(s.txtApellidos->text(), held);
        drive::click(s.crests[club - 1]);
        drive::click(s.cmdSeguir);
        // When the names are refused the screen stays up, and Command2 closes it so that the modal
        // call returns.
        if (s.isShownModal())
            drive::click(s.Command2);
    });
    drive::click(screen<Form1>().Command4);
    QVERIFY(!testing::programEnded());

    QString refusal;
    // The checks run in the game's order: names that are blank after trimming are refused first,
    // then names holding control characters.
    if (held.trimmed().isEmpty())
        refusal = kEmptyNames;
    else if (hasControl(held))
        refusal = typedtext::faultText(typedtext::Fault::Control);
    if (!refusal.isEmpty()) {
        QCOMPARE(drive::messages(), QStringList{refusal});
        QVERIFY(!screen<Pretemporada>().isShown());
        EXPECT_NO_STRAY(before);
        return;
    }
    QVERIFY(drive::messages().isEmpty());
    QVERIFY(screen<Pretemporada>().isShown());
    auto career = db::select("select nombre, apellidos, idequipo from datos_jugador").value();
    QCOMPARE(career.first(0).toString(), held);
    QCOMPARE(career.first(1).toString(), held);
    QCOMPARE(career.first(2).toInt(), club);
    auto coach = db::select("select nombre, apellidos from entrenadores where idEntrenador=?", {club}).value();
    QCOMPARE(coach.first(0).toString(), held);
    QCOMPARE(coach.first(1).toString(), held);
    // The coach row is allowed to change only for the chosen club, so the rowid is looked up
    // before the changes are filtered.
    const qint64 coachRow = db::scalar("select rowid from entrenadores where idEntrenador=?", {club}).value().toLongLong();
    const QSet<QString> cleared = {"datos_jugador", "pretemporada", "calendario", "caja", "selects", "jugar"};
    // Apart from the tables a new career clears, only that coach row and updates of the players'
    // venta column alone may change.
    EXPECT_NO_STRAY(before, [&](const Change &c) {
        return cleared.contains(c.table) || (c.table == "entrenadores" && c.rowid == coachRow)
            || (c.table == "jugadores" && c.kind == Change::Updated && c.columns == QStringList{"venta"});
    });
}

// Agregar_Juveniles: the names, then the position box, then the country box.
void TestHostileInput::youthCreation()
{
    QFETCH(QString, text);
    GameFolder folder;
    // One screen is used for all three rounds; each round measures its own changes from its own
    // snapshot.
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    const QString held = heldBy(text, kTextColumn);
    const QString created = QStringLiteral("Se ha insetado al Juvenil Satisfactoriamente");

    enum Box { Names, Position, Country };
    // Each round feeds the input to one box and gives the others valid values, so a refusal can
    // only come from the box under test.
    for (Box box : {Names, Position, Country}) {
        testing::clearMessages();
        const auto before = dbsnapshot::take();
        // The id the insert should take, max plus one, read before the click.
        const int nextId = db::scalar("select max(idjugador) from jugadores").value().toInt() + 1;
        if (box == Names) {
            feed(s.txtNombre, text);
            feed(s.txtApellidos, text);
        } else {
            drive::type(s.txtNombre, "Pablo");
            drive::type(s.txtApellidos, "Gil");
        }
        if (box == Position)
            paste(s.list1->lineEdit(), text);
        else
            drive::choose(s.list1, "Pivote");
        if (box == Country)
            paste(s.list2->lineEdit(), text);
        else
            drive::choose(s.list2, QString::fromUtf8("España"));
        // The box that got the input; the name round checks txtNombre only, since both name boxes
        // got the same text.
        QLineEdit *fed = box == Names ? s.txtNombre.get()
            : box == Position         ? s.list1->lineEdit()
                                      : s.list2->lineEdit();
        QCOMPARE(fed->text(), held);
        drive::click(s.cmdAgregar);
        QVERIFY(!testing::programEnded());

        QString refusal;
        // Empty is checked first for every box; control characters are refused only in the names,
        // and positions and countries must be texts from their lists.
        if (held.isEmpty())
            refusal = kIncomplete;
        else if (box == Names && hasControl(held))
            refusal = typedtext::faultText(typedtext::Fault::Control);
        else if (box == Position && !vocab::positionTexts().contains(held))
            refusal = held == QString::fromUtf8("Eliga Posición") ? kIncomplete
                                                                   : QString::fromUtf8("Esa posición no existe: "
                                                                                       "elige una posición de la lista.");
        else if (box == Country && !Agregar_Juveniles::nationalities().contains(held))
            refusal = held == QStringLiteral("Pais de Nacionalidad")
                ? kIncomplete
                : QString::fromUtf8("Ese país no está en la lista: elige un país de la lista.");
        if (!refusal.isEmpty()) {
            QCOMPARE(drive::messages(), QStringList{refusal});
            EXPECT_NO_STRAY(before);
            // A refusal must leave the typed text in the box.
            QCOMPARE(fed->text(), held); // what was typed stays
            continue;
        }
        QCOMPARE(drive::messages(), QStringList{created});
        auto row = db::select("select * from jugadores where idjugador=?", {nextId}).value();
        QCOMPARE(row.count(), 1);
        QCOMPARE(row.first("Nombre").toString(), held);
        QCOMPARE(row.first("Apellidos").toString(), held);
        QCOMPARE(row.first("idequipo").toInt(), vocab::YouthTeamId);
        // A success may only insert the one new player row with the id worked out before the
        // click.
        EXPECT_NO_STRAY(before, [&](const Change &c) {
            return c.table == "jugadores" && c.kind == Change::Inserted && c.value("idjugador").toInt() == nextId;
        });
    }
}

// Secretario: each name box alone, then both number boxes.
void TestHostileInput::playerSearch()
{
    QFETCH(QString, text);
    GameFolder folder;
    const auto before = dbsnapshot::take();
    Secretario &s = screen<Secretario>();
    s.show();
    QApplication::setActiveWindow(s.window());
    const QString held = heldBy(text, kTextColumn);
    // A blank name is no filter: the pattern becomes "%", which matches every player.
    const QString criterion = held.trimmed().isEmpty() ? QString() : held;

    feed(s.txtNombre, text);
    QCOMPARE(s.txtNombre->text(), held);
    drive::click(s.cmdBuscar);
    // The game searches by "starts with": the held text followed by '%'.
    const QRegularExpression byStart = likePattern(criterion + u'%');
    QCOMPARE(gridIds(s.DGJugadores), playersWhere([&](const QSqlRecord &r) {
                 return byStart.match(r.value("Nombre").toString()).hasMatch();
             }));

    // The name box is emptied first so that the surname is the only criterion of this search.
    drive::type(s.txtNombre, "");
    feed(s.txtApellidos, text);
    QCOMPARE(s.txtApellidos->text(), held);
    drive::click(s.cmdBuscar);
    QCOMPARE(gridIds(s.DGJugadores), playersWhere([&](const QSqlRecord &r) {
                 return byStart.match(r.value("Apellidos").toString()).hasMatch();
             }));

    drive::type(s.txtApellidos, "");
    feed(s.txtEdad, text);
    feed(s.txtMedia, text);
    drive::click(s.cmdBuscar);
    // Both number boxes get the same input, so one digit string is expected in each, and "0" when
    // it has none.
    const QString digits = digitsOf(text, kSearchDigits);
    QCOMPARE(s.txtEdad->text(), digits.isEmpty() ? QStringLiteral("0") : digits);
    QCOMPARE(s.txtMedia->text(), digits.isEmpty() ? QStringLiteral("0") : digits);
    const int number = digits.toInt();
    // The grid is checked against Media only, and 0 means no filter, so an input without digits
    // lists every player.
    QCOMPARE(gridIds(s.DGJugadores), playersWhere([&](const QSqlRecord &r) {
                 return number == 0 || r.value("Media").toInt() == number;
             }));

    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(!testing::programEnded());
    EXPECT_NO_STRAY(before);
}

// Juveniles: the position box, matched whole against the youth squad.
void TestHostileInput::youthSearch()
{
    QFETCH(QString, text);
    GameFolder folder;
    // Two youth players are added before the snapshot, so the grid has rows to filter and the
    // inserts are not counted as changes.
    EXEC_OK("insert into jugadores values(1400,84,'Hugo','Prieto',17,'Portero',95,1,'España',36150,1000,0,0,0,0,0,5)");
    EXEC_OK("insert into jugadores values(1401,84,'Iker','Sanz',18,'Central',95,2,'España',36150,1000,0,0,0,0,0,5)");
    const auto before = dbsnapshot::take();
    Juveniles &j = screen<Juveniles>();
    j.show();
    paste(j.list1->lineEdit(), text);
    const QString held = heldBy(text, kPositionBox);
    // The combo keeps the pasted text cut to kPositionBox, with the same strays removed.
    QCOMPARE(j.list1->currentText(), held);
    drive::click(j.Command1);
    // Matched against the whole position text with no '%' added, so "Port" finds nothing while
    // "Port%" finds the goalkeeper.
    const QRegularExpression position = likePattern(held);
    QCOMPARE(gridIds(j.DGJugadores), playersWhere([&](const QSqlRecord &r) {
                 return r.value("idequipo").toInt() == vocab::YouthTeamId
                     && position.match(r.value("Posicion").toString()).hasMatch();
             }));
    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(!testing::programEnded());
    EXPECT_NO_STRAY(before);
}

// Fichar_Jugadores: the three amount boxes and the years box.
void TestHostileInput::offer()
{
    QFETCH(QString, text);
    GameFolder folder;
    userCareer();
    foreignPick(512);
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    QVERIFY(s.isShown());
    const auto before = dbsnapshot::take();
    // The three amount boxes get the same text; the years box below is always pasted.
    for (QLineEdit *box : {s.txtOferta.get(), s.txtficha.get(), s.txtclausula.get()})
        feed(box, text);
    paste(s.txtaños, text);

    const qint64 amount = amountFor(text);
    const int years = yearsFor(text);
    for (QLineEdit *box : {s.txtOferta.get(), s.txtficha.get(), s.txtclausula.get()})
        QCOMPARE(AmountEntry::amount(box), amount);
    QCOMPARE(s.txtaños->text(), QString::number(years));
    // The offer closes the screen with no message and writes one row into selects instead of
    // changing the player.
    drive::click(s.cmdfichar);
    QVERIFY(!testing::programEnded());
    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(!s.isLoaded());

    auto rows = db::select("select * from selects").value();
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.value(0, "oferta").toLongLong(), amount);
    QCOMPARE(rows.value(0, "ficha").toLongLong(), amount);
    QCOMPARE(rows.value(0, "clausula").toLongLong(), amount);
    QCOMPARE(rows.value(0, "jugador").toInt(), 512);
    QCOMPARE(rows.value(0, "jornada").toInt(), 7);
    // The stored statement must carry the parsed amount and years for player 512; "abc" stores
    // ficha=1 and años_contrato=1.
    const QString statement = rows.value(0, "select").toString();
    QVERIFY2(statement.contains(QString::fromUtf8("ficha=%1, clausula_recision=%1, venta=0 , años_contrato=%2 "
                                                  "where idjugador=512")
                                    .arg(amount)
                                    .arg(years)),
             qPrintable(statement));
    // Only inserts into selects are allowed; the player row itself stays as it was.
    EXPECT_NO_STRAY(before, [](const Change &c) { return c.table == "selects" && c.kind == Change::Inserted; });
}

// Renovar: the wage box, the clause box and the years box, one at a time.
void TestHostileInput::contract()
{
    QFETCH(QString, text);
    GameFolder folder;
    userCareer();
    const int p =
        db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Central'").value().toInt();
    const QString nombre = db::scalar("select Nombre from jugadores where idjugador=?", {p}).value().toString();
    // The player's current wage and clause, which the renewal answers below compare against.
    constexpr qint64 wage = 500, clause = 200;

    enum Box { Wage, Clause, Years };
    for (Box box : {Wage, Clause, Years}) {
        // Five years left in the years round makes the limit of ten reachable: 6 more years gives
        // 11 and is refused, 5 gives 10 and is accepted.
        const int yearsLeft = box == Years ? 5 : 2;
        // The player is reset before each round, so an accepted renewal in one round does not
        // change the next.
        EXEC_OK(QString::fromUtf8("update jugadores set Ficha=?, Clausula_Recision=?, Años_Contrato=? "
                                  "where idjugador=?"),
                {wage, clause, yearsLeft, p});
        testing::clearMessages();
        Plantilla &pl = screen<Plantilla>();
        pl.show();
        // Renovar opens by picking the player in the squad grid, and it is reopened for each
        // round.
        drive::pickById(pl.DataGrid4, p, 1);
        Renovar &r = screen<Renovar>();
        QVERIFY(r.isShown());
        const auto before = dbsnapshot::take();

        // Fixed values that pass both of the player's tests, so in the wage and clause rounds only
        // the fed box can cause a refusal.
        const QString fixedWage = QStringLiteral("999999"), fixedClause = QStringLiteral("1");
        if (box == Wage) feed(r.txtficha, text); else drive::type(r.txtficha, fixedWage);
        if (box == Clause) feed(r.txtclausula, text); else drive::type(r.txtclausula, fixedClause);
        paste(r.txtaños, box == Years ? text : QStringLiteral("1"));

        const qint64 w = box == Wage ? amountFor(text) : fixedWage.toLongLong();
        const qint64 c = box == Clause ? amountFor(text) : fixedClause.toLongLong();
        const int y = box == Years ? yearsFor(text) : 1;
        QCOMPARE(AmountEntry::amount(r.txtficha), w);
        QCOMPARE(AmountEntry::amount(r.txtclausula), c);
        QCOMPARE(r.txtaños->text(), QString::number(y));
        drive::click(r.cmdfichar);
        QVERIFY(!testing::programEnded());
        QVERIFY(!r.isLoaded());

        // The player's answer, tests in their order.
        QString refusal;
        // The clause is refused above 1.5 times the old one: 200 × 3 = 600, so 300 passes and 301
        // does not.
        if (yearsLeft + y > 10)
            refusal = " Ha rechazado su Oferta porque No Quiere Ligarse más al Club";
        else if (clause * 3 < c * 2)
            refusal = QString::fromUtf8(" Ha rechazado su Oferta porque no está de Acuedo con su Clausula de Rescisión");
        else if (wage + 1000 > w)
            refusal = QString::fromUtf8(" Ha rechazado su Oferta porque no está de Acuedo con su Ficha");
        if (!refusal.isEmpty()) {
            // A refusal shows one message, the player's name followed by the reason, and changes
            // nothing.
            QCOMPARE(drive::messages(), QStringList{nombre + refusal});
            EXPECT_NO_STRAY(before);
            continue;
        }
        QCOMPARE(drive::messages(),
                 (QStringList{nombre + " Ha Renovado su Contrato",
                              QString::fromUtf8("El Jugador Cobrará Lo Acordado al Finalizar Esta Temporada")}));
        auto row = db::select(QString::fromUtf8("select Ficha, Clausula_Recision, Años_Contrato from jugadores "
                                                "where idjugador=?"),
                              {p}).value();
        QCOMPARE(row.first(0).toLongLong(), w);
        QCOMPARE(row.first(1).toLongLong(), c);
        // The years given are added to those left, so two left and one given store three.
        QCOMPARE(row.first(2).toInt(), yearsLeft + y);
        // An accepted renewal may only update this player's row.
        EXPECT_NO_STRAY(before, [&](const Change &ch) {
            return ch.table == "jugadores" && ch.kind == Change::Updated && ch.value("idjugador").toInt() == p;
        });
    }
}

// Creates the application and runs every slot, each test over all the rows of its table.
QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
