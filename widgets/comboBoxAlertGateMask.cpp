/*
 * Builds the combo box by running its inherited form on itself.
 */
#include "comboBoxAlertGateMask.h"

comboBoxAlertGateMask::comboBoxAlertGateMask(QWidget *parent)
    : QComboBox(parent)
{
    setupUi(this);
}
