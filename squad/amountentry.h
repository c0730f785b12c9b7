#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace platform {
class StepButton;
class Timer;
} // namespace platform

// The amount boxes of the offer and contract screens, built on each screen's
// own controls at every load: digit-only amount boxes stepped by 54 while a
// "<" or ">" is held, and the contract years with their scroll bar.
class AmountEntry : public QObject {
    Q_OBJECT

public:
    // Which box a step button works; the button's code is the box's number
    // going up and eleven times it going down.
    enum Box { Oferta = 1, Clausula = 2, Ficha = 3 };

    // `timer` is the screen's repeat clock (50 ms, disabled at design).
    explicit AmountEntry(platform::Timer *timer, QObject *parent);

    // An amount box and its step buttons; `name` is the box's heading for
    // screen readers ("Ficha anual"), also naming its buttons.
    // The box and its step buttons take their names from the box they are.
    void addBox(Box box, QLineEdit *edit, platform::StepButton *down, platform::StepButton *up);
    void setYears(QLineEdit *years, QScrollBar *scroll);

    // The button held or last held (0 before any press).
    int accion() const { return m_accion; }

    // The heading a box's row shows above it ("FICHA ANUAL").
    static QString heading(Box box);
    // The amount a box stands for (its digits; 1 when it has none).
    static qint64 amount(const QLineEdit *box);
    // The years box's number, 1..6.
    int years() const;
    // What a screen reader hears of the boxes, each by its name in the order
    // added, then the years: "Ficha anual: 1500 €. Años: 3."
    QString spoken() const;

    // Where the controls of one amount row go: heading above, "<" box ">".
    static void placeRow(int x, int y, QLabel *heading, platform::StepButton *down, QLineEdit *edit,
                         platform::StepButton *up);
    static void placeYears(int x, int y, QLabel *heading, QLineEdit *years, QScrollBar *scroll);

signals:
    // A hold has ended: what a screen reader hears of its box now, whether
    // the hold moved it or not ("Ficha anual: 163 €.").
    void released(const QString &spoken);

private:
    struct Entry {
        Box box;
        QLineEdit *edit;
    };
    void press(int code);
    void release();
    void tick();
    // The box the button held or last held works; null before any press.
    const Entry *heldBox() const;
    static QString boxSpoken(const QLineEdit *edit);
    void yearsChanged(const QString &text);

    platform::Timer *m_timer;
    std::vector<Entry> m_boxes;
    QLineEdit *m_years = nullptr;
    QScrollBar *m_scroll = nullptr;
    int m_accion = 0;
};
