#include "amounts.h"

namespace squad::amounts {

QString FilterString(const QString &text, const QString &allowed)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (allowed.contains(c))
            out.append(c);
    return out;
}

QString precios(const QString &text)
{
    if (text.isEmpty())
        return {};
    return FilterString(text, Digits) + QStringLiteral(" €");
}

void solonumeros(int &keyAscii)
{
    if (keyAscii >= 32 && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

qint64 amountOf(const QString &text)
{
    QString digits = FilterString(text, Digits);
    // Leading zeros are kept in the box but say nothing of the amount.
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.isEmpty())
        return 1;
    // Typed amounts have at most MaxDigits digits; terms read from the
    // database fit 32 bits. Nothing longer reaches a box.
    if (digits.size() > 10)
        return Max32;
    return qMin(digits.toLongLong(), Max32);
}

qint64 stepUp(qint64 amount)
{
    // A wage read from the database may already stand above what can be typed.
    if (amount >= MaxAmount)
        return amount;
    return qMin(amount + Step, MaxAmount);
}

qint64 stepDown(qint64 amount)
{
    if (!canStepDown(amount))
        return amount;
    return amount > Step ? amount - Step : 1;
}

int yearsOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 2 || FilterString(text, Digits) != text)
        return 0;
    const int years = text.toInt();
    return years >= MinYears && years <= MaxYears ? years : 0;
}

} // namespace squad::amounts
