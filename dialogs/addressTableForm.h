// What the two address-table forms share: the widget tree they build and the way they fill
// the cells. Each form keeps its own members, context and texts.
#pragma once

#include <QtCore/QStringList>

class QDialog;
class QDialogButtonBox;
class QTableWidget;
class QVBoxLayout;

namespace addressTableForm {

// Builds layout, table (rows x columns, an item in every header section and cell, the last
// column blue) and the OK/Cancel box on the dialog, in the order the forms set up.
void build(QDialog *dialog, int rows, int columns, QVBoxLayout *&verticalLayout, QTableWidget *&tableWidget,
           QDialogButtonBox *&buttonBox);

// Sets the header texts and every cell's text, each through the translation function in
// `context`; cellText(row, column) gives the untranslated text. The table keeps its row order.
void retranslate(QDialog *dialog, QTableWidget *tableWidget, const char *context, const QStringList &headers,
                 QString (*cellText)(int row, int column));

// Wires OK and Cancel and runs the by-name connection, as the last step of a set-up.
void connect(QDialog *dialog, QDialogButtonBox *buttonBox);

// "40h" ... "5Ah": two upper-case hexadecimal digits and "h".
QString addressText(int address);

} // namespace addressTableForm
