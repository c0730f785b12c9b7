#pragma once

#include "amountentry.h"
#include "screen.h"
#include "stepbutton.h"
#include "timer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QScrollBar>

#include "playersheet.h"

#include <initializer_list>
#include <optional>

// A screen about one player's contract, the bid for him or his renewal: his
// sheet on top, then the amount rows, the years and the two terms that
// nothing reads. Each screen says where its rows go, and may add amount rows
// of its own ahead of the wage and the clause.
class ContractScreen : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblNombre{this};
    platform::CtlArray<QLabel, 5> lblEdad{this};
    platform::Ctl<QLabel> lblEquipo{this};
    // The player's club id, never shown.
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QLabel> lblFicha{this};
    platform::Ctl<QLabel> lblClausula{this};
    platform::Ctl<QLabel> lblAnos{this};
    platform::Ctl<QLineEdit> txtficha{this};
    platform::Ctl<QLineEdit> txtclausula{this};
    platform::Ctl<QLineEdit> txtaños{this};
    platform::Ctl<QScrollBar> HScroll4{this};
    platform::Ctl<platform::StepButton> bajaficha{this};
    platform::Ctl<platform::StepButton> subeficha{this};
    platform::Ctl<platform::StepButton> bajaclausula{this};
    platform::Ctl<platform::StepButton> subleclausula{this};
    platform::Ctl<platform::Timer> Timer1{this};
    platform::Ctl<QCheckBox> Check2{this};
    platform::Ctl<QCheckBox> Check1{this};

protected:
    // One amount row: the box it works, where its heading's top left goes,
    // and its controls.
    struct AmountRow {
        AmountEntry::Box box;
        QPoint at;
        platform::Ctl<QLabel> &heading;
        platform::Ctl<platform::StepButton> &down;
        platform::Ctl<QLineEdit> &edit;
        platform::Ctl<platform::StepButton> &up;
    };
    AmountRow wageRow(QPoint at);
    AmountRow clauseRow(QPoint at);

    // The form under its title, and the sheet on top of it.
    void buildSheet(QWidget *form, const QString &title, QSize size);
    // The amount rows in the order given, which the focus walks; then the
    // years with their heading's top left at `years`, and the two terms'
    // boxes at `termsTop`.
    void buildTerms(QWidget *form, std::initializer_list<AmountRow> rows, QPoint years, int termsTop);

    // The player's sheet, read and shown; none when he is gone (a read that
    // fails stops the game).
    std::optional<squad::PlayerSheet> showSheet(int idjugador);
    // The years the bar or the box give, 1..6.
    int years() const;
    // What a screen reader hears of the amounts and years held now, by
    // their names: "Ficha anual: 1500 €. … Años: 3."
    QString termsSpoken() const;
    // The screen opens on its first amount: whom it is about is said first,
    // with `shown` after the name where the screen shows it, then `unshown`,
    // what the screen holds for him without showing it.
    void tellWhomFor(const QLabel *shown, const QString &unshown = {});

private:
    void placeSheet(QWidget *form);

    QPointer<AmountEntry> m_entry;
};
