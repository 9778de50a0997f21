#pragma once

#include <QtGlobal>

// A quotient of two whole numbers rounded to a few decimals, halves going up,
// worked out in whole numbers: exact for any 64-bit operands, where num times
// a power of ten would not fit 64 bits and a double would drop digits. The
// rates of the result and history pages are made from it.
struct RoundedQuotient
{
    quint64 whole = 0;    // the whole part
    quint32 decimals = 0; // the decimals as a whole number: 2.675 to 2 places is {2, 68}
};

// num / den to `digits` decimal places (0 to 9); den is not 0.
RoundedQuotient DivideRounded(quint64 num, quint64 den, int digits);
