#include "shell/RoundedQuotient.h"

RoundedQuotient DivideRounded(quint64 num, quint64 den, int digits)
{
    Q_ASSERT(den != 0 && digits >= 0 && digits <= 9);
    RoundedQuotient q{num / den, 0};
    quint64 rest = num % den;
    quint32 scale = 1;
    for (int i = 0; i < digits; ++i) {
        // The next digit is rest * 10 / den, but rest * 10 need not fit 64
        // bits: the rest is added ten times instead, den taken off whenever
        // the sum reaches it (at most once an addition, as rest < den).
        quint64 tenfold = 0;
        quint32 digit = 0;
        for (int k = 0; k < 10; ++k) {
            if (tenfold >= den - rest) {
                tenfold -= den - rest;
                ++digit;
            } else {
                tenfold += rest;
            }
        }
        rest = tenfold;
        q.decimals = q.decimals * 10 + digit;
        scale *= 10;
    }
    // Half of the last place or more rounds up, carrying into the whole part
    // (which then is at most half of num, so it cannot wrap).
    if (rest >= den - rest) {
        if (++q.decimals == scale) {
            q.decimals = 0;
            ++q.whole;
        }
    }
    return q;
}
