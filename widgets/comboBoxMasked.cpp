/*
 * Builds the mask-state box by letting its own form fill it.
 */
#include "comboBoxMasked.h"

comboBoxMasked::comboBoxMasked(QWidget *parent)
    : QComboBox(parent)
{
    setupUi(this);
}
