/*
 * Builds the output box by letting its own form fill it.
 */
#include "groupBoxOutputControl.h"

groupBoxOutputControl::groupBoxOutputControl(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
}
