// The PMBus address tables of both chip generations: row i must name the same address as
// entry i of the page's address combo box, its pin columns must follow the row encoding the
// page draws the pins from, and a picked row must reach the combo box only through OK.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

#include "Dialog_addressTable.h"
#include "Dialog_addressTable_7410.h"
#include "ModalAnswerer.h"

namespace {

// One generation's dialog, built the way the pages build it.
struct AddressTable
{
    // The dialog owns the widgets that setupUi creates under it, so table is a borrowed pointer
    // that is valid for as long as dialog lives.
    std::unique_ptr<QDialog> dialog{new QDialog};
    Ui_Dialog_addressTable first;
    Ui_Dialog_addressTable_7410 second;
    QTableWidget *table = nullptr;

    // Only the form that matches the generation is set up, and anything other than 1 gets the 7410
    // form. Tests therefore go through table, not through first or second.
    explicit AddressTable(int generation)
    {
        if (generation == 1) {
            first.setupUi(dialog.get());
            table = first.tableWidget;
        } else {
            second.setupUi(dialog.get());
            table = second.tableWidget;
        }
    }
};

// The pages' address combo box entries, in the pages' order.
QStringList comboEntries(int generation)
{
    // The block order fixes the indexes. Generation 1 has 8 + 8 + 11 = 27 entries and the other 8
    // + 4 + 4 = 16, so index 8 is 0x10 in both.
    QStringList entries;
    // Both bounds are included. toUpper() binds to the number alone, so 90 becomes "0x5A" and the
    // x stays lower case.
    auto block = [&entries](int from, int to) {
        for (int a = from; a <= to; ++a)
            entries << QStringLiteral("0x") + QString::number(a, 16).toUpper();
    };
    block(0x40, 0x47);
    if (generation == 1) {
        block(0x10, 0x17);
        block(0x50, 0x5A);
    } else {
        block(0x10, 0x13);
        block(0x50, 0x53);
    }
    return entries;
}

// The way a page carries a picked row into its combo box.
void pickInto(QDialog *dialog, QTableWidget *table, QComboBox *combo)
{
    // exec() blocks until the dialog closes. The emptiness test must come before first(), which
    // needs a non-empty list; if either condition fails, the combo box keeps its index.
    if (dialog->exec() == QDialog::Accepted && !table->selectedItems().isEmpty())
        combo->setCurrentIndex(table->selectedItems().first()->row());
}

void clickCell(QTableWidget *table, int row, int column)
{
    // Scrolling comes first because visualItemRect() answers in viewport coordinates, and a row
    // far down, such as 26, could otherwise lie outside the visible area and miss the click.
    table->scrollToItem(table->item(row, column));
    const QRect rect = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows.
class TestDialogsAddresstable : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void rowsFollowThePinEncoding_data();
    void rowsFollowThePinEncoding();
    void cellsCannotBeEditedAndRowsAreWhole();
    void pick_data();
    void pick();
};

void TestDialogsAddresstable::form_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("rows");
    // Three pins with three states each give 3 * 3 * 3 = 27 rows.
    QTest::newRow("first generation") << 1 << QStringList{"ADR2", "ADR1", "ADR0", "Decoded Addr"} << 27;
    // Two pins with four states each give 4 * 4 = 16 rows.
    QTest::newRow("second generation") << 2 << QStringList{"ADR1", "ADR0", "Decoded Addr"} << 16;
}

void TestDialogsAddresstable::form()
{
    QFETCH(int, generation);
    QFETCH(QStringList, headers);
    QFETCH(int, rows);

    AddressTable t(generation);
    QCOMPARE(t.dialog->objectName(), QStringLiteral("Dialog_addressTable"));
    QCOMPARE(t.dialog->windowTitle(), QStringLiteral("PMBUS Address Table"));
    QCOMPARE(t.dialog->size(), QSize(466, 486));
    QCOMPARE(t.table->rowCount(), rows);
    QCOMPARE(t.table->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(t.table->horizontalHeaderItem(c)->text(), headers[c]);
    QVERIFY(t.table->verticalHeader()->isHidden());
    for (int r = 0; r < rows; ++r)
        QCOMPARE(t.table->verticalHeaderItem(r)->text(), QStringLiteral("New Row"));
    QVERIFY(t.table->horizontalHeader()->stretchLastSection());
    // Sorting must stay off, because a picked row number is used directly as a combo box index.
    QVERIFY(!t.table->isSortingEnabled());

    const int last = headers.size() - 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c <= last; ++c) {
            QTableWidgetItem *item = t.table->item(r, c);
            QVERIFY(item);
            QCOMPARE(Qt::Alignment(item->textAlignment()), Qt::Alignment(Qt::AlignCenter));
            if (c == last)
                QCOMPARE(item->foreground().color(), QColor(0, 0, 255));
        }
    }
}

void TestDialogsAddresstable::rowsFollowThePinEncoding_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QStringList>("states");
    // The position in this list is the digit a pin state stands for: Open is 0, GND is 1, VDD is
    // 2. Reordering the list changes the expected encoding.
    QTest::newRow("first generation") << 1 << QStringList{"Open", "GND", "VDD"};
    QTest::newRow("second generation") << 2 << QStringList{"GND", "Open", "1.8", "3.0"};
}

void TestDialogsAddresstable::rowsFollowThePinEncoding()
{
    QFETCH(int, generation);
    QFETCH(QStringList, states);

    AddressTable t(generation);
    const QStringList combo = comboEntries(generation);
    const int pins = t.table->columnCount() - 1;
    // Equal counts are checked first so that combo[r] stays in range in the loop.
    QCOMPARE(t.table->rowCount(), combo.size());
    for (int r = 0; r < t.table->rowCount(); ++r) {
        // The pin columns, most significant first, spell the row number in base 3 (or 4).
        int encoded = 0;
        // Row 5 of the first generation reads Open, GND, VDD: 0, then 0 * 3 + 1 = 1, then 1 * 3 +
        // 2 = 5.
        for (int c = 0; c < pins; ++c) {
            // indexOf() gives -1 for a text that is not a known state, so the next check stops the
            // test before that value enters the sum and prints the odd text.
            const int state = states.indexOf(t.table->item(r, c)->text());
            QVERIFY2(state >= 0, qPrintable(t.table->item(r, c)->text()));
            encoded = encoded * states.size() + state;
        }
        QCOMPARE(encoded, r);
        // "40h" on the row, "0x40" in the combo box at the same index.
        const QString decoded = t.table->item(r, pins)->text();
        // mid(2) drops the "0x", so "0x5A" is compared as "5Ah".
        QCOMPARE(decoded, combo[r].mid(2) + "h");
    }
}

void TestDialogsAddresstable::cellsCannotBeEditedAndRowsAreWhole()
{
    AddressTable t(1);
    t.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));

    const QString before = t.table->item(4, 1)->text();
    const QRect rect = t.table->visualItemRect(t.table->item(4, 1));
    // A real double click: press and release, then the double-click press and its release.
    QTest::mouseClick(t.table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(t.table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Typing and F2 are the other usual ways to open an item editor, so they are tried after the
    // double click.
    QTest::keyClicks(t.table, "X");
    QTest::keyClick(t.table, Qt::Key_F2);
    // An open text editor for a cell would be a QLineEdit under the viewport.
    QVERIFY(t.table->viewport()->findChildren<QLineEdit *>().isEmpty());
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QCOMPARE(t.table->item(4, 1)->text(), before);

    clickCell(t.table, 4, 1);
    // One click on a single cell must select the four cells of its row.
    QCOMPARE(t.table->selectedItems().size(), 4);
    clickCell(t.table, 9, 0);
    const QList<QTableWidgetItem *> selected = t.table->selectedItems();
    // A count of 8 here would mean that row 4 had stayed selected beside row 9.
    QCOMPARE(selected.size(), 4);
    for (QTableWidgetItem *item : selected)
        QCOMPARE(item->row(), 9);
}

void TestDialogsAddresstable::pick_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("row"); // -1: nothing selected
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");

    QTest::newRow("row 8, OK") << 1 << 8 << "OK" << "0x10";
    // Row 26 is the eleventh entry of the third block: 8 + 8 + 10, hence 0x5A.
    QTest::newRow("last row, OK") << 1 << 26 << "OK" << "0x5A";
    QTest::newRow("7410 last row, OK") << 2 << 15 << "OK" << "0x53";
    QTest::newRow("7410 row 9, OK") << 2 << 9 << "OK" << "0x11";
    QTest::newRow("nothing selected, OK") << 1 << -1 << "OK" << "0x43";
    QTest::newRow("row 8, Cancel") << 1 << 8 << "Cancel" << "0x43";
    QTest::newRow("7410 row 15, Cancel") << 2 << 15 << "Cancel" << "0x43";
}

void TestDialogsAddresstable::pick()
{
    QFETCH(int, generation);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, shown);

    AddressTable t(generation);
    QComboBox combo;
    combo.addItems(comboEntries(generation));
    // Index 3 is 0x43, which no OK row of the data picks, so an untouched combo box can be told
    // from a changed one.
    combo.setCurrentIndex(3);

    QDialogButtonBox *box = t.dialog->findChild<QDialogButtonBox *>("buttonBox");
    QVERIFY(box);
    ModalAnswerer answerer;
    // The handler has to be in place before pickInto(), whose exec() does not return until a
    // button closes the dialog.
    answerer.inspect = [&](QWidget *modal) {
        if (modal != t.dialog.get())
            return false;
        // Row -1 makes no click, which leaves the selection empty for the case where OK must
        // change nothing.
        if (row >= 0)
            clickCell(t.table, row, 0);
        box->button(button == "OK" ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return true;
    };
    pickInto(t.dialog.get(), t.table, &combo);
    QCOMPARE(answerer.titles, QStringList{"PMBUS Address Table"});
    QCOMPARE(combo.currentText(), shown);
}

// The class is declared in this source file, so its moc output has to be included below for
// Q_OBJECT to link.
QTEST_MAIN(TestDialogsAddresstable)
#include "tst_dialogs_addresstable.moc"
