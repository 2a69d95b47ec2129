// The display-options and plotting-speed forms: what a page finds on them by name, the
// state they start in, and that only OK accepts.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Dialog_displayOptions.h"
#include "Dialog_plotting.h"
#include "ModalAnswerer.h"

namespace {

// Pairs a check box's object name with the exact text it must show.
struct Caption
{
    const char *name;
    const char *text;
};

// The order is part of the expectation: entry i must be item i of the group's layout. The test
// loop runs over a fixed 12 entries, so a table of another length needs that number changed too.
const Caption kTelemetry[] = {
    {"checkBox_vin", "Input Voltage (VIN)"},
    {"checkBox_iin", "Input Current (IIN)"},
    {"checkBox_pin", "Input Power (PIN)"},
    {"checkBox_peakPin", "Peak Input Power (Peak PIN)"},
    {"checkBox_ein", "EIN"},
    {"checkBox_vaux", "VAUX"},
    {"checkBox_vaux1", "VAUX1"},
    {"checkBox_vshunt", "VSHUNT"},
    {"checkBox_vout", "VOUT"},
    {"checkBox_voutMax", "VOUT MAX"},
    {"checkBox_voutMin", "VOUT MIN"},
    {"checkBox_temperature", "Temperature"},
};

// Same rules as the telemetry table. Texts are compared exactly, so the two spaces in "Latch Off
// (LO)" count.
const Caption kWarnings[] = {
    {"checkBox_ov", "Input Over Voltage (OV)"},
    {"checkBox_ff", "MOSFET Fail (FF)"},
    {"checkBox_uv", "Input Under Voltage (UV)"},
    {"checkBox_smba", "SMBUS Alert (SMBA)"},
    {"checkBox_uv_2", "Output Under Voltage (UV)"},
    {"checkBox_pgd", "Power Good (PGD)"},
    {"checkBox_oc", "Over Current (OC)"},
    {"checkBox_op", "Over Power (OP)"},
    {"checkBox_ot", "Over Temperature (OT)"},
    {"checkBox_lo", "Latch Off  (LO)"},
    {"checkBox_aux_uv", "Aux Under Voltage (UV)"},
    {"checkBox_aux_ov", "Aux Over Voltage (OV)"},
};

// Runs the dialog modally and presses one of its buttons, as the user would.
int runAndPress(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Set up before exec(), because exec() blocks and the button has to be pressed from inside its
    // event loop.
    ModalAnswerer answerer;
    answerer.inspect = [&](QWidget *modal) {
        if (modal != dialog)
            return false;
        // The dialog must have a button box named "buttonBox" that holds the requested standard
        // button, since both lookups are used directly.
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(which)->click();
        return true;
    };
    // The result is the dialog's own code, Accepted or Rejected, so callers can compare it
    // directly.
    return dialog->exec();
}

} // namespace

class TestDialogsOptions : public QObject
{
    Q_OBJECT

private slots:
    void displayOptionsGroups_data();
    void displayOptionsGroups();
    void displayOptionsWindow();
    void displayOptionsHiddenBoxesLeaveOthersInOrder();
    void plottingStartValues();
    void plottingClamps_data();
    void plottingClamps();
    void plottingLayout();
    void plottingEmptiedBoxKeepsItsValue_data();
    void plottingEmptiedBoxKeepsItsValue();
    void onlyOkAccepts();
};

void TestDialogsOptions::displayOptionsGroups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");
    // Selects the caption table: 0 for telemetry, 1 for warnings.
    QTest::addColumn<int>("which");
    QTest::newRow("telemetry") << "groupBox_telemetryOptions" << "Telemetry Display Options" << 0;
    QTest::newRow("warnings") << "groupBox_warningOptions" << "Warnings Display Options" << 1;
}

void TestDialogsOptions::displayOptionsGroups()
{
    QFETCH(QString, group);
    QFETCH(QString, title);
    QFETCH(int, which);

    QDialog dialog;
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);

    // Looking the group up by object name, not through the form's member, also proves that
    // setupUi() sets the name.
    QGroupBox *box = dialog.findChild<QGroupBox *>(group);
    QVERIFY(box);
    QCOMPARE(box->title(), title);
    QVERIFY(box->font().bold());
    QLayout *layout = box->layout();
    QVERIFY(qobject_cast<QVBoxLayout *>(layout));

    const Caption *captions = which == 0 ? kTelemetry : kWarnings;
    // The count covers every layout item, spacers included, so a thirteenth item fails here and
    // itemAt(i) below has an item for each i.
    QCOMPARE(layout->count(), 12);
    for (int i = 0; i < 12; ++i) {
        // Found by name, in the group, in this place of the column.
        QCheckBox *check = box->findChild<QCheckBox *>(captions[i].name);
        QVERIFY2(check, captions[i].name);
        // Being in the group is not enough: the box must also be at position i, which is what ties
        // the table order to the column order.
        QCOMPARE(layout->itemAt(i)->widget(), check);
        QCOMPARE(check->text(), QString::fromLatin1(captions[i].text));
        QVERIFY(check->isChecked());
        // The dialog is not shown in this test, so isVisible() would be false; isVisibleTo() asks
        // whether the box would appear once the dialog does.
        QVERIFY(check->isVisibleTo(&dialog));
        // A child widget inherits its parent's font, so under the bold group title each check box
        // needs a font of its own with bold turned off.
        QVERIFY(!check->font().bold());
    }
}

void TestDialogsOptions::displayOptionsWindow()
{
    QDialog dialog;
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("Dialog_displayOptions"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Display Options"));
    QCOMPARE(dialog.size(), QSize(202, 567));
    // An icon whose image cannot be loaded gives a null pixmap, so this checks the picture and not
    // just that an icon was set.
    QVERIFY(!dialog.windowIcon().pixmap(16, 16).isNull());
    // The buttons sit in the middle column under both groups.
    QGridLayout *grid = form.gridLayout;
    // itemAtPosition() also answers for a cell that a widget merely spans, so these checks say
    // which cells are covered, not where a widget starts.
    QCOMPARE(grid->itemAtPosition(2, 1)->widget(), form.buttonBox);
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), form.groupBox_telemetryOptions);
    QCOMPARE(grid->itemAtPosition(1, 2)->widget(), form.groupBox_warningOptions);
}

void TestDialogsOptions::displayOptionsHiddenBoxesLeaveOthersInOrder()
{
    // A chip without an auxiliary input hides its boxes; the rest keep their places.
    QDialog dialog;
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);
    form.checkBox_vaux->setVisible(false);
    form.checkBox_vaux1->setVisible(false);
    // Over Current is cleared while its neighbour Over Power is left alone, which shows below that
    // the boxes switch independently.
    form.checkBox_oc->setChecked(false);
    dialog.show();
    // Geometry is read only after the window is exposed, when the layout has placed the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!form.checkBox_vaux->isVisible());
    // EIN comes just before the two hidden boxes and VSHUNT just after them, so this compares the
    // neighbours on either side of the gap.
    QVERIFY(form.checkBox_ein->geometry().bottom() < form.checkBox_vshunt->geometry().top());
    QVERIFY(!form.checkBox_oc->isChecked());
    QVERIFY(form.checkBox_op->isChecked());
}

void TestDialogsOptions::plottingStartValues()
{
    QDialog dialog;
    Ui_Dialog_plotting form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("Dialog_plotting"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Plotting speed options"));
    QCOMPARE(dialog.size(), QSize(309, 127));
    QVERIFY(!dialog.windowIcon().pixmap(16, 16).isNull());
    QCOMPARE(form.spinBox_samplingRate->value(), 500);
    QCOMPARE(form.spinBox_plotRate->value(), 1000);
    QCOMPARE(form.spinBox_numSamplesPlotted->value(), 100);
    // The step is what one press of an arrow moves the value by, for instance from 500 to 510.
    for (QSpinBox *box : {form.spinBox_samplingRate, form.spinBox_plotRate, form.spinBox_numSamplesPlotted})
        QCOMPARE(box->singleStep(), 10);
}

void TestDialogsOptions::plottingClamps_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    // Below the range the typed number becomes the minimum; above it the digit that would
    // pass the maximum is refused, so the value never leaves the range.
    QTest::newRow("sample interval below") << "spinBox_samplingRate" << "5" << 10;
    // The digits build 6, 60, 600 and 6000; the fifth would make 60000, so it is refused and 6000
    // remains.
    QTest::newRow("sample interval above") << "spinBox_samplingRate" << "60000" << 6000;
    // 50 can stand while typing, since more digits could still bring it into range; it becomes 100
    // when editing ends.
    QTest::newRow("plot interval below") << "spinBox_plotRate" << "50" << 100;
    QTest::newRow("plot interval above") << "spinBox_plotRate" << "20000" << 2000;
    QTest::newRow("plot depth below") << "spinBox_numSamplesPlotted" << "1" << 10;
    // Five nines are exactly the maximum, so the sixth is refused.
    QTest::newRow("plot depth above") << "spinBox_numSamplesPlotted" << "999999" << 99999;
    QTest::newRow("plot depth inside") << "spinBox_numSamplesPlotted" << "1234" << 1234;
}

void TestDialogsOptions::plottingClamps()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, value);

    QDialog dialog;
    Ui_Dialog_plotting form;
    form.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox *spin = dialog.findChild<QSpinBox *>(box);
    QVERIFY(spin);
    spin->setFocus();
    // With the old number selected, the first key replaces it; otherwise the digits would be added
    // to the start value.
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    // Tab takes the focus away and so ends the editing, which is when a number below the range is
    // corrected.
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(spin->value(), value);

    // A value the page hands over is clamped the same way.
    spin->setValue(spin->maximum() + 10);
    // For the sample interval, 6000 + 10 comes back as 6000, and below, 10 - 10 = 0 comes back as
    // 10.
    QCOMPARE(spin->value(), spin->maximum());
    spin->setValue(spin->minimum() - 10);
    QCOMPARE(spin->value(), spin->minimum());
}

void TestDialogsOptions::plottingEmptiedBoxKeepsItsValue_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("eraseKeyByKey");
    // Holds a Qt::Key as an int, to be cast back before the key is sent.
    QTest::addColumn<int>("leaveBy");
    // Emptied at once, or erased one digit after the other (through "50", a value in range that
    // the user never chose), and left by Return or by Tab.
    for (const QString box : {"spinBox_samplingRate", "spinBox_plotRate", "spinBox_numSamplesPlotted"}) {
        // newRow() copies the tag, so the temporary string behind qPrintable() need not outlive
        // the statement.
        QTest::newRow(qPrintable(box + " emptied, Return")) << box << false << int(Qt::Key_Return);
        QTest::newRow(qPrintable(box + " erased, Return")) << box << true << int(Qt::Key_Return);
        QTest::newRow(qPrintable(box + " emptied, Tab")) << box << false << int(Qt::Key_Tab);
    }
}

// A box the user empties is no new value: it keeps the one it had, not the lowest of its range
// (an emptied Sample Interval read the chip at 10 ms, the heaviest rate).
void TestDialogsOptions::plottingEmptiedBoxKeepsItsValue()
{
    QFETCH(QString, box);
    QFETCH(bool, eraseKeyByKey);
    QFETCH(int, leaveBy);

    QDialog dialog;
    Ui_Dialog_plotting form;
    form.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox *spin = dialog.findChild<QSpinBox *>(box);
    QVERIFY(spin);
    // 500 lies inside all three ranges, so setValue() does not clamp it, and its three digits
    // match the three Backspaces below.
    spin->setValue(500);
    spin->setFocus();
    if (eraseKeyByKey) {
        // End puts the cursor after the last digit, so that Backspace goes from 500 to 50 to 5 to
        // empty.
        QTest::keyClick(spin, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(spin, Qt::Key_Backspace);
    } else {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
    }
    // Makes sure the box really is empty before it is left; otherwise the checks below would pass
    // without testing anything.
    QCOMPARE(spin->text(), QString());
    QTest::keyClick(spin, Qt::Key(leaveBy));
    // Value and text are checked separately, because the number could be kept while the box still
    // showed nothing.
    QCOMPARE(spin->value(), 500);
    QCOMPARE(spin->text(), QStringLiteral("500"));
}

void TestDialogsOptions::plottingLayout()
{
    QDialog dialog;
    Ui_Dialog_plotting form;
    form.setupUi(&dialog);
    // A cell's text is set for labels only and is null for spin boxes and the button box. The loop
    // relies on this, since it casts every widget with a text to QLabel.
    struct Cell
    {
        int row, column;
        QWidget *widget;
        const char *text;
    } cells[] = {
        {0, 0, form.label_20, "Sample Interval"}, {0, 2, form.spinBox_samplingRate, nullptr},
        {0, 3, form.label, "ms"},                 {1, 0, form.label_3, "Plot Interval"},
        {1, 2, form.spinBox_plotRate, nullptr},   {1, 3, form.label_4, "ms"},
        {2, 0, form.label_25, "Plot Depth"},      {2, 2, form.spinBox_numSamplesPlotted, nullptr},
        {2, 3, form.label_2, "samples"},          {4, 2, form.buttonBox, nullptr},
    };
    for (const Cell &cell : cells) {
        QLayoutItem *item = form.gridLayout->itemAtPosition(cell.row, cell.column);
        // An empty grid cell gives a null item, so this must come before item->widget().
        QVERIFY(item);
        QCOMPARE(item->widget(), cell.widget);
        if (cell.text)
            QCOMPARE(static_cast<QLabel *>(cell.widget)->text(), QString::fromLatin1(cell.text));
    }
    // The table already found the button box at column 2 of this row; finding it at column 3 too
    // shows that it spans both.
    QCOMPARE(form.gridLayout->itemAtPosition(4, 3)->widget(), form.buttonBox);
}

void TestDialogsOptions::onlyOkAccepts()
{
    {
        // Each form gets its own scope, so the first dialog is destroyed before the second is
        // built.
        QDialog dialog;
        Ui_Dialog_plotting form;
        form.setupUi(&dialog);
        QCOMPARE(runAndPress(&dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
        // The same dialog runs again after an accepted run, so Rejected also shows that the
        // earlier result does not carry over.
        QCOMPARE(runAndPress(&dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
    }
    {
        QDialog dialog;
        Ui_Dialog_displayOptions form;
        form.setupUi(&dialog);
        QCOMPARE(runAndPress(&dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
        QCOMPARE(runAndPress(&dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
    }
}

// As the test class is declared in this source file, its moc output is included right after the
// generated main().
QTEST_MAIN(TestDialogsOptions)
#include "tst_dialogs_options.moc"
