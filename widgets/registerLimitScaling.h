// Arithmetic of the register-limit boxes: DIRECT scaling, display decimals, code of a value.
#pragma once

namespace registerLimitScaling {

// DIRECT coefficients as the weight of one code and the offset: lsb = 10^-R / m, offset = b / m.
// False, with nothing written, for m = 0.
bool directWeight(short b, short m, signed char R, double *lsb, double *offset);

// A zero, infinite or NaN weight (m = 0, or coefficients never set) gives no usable range.
bool usable(double lsb, double offset);

// round(-log10(|lsb|)), half away from zero: the decimals that resolve one code step,
// before the box adds its own extra digit(s).
int decimalsOf(double lsb);

// round(x * scale) / scale, half away from zero.
double roundScaled(double x, double scale);

// The code nearest to a real value: round((value + offset) / lsb), half away from zero,
// held to the int range so a stray value cannot overflow the conversion.
int codeOf(double value, double lsb, double offset);

} // namespace registerLimitScaling
