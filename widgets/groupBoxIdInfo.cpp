/*
 * Pairs each identification text with its check box and tells in the title whether the group is
 * read.
 */
#include "groupBoxIdInfo.h"

#include "telemetryChecks.h"

groupBoxIdInfo::groupBoxIdInfo(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
    telemetryChecks::wire(this,
                          {checkBox_CAPABILITY, checkBox_manufacturerID, checkBox_manufacturerModel,
                           checkBox_manufacturerRevision},
                          {lineEdit_CAPABILITY, lineEdit_manufacturerID, lineEdit_manufacturerModel,
                           lineEdit_manufacturerRevision});
}

void groupBoxIdInfo::set_IO_mode()
{
    // One check is enough for "discrete"; the title says "disabled" only when all four are clear.
    const bool any = checkBox_CAPABILITY->isChecked() || checkBox_manufacturerID->isChecked()
                     || checkBox_manufacturerModel->isChecked() || checkBox_manufacturerRevision->isChecked();
    // Rebuilt whole, so no suffix from an earlier call remains.
    setTitle(QStringLiteral("Identification Information")
             + (any ? QStringLiteral(" (IO Mode: discrete)") : QStringLiteral(" (IO Mode: disabled)")));
}
