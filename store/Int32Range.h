#pragma once

#include <QtGlobal>

#include <algorithm>
#include <limits>

// A count as the pages and run windows hold it, in 32 bits. A hostile bank
// can make a count, or a sum of counts, larger than that: it stops at the
// end of the range rather than wrap to a negative number.
inline qint32 ClampToInt32(qint64 value)
{
    return static_cast<qint32>(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// The total of the four category counts, within the same range.
inline qint32 CountTotal(qint32 dan, qint32 duo, qint32 pan, qint32 fen)
{
    return ClampToInt32(qint64{dan} + duo + pan + fen);
}
