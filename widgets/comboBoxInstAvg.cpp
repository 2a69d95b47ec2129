/*
 * Builds the measurement-type box by letting its own form fill it.
 */
#include "comboBoxInstAvg.h"

comboBoxInstAvg::comboBoxInstAvg(QWidget *parent)
    : QComboBox(parent)
{
    setupUi(this);
}
