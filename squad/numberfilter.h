#pragma once

#include <QObject>

class QLineEdit;

// Keeps a text box to digits: typed keys go through `solonumeros`; any other
// change a person makes (a paste, a drop, text put in by a screen reader)
// keeps its digits only, and the box never holds more digits than its kind
// allows. Text the game itself shows in the box goes in through
// `setScreenText` and stays as given.
//  - Amount: at most 9 digits; an emptied box shows "1 €" at once, selected,
//    so the next digit replaces it; leaving the box shows its digits and " €".
//  - SearchNumber: at most 4 digits; leaving the box empty shows "0".
class NumberFilter : public QObject {
    Q_OBJECT

public:
    enum class Kind { Amount, SearchNumber };

    // The filter lives as long as the box.
    static NumberFilter *attach(QLineEdit *box, Kind kind);

    // Text the screens put in a box themselves: a value read from the
    // database with "€", an amount shown by `precios`.
    static void setScreenText(QLineEdit *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberFilter(QLineEdit *box, Kind kind);
    void changed();
    void setOwnText(const QString &text);
    void left();
    int maxDigits() const;
    int digitsKeptByKey() const;

    QLineEdit *m_box;
    Kind m_kind;
    bool m_settingOwnText = false;
};
