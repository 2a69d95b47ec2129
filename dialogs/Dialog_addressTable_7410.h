// Form of the second-generation PMBus address table: the two address pins ADR1 and ADR0,
// each grounded, open, at 1.8 V or at 3.0 V, and the 7-bit address the 16 combinations
// decode to.
#pragma once

class QDialog;
class QDialogButtonBox;
class QTableWidget;
class QVBoxLayout;

// Row r is ADR1 = r / 4, ADR0 = r % 4 (0 GND, 1 Open, 2 1.8, 3 3.0), the same order as the
// page's address combo box, so a picked row is the combo index.
class Ui_Dialog_addressTable_7410
{
public:
    QVBoxLayout *verticalLayout;
    QTableWidget *tableWidget;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *Dialog_addressTable);
    void retranslateUi(QDialog *Dialog_addressTable);
};
