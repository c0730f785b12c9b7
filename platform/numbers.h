#pragma once

#include <QtGlobal>
#include <cmath>

// Whole numbers obtained by dividing round to the nearest, halves to the even one.
inline qint64 divRoundEven(qint64 num, qint64 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) { // floor division
        q -= 1;
        r += den;
    }
    const qint64 twice = 2 * r;
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return q;
}

inline qint64 roundHalfEven(double value) { return qint64(std::nearbyint(value)); }
