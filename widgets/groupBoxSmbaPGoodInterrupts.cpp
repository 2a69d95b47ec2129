#include "groupBoxSmbaPGoodInterrupts.h"

namespace {

// Indexed 0 for a high line, 1 for a low one; built once for the register-page timer.
const QString indicatorStyleSheets[2] = {
    QString::fromLatin1("background-color: rgb(85, 170, 0);"),
    QString::fromLatin1("background-color: rgb(255, 0, 0);"),
};

} // namespace

groupBoxSmbaPGoodInterrupts::groupBoxSmbaPGoodInterrupts(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
}

void groupBoxSmbaPGoodInterrupts::setInterruptStatus(int smba, int pgood)
{
    label_smba->setStyleSheet(indicatorStyleSheets[smba ? 0 : 1]);
    label_powerGood->setStyleSheet(indicatorStyleSheets[pgood ? 0 : 1]);
}
