/*
 * Puts a limit's range on the shared form, from fixed real ends or from the weight of one code.
 * For fixed ends the read-outs are filled in at once. A scaled range gets only its limits here,
 * and the rounded ends and nearest code go back to the caller.
 */
#include "registerLimitRange.h"

#include <cmath>

#include "groupBoxRegisterLimit_form.h"
#include "registerLimitScaling.h"
#include "shownValues.h"

namespace registerLimitRange {

void show(Ui_groupBoxRegisterLimit &form, int sliderMin, int sliderMax, int hexMin, int hexMax,
          double realMin, double realMax, const QString &units)
{
    // Narrowing a range can move a value into it: that is no choice of the user's, and its page
    // writes nothing for it (shownValues).
    const shownValues::Showing showing;
    form.labelMin->setRange(realMin, realMax);
    form.labelMax->setRange(realMin, realMax);
    form.labelMin->setValue(realMin);
    form.labelMax->setValue(realMax);
    form.horizontalSlider->setRange(sliderMin, sliderMax);
    form.hexSpinBox->setRange(hexMin, hexMax);
    form.doubleSpinBox->setRange(realMin, realMax);
    form.labelUnits->setText(units);
}

Scaled setUp(Ui_groupBoxRegisterLimit &form, double value, int sliderMin, int sliderMax, int hexMin,
             int hexMax, double lsb, double offset, int extraDecimals)
{
    namespace rls = registerLimitScaling;
    Scaled range;
    range.realMin = sliderMin * lsb - offset;
    range.realMax = sliderMax * lsb - offset;
    // An lsb of 0.03125 gives 2 decimals; one extra digit makes 3 and scale 1000.
    const int decimals = rls::decimalsOf(lsb) + extraDecimals;
    const double scale = std::pow(10.0, decimals);
    range.code = rls::codeOf(value, lsb, offset);

    form.doubleSpinBox->blockSignals(true);
    // QDoubleSpinBox rounds its minimum and maximum to the decimals in force, so the decimals must
    // be set before them.
    form.doubleSpinBox->setDecimals(decimals);
    form.doubleSpinBox->setSingleStep(lsb);
    form.doubleSpinBox->setMinimum(range.realMin);
    form.doubleSpinBox->setMaximum(range.realMax);

    // At scale 1000 an end of 7.96875 becomes 7.969.
    range.roundedMin = rls::roundScaled(range.realMin, scale);
    range.roundedMax = rls::roundScaled(range.realMax, scale);
    form.labelMin->setRange(range.roundedMin, range.roundedMax);
    form.labelMax->setRange(range.roundedMin, range.roundedMax);

    form.horizontalSlider->setRange(sliderMin, sliderMax);
    form.hexSpinBox->setRange(hexMin, hexMax);
    return range;
}

} // namespace registerLimitRange
