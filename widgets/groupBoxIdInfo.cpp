#include "groupBoxIdInfo.h"

groupBoxIdInfo::groupBoxIdInfo(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
    QCheckBox *checks[] = {checkBox_CAPABILITY, checkBox_manufacturerID, checkBox_manufacturerModel,
                           checkBox_manufacturerRevision};
    QLineEdit *edits[] = {lineEdit_CAPABILITY, lineEdit_manufacturerID, lineEdit_manufacturerModel,
                          lineEdit_manufacturerRevision};
    for (int i = 0; i < 4; ++i) {
        // Only a user's click greys the text; state changes made by code leave it alone.
        connect(checks[i], &QCheckBox::clicked, edits[i], &QWidget::setEnabled);
        connect(checks[i], &QCheckBox::stateChanged, this, &groupBoxIdInfo::set_IO_mode);
    }
}

void groupBoxIdInfo::set_IO_mode()
{
    const bool any = checkBox_CAPABILITY->isChecked() || checkBox_manufacturerID->isChecked()
                     || checkBox_manufacturerModel->isChecked() || checkBox_manufacturerRevision->isChecked();
    setTitle(QStringLiteral("Identification Information")
             + (any ? QStringLiteral(" (IO Mode: discrete)") : QStringLiteral(" (IO Mode: disabled)")));
}
