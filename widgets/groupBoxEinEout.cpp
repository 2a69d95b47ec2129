/*
 * Shows the sampling interval and marks the title while the box is switched off.
 */
#include "groupBoxEinEout.h"

groupBoxEinEout::groupBoxEinEout(QWidget *parent)
    : QGroupBox(parent), enabledTitle()
{
    setupUi(this);
    connect(this, &QGroupBox::toggled, this, &groupBoxEinEout::groupBoxToggle);
}

void groupBoxEinEout::setValue(float *sampleInterval)
{
    doubleSpinBox_einEoutSampleRate->setValue(static_cast<double>(*sampleInterval));
}

void groupBoxEinEout::groupBoxToggle(bool on)
{
    // An empty enabledTitle means not captured yet. Once it holds a title, the suffix is added to
    // that one, so toggling does not repeat it.
    if (enabledTitle.isEmpty())
        enabledTitle = title();
    if (on)
        setTitle(enabledTitle);
    else
        setTitle(enabledTitle + QStringLiteral(" (IO Mode: disabled)"));
}
