/*
 * Builds the two-way box by letting its own form fill it.
 */
#include "comboBoxDisableEnable.h"

comboBoxDisableEnable::comboBoxDisableEnable(QWidget *parent)
    : QComboBox(parent)
{
    setupUi(this);
}
