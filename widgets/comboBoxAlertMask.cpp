/*
 * The constructor passes the box to its own inherited form's setup.
 */
#include "comboBoxAlertMask.h"

comboBoxAlertMask::comboBoxAlertMask(QWidget *parent)
    : QComboBox(parent)
{
    setupUi(this);
}
