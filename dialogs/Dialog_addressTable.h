// Form of the first-generation PMBus address table: the three address pins ADR2, ADR1, ADR0,
// each open, grounded or tied to VDD, and the 7-bit address the 27 combinations decode to.
#pragma once

class QDialog;
class QDialogButtonBox;
class QTableWidget;
class QVBoxLayout;

// Row r is ADR2 = r / 9, ADR1 = (r / 3) % 3, ADR0 = r % 3 (0 Open, 1 GND, 2 VDD), the same
// order as the page's address combo box, so a picked row is the combo index.
class Ui_Dialog_addressTable
{
public:
    QVBoxLayout *verticalLayout;
    QTableWidget *tableWidget;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *Dialog_addressTable);
    void retranslateUi(QDialog *Dialog_addressTable);
};
