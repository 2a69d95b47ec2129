/*
 * Does for sixteen bits what the one-byte box does for eight: each bit method wraps the form's
 * widgets in a temporary StatusBitView and forwards its argument. The split into two nested boxes
 * ends in bitsOf, so the methods treat the register as one word.
 */
#include "groupBoxStatus2Byte.h"

#include "checkableTitle.h"

namespace {

// Joins the high and low halves into one run from b15 to b0. Bit i sits at index 15 - i in both
// lists, so b9 is entry 6; a swapped pair would show one bit under another's caption.
StatusBitView bitsOf(Ui_groupBoxStatus2Byte &form)
{
    return StatusBitView({form.label_b15, form.label_b14, form.label_b13, form.label_b12,
                          form.label_b11, form.label_b10, form.label_b9, form.label_b8,
                          form.label_b7, form.label_b6, form.label_b5, form.label_b4,
                          form.label_b3, form.label_b2, form.label_b1, form.label_b0},
                         {form.spinBox_b15, form.spinBox_b14, form.spinBox_b13, form.spinBox_b12,
                          form.spinBox_b11, form.spinBox_b10, form.spinBox_b9, form.spinBox_b8,
                          form.spinBox_b7, form.spinBox_b6, form.spinBox_b5, form.spinBox_b4,
                          form.spinBox_b3, form.spinBox_b2, form.spinBox_b1, form.spinBox_b0});
}

} // namespace

groupBoxStatus2Byte::groupBoxStatus2Byte(const QString &disabledTitle, QWidget *parent)
    : QGroupBox(parent), enabledTitle(), disabledTitle(disabledTitle)
{
    setupUi(this);
    // Connected to the outer box only; the nested MSB and LSB boxes have no part in the title
    // switch.
    connect(this, &QGroupBox::toggled, this, &groupBoxStatus2Byte::updateTitle);
}

void groupBoxStatus2Byte::setBitTexts(const StatusBitText (&bits)[16])
{
    bitsOf(*this).setTexts(bits);
}

void groupBoxStatus2Byte::copyToolTipsToCaptions()
{
    bitsOf(*this).copyToolTipsToCaptions();
}

void groupBoxStatus2Byte::setUnsupportedBits(quint16 mask)
{
    bitsOf(*this).markUnsupported(mask);
}

void groupBoxStatus2Byte::setStatus(quint16 status)
{
    bitsOf(*this).show(status);
}

void groupBoxStatus2Byte::updateTitle(bool checked)
{
    switchCheckableTitle(this, checked, enabledTitle, disabledTitle);
}
