/*
 * Passes a status byte, its captions and its unsupported-bit mask on to eight label and indicator
 * pairs. The bit methods share one route: bitsOf gathers the form's widgets into a temporary
 * StatusBitView, which does the work. The title is handled apart from the bits and follows the
 * box's check mark.
 */
#include "groupBoxStatus1Byte.h"

#include "checkableTitle.h"

namespace {

// Both lists run from b7 to b0 and must stay in step, since a caption and its indicator are paired
// by position.
StatusBitView bitsOf(Ui_groupBoxStatus1Byte &form)
{
    return StatusBitView({form.label_b7, form.label_b6, form.label_b5, form.label_b4,
                          form.label_b3, form.label_b2, form.label_b1, form.label_b0},
                         {form.spinBox_b7, form.spinBox_b6, form.spinBox_b5, form.spinBox_b4,
                          form.spinBox_b3, form.spinBox_b2, form.spinBox_b1, form.spinBox_b0});
}

} // namespace

groupBoxStatus1Byte::groupBoxStatus1Byte(const QString &disabledTitle, QWidget *parent)
    : QGroupBox(parent), enabledTitle(), disabledTitle(disabledTitle)
{
    setupUi(this);
    // Fires only when the check mark changes, so a new box keeps its present title until the first
    // toggle.
    connect(this, &QGroupBox::toggled, this, &groupBoxStatus1Byte::updateTitle);
}

void groupBoxStatus1Byte::setBitTexts(const StatusBitText (&bits)[8])
{
    bitsOf(*this).setTexts(bits);
}

void groupBoxStatus1Byte::copyToolTipsToCaptions()
{
    bitsOf(*this).copyToolTipsToCaptions();
}

void groupBoxStatus1Byte::setUnsupportedBits(quint8 mask)
{
    bitsOf(*this).markUnsupported(mask);
}

void groupBoxStatus1Byte::setStatus(quint8 status)
{
    bitsOf(*this).show(status);
}

void groupBoxStatus1Byte::updateTitle(bool checked)
{
    switchCheckableTitle(this, checked, enabledTitle, disabledTitle);
}
