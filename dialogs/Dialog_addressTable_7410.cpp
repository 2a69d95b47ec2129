/*
 * Computes the 16-row address table from the row number: setupUi passes the size to the shared
 * addressTableForm helpers, retranslateUi supplies headings and cellText, and the buttons are
 * connected last.
 */
#include "Dialog_addressTable_7410.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include "addressTableForm.h"

namespace {

const int kRows = 16;
const int kColumns = 3;
const char *const kPinStates[4] = {"GND", "Open", "1.8", "3.0"};

// Three blocks of addresses: 40h-47h, 10h-13h, 50h-53h.
int decodedAddress(int row)
{
    if (row < 8)
        return 0x40 + row;
    if (row < 12)
        return 0x10 + (row - 8);
    // Row 15, the last, gives 0x50 + 3 = 0x53.
    return 0x50 + (row - 12);
}

QString cellText(int row, int column)
{
    switch (column) {
    // The pins are the row's base-4 digits, so kPinStates must keep its order: row 9 is 2, 1,
    // which reads 1.8 and Open at 0x11.
    case 0: return QString::fromLatin1(kPinStates[row / 4]);
    case 1: return QString::fromLatin1(kPinStates[row % 4]);
    default: return addressTableForm::addressText(decodedAddress(row));
    }
}

} // namespace

void Ui_Dialog_addressTable_7410::setupUi(QDialog *Dialog_addressTable)
{
    // Both generations' dialogs carry the object name "Dialog_addressTable".
    addressTableForm::build(Dialog_addressTable, kRows, kColumns, verticalLayout, tableWidget, buttonBox);
    retranslateUi(Dialog_addressTable);
    addressTableForm::connect(Dialog_addressTable, buttonBox);
}

void Ui_Dialog_addressTable_7410::retranslateUi(QDialog *Dialog_addressTable)
{
    addressTableForm::retranslate(Dialog_addressTable, tableWidget, "Dialog_addressTable_7410",
                                  {QStringLiteral("ADR1"), QStringLiteral("ADR0"), QStringLiteral("Decoded Addr")},
                                  cellText);
}
