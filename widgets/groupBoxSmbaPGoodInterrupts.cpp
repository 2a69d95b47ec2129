#include "groupBoxSmbaPGoodInterrupts.h"

namespace {

// Indexed 0 for a high line, 1 for a low one; built once for the register-page timer.
const QString indicatorStyleSheets[2] = {
    QString::fromLatin1("background-color: rgb(85, 170, 0);"),
    QString::fromLatin1("background-color: rgb(255, 0, 0);"),
};

// A style sheet set again re-polishes the lamp even when its colour stays: at the register
// page's ten reads a second that was most of what the page cost at rest.
void setColour(QLabel *lamp, const QString &sheet)
{
    if (lamp->styleSheet() != sheet)
        lamp->setStyleSheet(sheet);
}

} // namespace

groupBoxSmbaPGoodInterrupts::groupBoxSmbaPGoodInterrupts(QWidget *parent)
    : QGroupBox(parent)
{
    setupUi(this);
}

void groupBoxSmbaPGoodInterrupts::setInterruptStatus(int smba, int pgood)
{
    setColour(label_smba, indicatorStyleSheets[smba ? 0 : 1]);
    setColour(label_powerGood, indicatorStyleSheets[pgood ? 0 : 1]);
}
