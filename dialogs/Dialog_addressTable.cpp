/*
 * Fills the address table by computing each cell from its row number: setupUi has the shared
 * addressTableForm helpers build the widgets, retranslateUi passes them the headings and cellText,
 * and the buttons are connected last.
 */
#include "Dialog_addressTable.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include "addressTableForm.h"

namespace {

const int kRows = 27;
const int kColumns = 4;
const char *const kPinStates[3] = {"Open", "GND", "VDD"};

// Three blocks of addresses: 40h-47h, 10h-17h, 50h-5Ah.
int decodedAddress(int row)
{
    if (row < 8)
        return 0x40 + row;
    if (row < 16)
        return 0x10 + (row - 8);
    // Row 26, the last, gives 0x50 + 10 = 0x5A.
    return 0x50 + (row - 16);
}

QString cellText(int row, int column)
{
    switch (column) {
    // The pins are the row's base-3 digits: row 14 is 1, 1, 2, so GND, GND, VDD at 0x16.
    case 0: return QString::fromLatin1(kPinStates[row / 9]);
    case 1: return QString::fromLatin1(kPinStates[(row / 3) % 3]);
    case 2: return QString::fromLatin1(kPinStates[row % 3]);
    default: return addressTableForm::addressText(decodedAddress(row));
    }
}

} // namespace

void Ui_Dialog_addressTable::setupUi(QDialog *Dialog_addressTable)
{
    addressTableForm::build(Dialog_addressTable, kRows, kColumns, verticalLayout, tableWidget, buttonBox);
    retranslateUi(Dialog_addressTable);
    addressTableForm::connect(Dialog_addressTable, buttonBox);
}

void Ui_Dialog_addressTable::retranslateUi(QDialog *Dialog_addressTable)
{
    addressTableForm::retranslate(Dialog_addressTable, tableWidget, "Dialog_addressTable",
                                  {QStringLiteral("ADR2"), QStringLiteral("ADR1"), QStringLiteral("ADR0"),
                                   QStringLiteral("Decoded Addr")},
                                  cellText);
}
