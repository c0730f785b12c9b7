/*
 * A validator on a line edit that drops stray UTF-16 units from any typed or pasted text. It
 * leaves the length cut to setMaxLength and answers Acceptable on every path.
 */
#include "textlimit.h"

#include "typedtext.h"

#include <QLineEdit>

TextLimit::TextLimit(QLineEdit *box) : QValidator(box) {}

TextLimit *TextLimit::attach(QLineEdit *box, int limit)
{
    box->setMaxLength(limit);
    auto *v = new TextLimit(box);
    box->setValidator(v);
    return v;
}

QValidator::State TextLimit::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    int keptPos = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (typedtext::strayAt(input, i))
            continue;
        kept.append(input.at(i));
        // The cursor keeps its place among the units that stay.
        if (i < pos)
            ++keptPos;
    }
    if (kept.size() != input.size()) {
        input = kept;
        // The cursor counts only the kept units before it: "aXb" with stray X and pos 3 becomes
        // "ab" with pos 2.
        pos = keptPos;
    }
    return Acceptable;
}
