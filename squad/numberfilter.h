#pragma once

#include <QObject>

class QLineEdit;

// Keeps a text box to digits: typed keys go through `solonumeros`, pasted
// or dropped text keeps its digits only, and the box never holds more digits
// than its kind allows.
//  - Amount: at most 9 digits; an emptied box shows "1 €" at once, selected,
//    so the next digit replaces it; leaving the box shows its digits and " €".
//  - SearchNumber: at most 4 digits; leaving the box empty shows "0".
class NumberFilter : public QObject {
    Q_OBJECT

public:
    enum class Kind { Amount, SearchNumber };

    // The filter lives as long as the box.
    static NumberFilter *attach(QLineEdit *box, Kind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberFilter(QLineEdit *box, Kind kind);
    void edited(const QString &text);
    void left();
    int maxDigits() const;
    int digitsKeptByKey() const;

    QLineEdit *m_box;
    Kind m_kind;
};
