/*
 * std::nearbyint uses the current rounding mode, ties to even by default, before clamping to
 * minst..hoyst.
 */
#include "printing/avrunding.h"

#include <cmath>

int AvrundTilHeltall(double verdi, int minst, int hoyst)
{
    const double avrundet = std::nearbyint(verdi);
    if (!(avrundet >= minst)) // also NaN
        return minst;
    if (avrundet > hoyst)
        return hoyst;
    return static_cast<int>(avrundet);
}
