#pragma once

#include <QValidator>

class QLineEdit;

// A text box that holds at most `limit` UTF-16 units, as its column does.
// What goes beyond is cut, never between the two halves of a character
// outside the Basic Multilingual Plane (the toolkit's own cut would keep a
// half, which no database keeps as it was). Strays pasted with the text
// (typedtext::strayAt: lone halves, byte-order marks, non-characters) are
// dropped the same way: nobody types them, and SQLite does not keep a text
// that begins with one as it was given.
class TextLimit : public QValidator {
    Q_OBJECT

public:
    // The limit lives as long as the box.
    static TextLimit *attach(QLineEdit *box, int limit);

    State validate(QString &input, int &pos) const override;

private:
    explicit TextLimit(QLineEdit *box);
};
