/*
 * Converts real values to register codes and back by real = code * lsb - offset.
 */
#include "registerLimitScaling.h"

#include <cmath>
#include <limits>

namespace registerLimitScaling {

bool directWeight(short b, short m, signed char R, double *lsb, double *offset)
{
    // The outputs stay untouched when m is 0.
    if (m == 0)
        return false;
    // With m 2, b 10 and R 1, lsb is 0.05 and offset 5, so code 200 means 5.
    const double inverseM = 1.0 / m;
    *lsb = std::pow(10.0, -R) * inverseM;
    *offset = b * inverseM;
    return true;
}

bool usable(double lsb, double offset)
{
    return std::isfinite(lsb) && std::isfinite(offset) && lsb != 0.0;
}

int decimalsOf(double lsb)
{
    return static_cast<int>(std::round(-std::log10(std::fabs(lsb))));
}

double roundScaled(double x, double scale)
{
    return std::round(x * scale) / scale;
}

int codeOf(double value, double lsb, double offset)
{
    const double code = std::round((value + offset) / lsb);
    if (std::isnan(code))
        return 0;
    // Converting a double beyond int's range is undefined, so both ends saturate before the cast.
    if (code <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (code >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(code);
}

} // namespace registerLimitScaling
