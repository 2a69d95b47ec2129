// What the unsigned and the signed register-limit box do alike when they are given a range:
// both show it on the same form, and differ only in how slider and hex code relate.
#pragma once

#include <QtCore/QString>

class Ui_groupBoxRegisterLimit;

namespace registerLimitRange {

// A fixed real range: the min/max read-outs, the slider and hex-box ranges, the number field's
// range and the units, in that order. The caller chooses the number field's step.
void show(Ui_groupBoxRegisterLimit &form, int sliderMin, int sliderMax, int hexMin, int hexMax,
          double realMin, double realMax, const QString &units);

// What a scaled range worked out to.
struct Scaled
{
    double realMin;
    double realMax;
    double roundedMin;  // the ends rounded to the decimals shown
    double roundedMax;
    int code;           // the code nearest to the value asked for
};

// A range from the weight of one code (real = code * lsb - offset), shown with `extraDecimals`
// digits beyond those that resolve one code: the number field's decimals, step and range, the
// read-outs' ranges, the slider and hex-box ranges. The number field's signals stay blocked
// while the ranges change; the caller releases them before it sets the value.
Scaled setUp(Ui_groupBoxRegisterLimit &form, double value, int sliderMin, int sliderMax, int hexMin,
             int hexMax, double lsb, double offset, int extraDecimals);

} // namespace registerLimitRange
