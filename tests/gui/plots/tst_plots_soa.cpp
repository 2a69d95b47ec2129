// The SOA profile of a device page: the built-in curves, the SOA table dialog, the
// page's SOA operations and the fault-timeout warning.
#include "BaseDeviceStackedWidget.h"
#include "Dialog_SOA_table.h"
#include "SOAprofile.h"
#include "soa_plot.h"

#include <QtTest>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <qwt_scale_engine.h>

#include <numeric>

namespace {

// A page with just what the SOA profile reads: a warning label and a fault-timeout box.
class TestPage : public BaseDeviceStackedWidget
{
public:
    // The profile receives the addresses of the two pointer members, not the widgets themselves,
    // so both members must stay in place as long as the profile uses them. The widgets are created
    // first, so those addresses already lead to live objects when createSOAprofile runs. With
    // false, soaProfile stays null, which the tests without a profile rely on.
    explicit TestPage(bool withProfile)
    {
        warningLabel = new QLabel("Fault timeout", this);
        faultTimeout = new QDoubleSpinBox(this);
        // A QDoubleSpinBox rounds to its number of decimals, two by default. The 1us curve is
        // tested with a timeout of 0.001, which would become 0 without the third decimal.
        faultTimeout->setDecimals(3);
        // The default maximum of 99.99 would clamp the timeouts of 100 and 100000 used by
        // faultTimeoutCheck.
        faultTimeout->setRange(0, 10000000);
        if (withProfile)
            createSOAprofile(&warningLabel, &faultTimeout);
    }

    // Moving between pages plays no part in these tests, so the navigation overrides do nothing.
    void gotoSystemBlockView() override {}
    void showDesignToolPage() override {}
    void showDeviceInfoBox() override {}
    void showDeviceConfigDock() override {}
    void showTelemetryPage() override {}
    void gotoRegisterPage() override {}
    void gotoPinDemoPage() override {}
    // Stands in for a page's redraw: it records what would be drawn and then runs the timeout
    // check. Because the check comes last, choosing another curve also refreshes the warning,
    // without the test calling the check itself.
    void updateSOAplot(SOAprofile *profile) override
    {
        ++redraws;
        // A copy, so the tests can still see what the last redraw was given after the dialog has
        // changed its own vectors.
        plottedVds = profile->dialog->soaVds;
        checkSOAfaultTimeout();
    }

    // Needs a page built with true; soaProfile is null otherwise and is dereferenced here without
    // a test.
    Dialog_SOA_table *dialog() const { return soaProfile->dialog; }

    // Declared as QWidget although it holds a QLabel: its address is passed as QWidget **, and a
    // QLabel ** does not convert to that.
    QWidget *warningLabel = nullptr;
    QDoubleSpinBox *faultTimeout = nullptr;
    int redraws = 0;
    std::vector<double> plottedVds;
};

// Answers every message box the dialog opens and remembers its title, text and buttons.
class MessageBoxCatcher : public QObject
{
public:
    // A modal box keeps its caller inside a nested event loop, so the test line that opened it
    // cannot answer it. The timer fires inside that loop, reads the box and clicks it away, after
    // which the caller goes on. Create the catcher before the step that may open a box; without
    // one the test would wait there.
    MessageBoxCatcher()
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                QMessageBox *box = qobject_cast<QMessageBox *>(widget);
                // Closed boxes can still be among the top-level widgets until they are destroyed.
                // Skipping hidden ones keeps a box from being recorded twice.
                if (!box || !box->isVisible())
                    continue;
                // Title, text and buttons are read before the click, because the click ends the
                // box and its owner may destroy it.
                titles << box->windowTitle();
                texts << box->text();
                QStringList buttonTexts;
                for (QAbstractButton *button : box->buttons())
                    buttonTexts << button->text();
                // One entry per box, so a box with a single button gives "Ok" and two buttons
                // would be joined by a bar. The three lists therefore run in parallel until a test
                // clears one of them.
                buttons << buttonTexts.join('|');
                box->buttons().first()->click();
            }
        });
        // An interval of 0 fires whenever the event loop has handled its pending events, so a box
        // is answered almost as soon as it appears.
        poll.start(0);
    }

    QTimer poll;
    QStringList titles;
    QStringList texts;
    QStringList buttons;
};

// Flattens the table row by row into Vds, Id, Vds, Id and so on. A cell without an item gives "-",
// while an item with empty text gives "", so a cell that was not filled can be told from one that
// was emptied.
QStringList tableTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString("-"));
    return texts;
}

// Types a value into a cell the way the table's editor does.
void typeInto(QTableWidget *table, int row, int column, const QString &text)
{
    // A fresh row has no items, so the first text needs a new item, which the table then owns;
    // later texts reuse the item. Both ways make the table signal a changed cell, as an edit by
    // hand does.
    if (QTableWidgetItem *item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// Values of the built-in curves reach the plot through float, so 0.01 arrives as about
// 0.0099999998. Vectors are compared with plain ==, without the tolerance QCOMPARE has for single
// doubles, so the expected numbers must take the same detour. Whole numbers such as 30 or 85 come
// through unchanged.
std::vector<double> asFloats(std::initializer_list<double> values)
{
    std::vector<double> widened;
    for (double value : values)
        widened.push_back(double(float(value)));
    return widened;
}

// Compared in full with the tool tip, so a change of wording in the profile has to be repeated
// here.
const char *const closeText =
    "Warning: Fault timeout period is close to the pulse width for the selected SOA curve.";
const char *const exceededText =
    "Warning: Fault timeout period has exceeded the pulse width for the selected SOA curve.";

} // namespace

// Each test builds its own page or plot, so nothing carries over from one to the next and they may
// run singly or in another order. A slot ending in _data supplies the rows for the slot of the
// same name, which runs once per row.
class TestPlotsSoa : public QObject
{
    Q_OBJECT

private slots:
    void builtInCurves_data();
    void builtInCurves();
    void pulseWidthOfOtherNames_data();
    void pulseWidthOfOtherNames();
    void dialogAtStart();
    void choosingABuiltInCurve();
    void userCurveSurvivesAnotherChoice();
    void typedTextIsReported();
    void nonFiniteTextIsRefused_data();
    void nonFiniteTextIsRefused();
    void incompleteRowStopsThePlot();
    void emptyTablePlots();
    void rowEditing();
    void clearPlotKeepsTheTable();
    void faultTimeoutCheck_data();
    void faultTimeoutCheck();
    void ownToolTipComesBack();
    void noOwnToolTip();
    void checkWithoutWidgets();
    void pageWithoutProfile();
    void pageGlue();
    void soaPlotBeforeFirstUpdate();
};

void TestPlotsSoa::builtInCurves_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("pulseWidth");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QPointF>("last");

    // The pulse width is in milliseconds, whatever unit the name uses: "100us" is 0.1. Continuous
    // curves carry 1000000, long enough that the timeouts tested here stay far below it. The
    // second and last points are pairs of Vds and Id.
    struct Row
    {
        const char *name;
        double pulseWidth;
        int points;
        QPointF second;
        QPointF last;
    };
    // The order is that of the combo box, since the index is counted from the position in this
    // list. A curve added in the middle shifts the rows after it, the part limits in
    // builtInCurves, and the fixed indexes used by the other tests.
    const Row rows[] = {
        {"IRF1324S-7PPbF -- Continuous", 1000000, 4, {0.55, 500}, {20, 1}},
        {"IRF1324S-7PPbF -- 10ms", 10, 4, {0.6, 550}, {30, 1}},
        {"IRF1324S-7PPbF -- 1ms", 1, 4, {0.9, 800}, {30, 1}},
        {"IRF1324S-7PPbF -- 100us", 0.1, 4, {1.7, 1800}, {30, 1}},
        {"PSMN1R2-25YL -- Continuous", 1000000, 6, {0.25, 100}, {25, 0.1}},
        {"PSMN1R2-25YL -- 100ms", 100, 5, {0.7, 300}, {25, 0.1}},
        {"PSMN1R2-25YL -- 10ms", 10, 5, {0.9, 400}, {25, 0.1}},
        {"PSMN1R2-25YL -- 1ms", 1, 5, {1.5, 600}, {25, 0.1}},
        {"PSMN1R2-25YL -- 100us", 0.1, 5, {1.9, 800}, {25, 0.1}},
        {"PSMN1R2-25YL -- 10us", 0.01, 5, {1.9, 800}, {25, 0.1}},
        {"PSMN1R0-30YLC -- Continuous", 1000000, 5, {0.2, 100}, {30, 0.1}},
        {"PSMN1R0-30YLC -- 100ms", 100, 4, {0.75, 350}, {30, 0.1}},
        {"PSMN1R0-30YLC -- 10ms", 10, 5, {0.8, 400}, {30, 0.1}},
        {"PSMN1R0-30YLC -- 1ms", 1, 4, {1.5, 700}, {30, 0.1}},
        {"PSMN1R0-30YLC -- 100us", 0.1, 4, {2.5, 1200}, {30, 0.1}},
        {"PSMN1R0-30YLC -- 10us", 0.01, 5, {3, 1500}, {30, 0.1}},
        {"IRF6718L2TR/TR1PbF -- Continuous", 1000000, 4, {0.25, 300}, {25, 0.1}},
        {"IRF6718L2TR/TR1PbF -- 10ms", 10, 4, {0.3, 400}, {25, 0.1}},
        {"IRF6718L2TR/TR1PbF -- 1ms", 1, 5, {0.35, 500}, {25, 0.1}},
        {"IRF6718L2TR/TR1PbF -- 100us", 0.1, 5, {0.35, 500}, {25, 0.1}},
        {"FDB047N10 -- Continuous", 1000000, 5, {1.5, 105}, {100, 0.1}},
        {"FDB047N10 -- 100ms", 100, 4, {2.1, 180}, {100, 0.1}},
        {"FDB047N10 -- 10ms", 10, 4, {2.5, 220}, {100, 0.1}},
        {"FDB047N10 -- 1ms", 1, 4, {4.2, 375}, {100, 0.1}},
        {"FDB047N10 -- 100us", 0.1, 5, {7, 675}, {100, 0.1}},
        {"FDB047N10 -- 10us", 0.01, 5, {7, 675}, {100, 0.1}},
        {"FDB031N08--Continuous", 1000000, 4, {1.6, 220}, {75, 0.1}},
        {"FDB031N08--10ms", 10, 4, {1.7, 510}, {75, 0.1}},
        {"FDB031N08--1ms", 1, 4, {3, 950}, {75, 0.1}},
        {"FDB031N08--100us", 0.1, 5, {3, 950}, {75, 0.1}},
        {"FDB031N08--10us", 0.01, 5, {3, 950}, {75, 0.1}},
        {"IPB027N10N3G--Continuous", 1000000, 5, {0.6, 120}, {100, 0.1}},
        {"IPB027N10N3G--10ms", 10, 5, {2, 300}, {100, 0.1}},
        {"IPB027N10N3G--1ms", 1, 6, {2.8, 480}, {100, 0.1}},
        {"IPB027N10N3G--100us", 0.1, 6, {2.8, 480}, {100, 0.1}},
        {"IPB027N10N3G--10us", 0.01, 5, {2.8, 480}, {100, 0.1}},
        {"IPB027N10N3G--1us", 0.001, 4, {2.8, 480}, {100, 0.1}},
    };
    // Index 0 is "User Defined", so the 37 built-in curves take 1 to 37.
    int index = 1;
    for (const Row &row : rows) {
        QTest::newRow(row.name) << index << QString(row.name) << row.pulseWidth << row.points
                                << row.second << row.last;
        ++index;
    }
}

// Checks a curve in two stages: first the stored data behind the combo box entry, then what
// choosing that entry does to the page and the table.
void TestPlotsSoa::builtInCurves()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(double, pulseWidth);
    QFETCH(int, points);
    QFETCH(QPointF, second);
    QFETCH(QPointF, last);

    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QCOMPARE(dialog->comboBoxSOA_dataset->itemText(index), name);
    QCOMPARE(dialog->comboBoxSOA_dataset->itemData(index, Qt::UserRole).toDouble(), pulseWidth);

    const SOAdataSet &set = dialog->SOAdataSets.at(size_t(index));
    // The sizes are compared before the points, as a failed QCOMPARE leaves the function and so
    // keeps the indexing below from running on a shorter curve.
    QCOMPARE(set.Vds.size(), size_t(points));
    QCOMPARE(set.Id.size(), size_t(points));
    QCOMPARE(QPointF(set.Vds[1], set.Id[1]), second);
    QCOMPARE(QPointF(set.Vds.back(), set.Id.back()), last);
    // Every curve of this table starts at the part's on-resistance corner.
    const double firstVds[] = {0.01, 0.175, 0.15, 0.1, 0.1, 1, 0.1};
    // Turns the index into the part number by the last index of each part. Index 12, for example,
    // is above 10 and not above 16, so it is part 2, whose curves start at 0.15 V.
    const int part = index <= 4 ? 0 : index <= 10 ? 1 : index <= 16 ? 2 : index <= 20 ? 3
                   : index <= 26 ? 4 : index <= 31 ? 5 : 6;
    QCOMPARE(set.Vds.front(), firstVds[part]);

    // Chosen, its pulse width is what the page compares the fault timeout with.
    MessageBoxCatcher boxes;
    // Moves away from index 0, so the combo box signals the change and the dialog loads the curve
    // into its table. Setting an index that is already current would signal nothing.
    dialog->comboBoxSOA_dataset->setCurrentIndex(index);
    QCOMPARE(page.getSOApulseWidth(), pulseWidth);
    QCOMPARE(dialog->tableSOA->rowCount(), points);
    // Loading a curve writes the table's cells from code; that must not be answered with the
    // warnings meant for typed text.
    QVERIFY(boxes.texts.isEmpty());
}

// Names outside the built-in list. An invalid QVariant stands for "no pulse width stored", which
// the page reports as -1.
void TestPlotsSoa::pulseWidthOfOtherNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("no separator") << "User Defined" << QVariant();
    // The units read from a name are ms and us; seconds are not among them, so nothing is stored.
    QTest::newRow("seconds") << "Part -- 2s" << QVariant();
    // A width of zero is treated like no width at all, so no timeout is compared with it.
    QTest::newRow("zero") << "Part -- 0ms" << QVariant();
    QTest::newRow("not a number") << "Part -- xms" << QVariant();
    // The text after the last "--" is "250us", and 250 us are 0.25 ms. Splitting at the first
    // separator would leave "B -- 250us", which is no number.
    QTest::newRow("last separator counts") << "A--B -- 250us" << QVariant(0.25);
    QTest::newRow("lower-case continuous") << "Part -- continuous" << QVariant();
}

void TestPlotsSoa::pulseWidthOfOtherNames()
{
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    TestPage page(true);
    QComboBox *combo = page.dialog()->comboBoxSOA_dataset;
    // Appending leaves the current index at 0, so no curve is loaded. The entry has no data yet;
    // the call below is what derives the width from the name.
    combo->addItem(name);
    page.dialog()->setPulseWidthData(combo->count() - 1);
    QCOMPARE(combo->itemData(combo->count() - 1, Qt::UserRole), stored);
}

void TestPlotsSoa::dialogAtStart()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QCOMPARE(dialog->parentWidget(), &page);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("FET SOA Profile"));
    // The user's own curve plus the 37 built-in ones. SOAdataSets must have the same count,
    // because the combo box index is used directly as the index into it.
    QCOMPARE(dialog->comboBoxSOA_dataset->count(), 38);
    QCOMPARE(dialog->comboBoxSOA_dataset->currentIndex(), 0);
    QCOMPARE(dialog->soaDataSetName, QString("User Defined"));
    QCOMPARE(dialog->SOAdataSets.size(), size_t(38));
    QVERIFY(dialog->SOAdataSets[0].Vds.empty());
    QVERIFY(dialog->soaVds.empty() && dialog->soaId.empty());
    QCOMPARE(dialog->tableSOA->rowCount(), 0);
    QCOMPARE(dialog->tableSOA->horizontalHeaderItem(0)->text(), QString("Vds"));
    QCOMPARE(dialog->tableSOA->horizontalHeaderItem(1)->text(), QString("Id"));
    // Building the dialog and filling its combo box must not set off a redraw, as the page may not
    // be complete at that point.
    QCOMPARE(page.redraws, 0);
    // "User Defined" has no pulse width, and -1 says so; the timeout check then leaves the label
    // in its normal state.
    QCOMPARE(page.getSOApulseWidth(), -1.0);

    size_t total = 0;
    for (const SOAdataSet &set : dialog->SOAdataSets)
        total += set.Vds.size();
    // The sum of the point counts in builtInCurves_data. By part, in list order: 16 + 31 + 27 + 18
    // + 27 + 22 + 31 = 172.
    QCOMPARE(total, size_t(172));
}

void TestPlotsSoa::choosingABuiltInCurve()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    MessageBoxCatcher boxes;
    dialog->comboBoxSOA_dataset->setCurrentIndex(4);

    // The table shows the numbers as they are written in the curve, "0.01" and not the float's
    // longer form, although the plotted values below have gone through float.
    QCOMPARE(tableTexts(dialog->tableSOA),
             (QStringList{"0.01", "85", "1.7", "1800", "30", "100", "30", "1"}));
    QCOMPARE(dialog->soaDataSetName, QString("IRF1324S-7PPbF -- 100us"));
    // A built-in curve cannot be edited, so the four buttons that change rows are off until "User
    // Defined" is chosen again.
    QVERIFY(!dialog->pushButtonSOA_insert_data_pair->isEnabled());
    QVERIFY(!dialog->pushButtonSOA_add_data_pair->isEnabled());
    QVERIFY(!dialog->pushButtonSOA_remove_data_pair->isEnabled());
    QVERIFY(!dialog->pushButtonSOA_clear_table->isEnabled());
    // One redraw for the whole curve, not one per cell written.
    QCOMPARE(page.redraws, 1);
    QCOMPARE(page.plottedVds, asFloats({0.01, 1.7, 30, 30}));
    QCOMPARE(dialog->soaId, asFloats({85, 1800, 100, 1}));
    QCOMPARE(page.getSOApulseWidth(), 0.1);
    QVERIFY(boxes.texts.isEmpty());

    // Other numbers keep their shortest form in the table.
    dialog->comboBoxSOA_dataset->setCurrentIndex(5);
    QCOMPARE(tableTexts(dialog->tableSOA).mid(0, 4), (QStringList{"0.175", "70", "0.25", "100"}));

    dialog->comboBoxSOA_dataset->setCurrentIndex(0);
    QVERIFY(dialog->pushButtonSOA_insert_data_pair->isEnabled());
    QVERIFY(dialog->pushButtonSOA_clear_table->isEnabled());
    // No user curve was entered, so going back shows an empty table and plots no points, instead
    // of leaving the built-in curve standing.
    QCOMPARE(dialog->tableSOA->rowCount(), 0);
    QVERIFY(dialog->soaVds.empty());
}

void TestPlotsSoa::userCurveSurvivesAnotherChoice()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QTableWidget *table = dialog->tableSOA;
    MessageBoxCatcher boxes;

    // The second row has no Id. It may stay in the table while the user works, but it is dropped
    // when the curve is stored.
    const QStringList rows[] = {{"0.5", "40"}, {"2", ""}, {"5", "12"}, {"20", "3"}};
    for (const QStringList &row : rows) {
        // The new row becomes the current one, which is why the texts go to currentRow().
        dialog->SOAtableAddRow();
        typeInto(table, table->currentRow(), 0, row[0]);
        if (!row[1].isEmpty())
            typeInto(table, table->currentRow(), 1, row[1]);
    }
    QCOMPARE(table->rowCount(), 4);
    // Each row lacks its Id for a moment after the Vds is typed. That must not raise a warning, or
    // a row could not be typed cell by cell.
    QVERIFY(boxes.texts.isEmpty());

    // Leaving "User Defined" is what stores the table in data set 0, without the incomplete row:
    // 0.5, 5 and 20 remain of the four Vds values.
    dialog->comboBoxSOA_dataset->setCurrentIndex(3);
    QCOMPARE(dialog->SOAdataSets[0].Vds, (std::vector<double>{0.5, 5, 20}));
    QCOMPARE(dialog->SOAdataSets[0].Id, (std::vector<double>{40, 12, 3}));
    // Built-in curves are never written back.
    typeInto(table, 0, 0, "7");
    dialog->comboBoxSOA_dataset->setCurrentIndex(0);
    QCOMPARE(dialog->SOAdataSets[3].Vds.front(), 0.01);

    // The table is rebuilt from data set 0, so the incomplete row does not come back.
    QCOMPARE(tableTexts(table), (QStringList{"0.5", "40", "5", "12", "20", "3"}));
    QCOMPARE(page.plottedVds, asFloats({0.5, 5, 20}));
    QCOMPARE(dialog->soaDataSetName, QString("User Defined"));
    QVERIFY(boxes.texts.isEmpty());
}

void TestPlotsSoa::typedTextIsReported()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    dialog->SOAtableAddRow();
    // Typed before the catcher exists: a valid number must open no box, and one opened here would
    // stay unanswered.
    typeInto(dialog->tableSOA, 0, 0, "1");

    MessageBoxCatcher boxes;
    typeInto(dialog->tableSOA, 0, 1, "abc");
    // Two boxes for one bad cell. The first counts rows from 1, as the user sees them, and the
    // second gives row and column counted from 0.
    QCOMPARE(boxes.texts, (QStringList{"Id[1]: Non-numeric value detected",
                                       "SOAverifyCellContent: Error converting element (0, 1 to float"}));
    QCOMPARE(boxes.titles, (QStringList{"Warning", "Warning"}));
    QCOMPARE(boxes.buttons, (QStringList{"Ok", "Ok"}));
    // The cell held no number yet: it is empty again.
    QCOMPARE(dialog->tableSOA->item(0, 1)->text(), QString());
    // The cursor goes to the refused cell, so the user can type again at once.
    QCOMPARE(dialog->tableSOA->currentColumn(), 1);

    boxes.texts.clear();
    // The table has columns 0 and 1. Column 2 cannot come from typing and is reported as a
    // programming error, whereas a row of -1 is passed over in silence.
    dialog->SOAverifyCellContent(0, 2);
    QCOMPARE(boxes.texts, QStringList{"SOAverifyCellContent: Programming error: column = 2"});
    boxes.texts.clear();
    dialog->SOAverifyCellContent(-1, 0);
    QVERIFY(boxes.texts.isEmpty());
}

void TestPlotsSoa::nonFiniteTextIsRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("inf, Id") << 1 << "inf" << "Id";
    QTest::newRow("nan, Vds") << 0 << "nan" << "Vds";
    QTest::newRow("-inf, Vds") << 0 << "-inf" << "Vds";
    // Beyond the range of a double, so reading it gives no finite number.
    QTest::newRow("1e999, Id") << 1 << "1e999" << "Id";
    // Finite as a double, past the float the plot reads.
    QTest::newRow("1e39, Id") << 1 << "1e39" << "Id";
}

// The text reader takes "inf" and "nan" for numbers; on the log axes they stretch the scale until
// the design's own curves lie on one line. Refused as a text that is no number is: told when
// typed, and the cell shows the number it held again, which is the one plotted and kept in the
// user's curve.
void TestPlotsSoa::nonFiniteTextIsRefused()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, name);

    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QTableWidget *table = dialog->tableSOA;
    // Gives the rows 1, 10 and 2, 20. The refused text later goes into row 1, which the message
    // calls [2].
    for (int row = 0; row < 2; ++row) {
        dialog->SOAtableAddRow();
        typeInto(table, row, 0, QString::number(row + 1));
        typeInto(table, row, 1, QString::number(10 * (row + 1)));
    }
    dialog->SOAtablePlot();
    // Typing alone does not redraw; the one redraw comes from the explicit plot.
    QCOMPARE(page.redraws, 1);

    MessageBoxCatcher boxes;
    typeInto(table, 1, column, text);
    QCOMPARE(boxes.texts, (QStringList{name + "[2]: Non-numeric value detected",
                                       QString("SOAverifyCellContent: Error converting element (1, %1 to float")
                                           .arg(column)}));
    QCOMPARE(tableTexts(table), (QStringList{"1", "10", "2", "20"}));

    boxes.texts.clear();
    dialog->SOAtablePlot();
    QVERIFY(boxes.texts.isEmpty());
    // The second plot goes through because the table holds valid numbers again. Had the refused
    // text stayed in the cell, the plot would have stopped as in incompleteRowStopsThePlot.
    QCOMPARE(page.redraws, 2);
    QCOMPARE(dialog->soaVds, (std::vector<double>{1, 2}));
    QCOMPARE(dialog->soaId, (std::vector<double>{10, 20}));

    // Leaving "User Defined" keeps the rows as shown; back on it, the kept curve is plotted at
    // once, without the refused text.
    dialog->comboBoxSOA_dataset->setCurrentIndex(3);
    QCOMPARE(dialog->SOAdataSets[0].Vds, (std::vector<double>{1, 2}));
    QCOMPARE(dialog->SOAdataSets[0].Id, (std::vector<double>{10, 20}));
    dialog->comboBoxSOA_dataset->setCurrentIndex(0);
    QCOMPARE(tableTexts(table), (QStringList{"1", "10", "2", "20"}));
    QCOMPARE(page.plottedVds, (std::vector<double>{1, 2}));
    QVERIFY(boxes.texts.isEmpty());
}

void TestPlotsSoa::incompleteRowStopsThePlot()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QTableWidget *table = dialog->tableSOA;
    for (int row = 0; row < 2; ++row) {
        dialog->SOAtableAddRow();
        typeInto(table, row, 0, QString::number(row + 1));
        typeInto(table, row, 1, QString::number(10 * (row + 1)));
    }
    dialog->SOAtablePlot();
    QCOMPARE(page.redraws, 1);
    QCOMPARE(page.plottedVds, (std::vector<double>{1, 2}));

    MessageBoxCatcher boxes;
    // Rows are added after the current one, so making the last row current puts the empty row at
    // index 2.
    table->setCurrentCell(1, 0);
    dialog->SOAtableAddRow();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->currentRow(), 2);
    dialog->SOAtablePlot();
    // Reading stops at the first bad cell: the empty Vds is reported, the equally empty Id of that
    // row is not. The second box then says that nothing was plotted.
    QCOMPARE(boxes.texts, (QStringList{"Vds[3]: Non-numeric value detected",
                                       "Data set error(s) encountered.  Unable to plot SOA profile."}));
    // The page keeps the picture of the last good plot, although the dialog's own vectors have
    // been read anew.
    QCOMPARE(page.redraws, 1);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(table->currentColumn(), 0);
    // The rows before the bad one were read.
    QCOMPARE(dialog->soaVds, (std::vector<double>{1, 2}));
}

void TestPlotsSoa::emptyTablePlots()
{
    TestPage page(true);
    MessageBoxCatcher boxes;
    // No rows is a valid curve without points, not an error: the page redraws and no box opens.
    page.dialog()->pushButtonSOA_plot_table->click();
    QCOMPARE(page.redraws, 1);
    QVERIFY(page.dialog()->soaVds.empty());
    QVERIFY(boxes.texts.isEmpty());
}

void TestPlotsSoa::rowEditing()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    QTableWidget *table = dialog->tableSOA;

    // Before or after the current row: on an empty table either gives one selected row.
    for (QPushButton *button : {dialog->pushButtonSOA_insert_data_pair, dialog->pushButtonSOA_add_data_pair}) {
        // The second button must also start from an empty table, not from the row left by the
        // first.
        dialog->SOAtableRemoveAllRows();
        button->click();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->currentRow(), 0);
        QVERIFY(table->selectionModel()->isRowSelected(0, QModelIndex()));
    }

    typeInto(table, 0, 0, "1");
    dialog->pushButtonSOA_add_data_pair->click();
    typeInto(table, 1, 0, "3");
    table->setCurrentCell(1, 0);
    // Inserting goes before the current row and adding after it. With 1 and 3 in the table and the
    // row of 3 current, the new row lands between them, and its cells have no items yet.
    dialog->pushButtonSOA_insert_data_pair->click();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(tableTexts(table), (QStringList{"1", "-", "-", "-", "3", "-"}));
    typeInto(table, 1, 0, "2");

    table->setCurrentCell(0, 0);
    dialog->pushButtonSOA_remove_data_pair->click();
    QCOMPARE(tableTexts(table), (QStringList{"2", "-", "3", "-"}));
    // After a removal a remaining row is selected, so the button can be pressed again straight
    // away.
    QVERIFY(table->selectionModel()->isRowSelected(table->currentRow(), QModelIndex()));

    dialog->pushButtonSOA_clear_table->click();
    QCOMPARE(table->rowCount(), 0);
    // Removing from an empty table does nothing; there is no current row to take.
    dialog->pushButtonSOA_remove_data_pair->click();
    QCOMPARE(table->rowCount(), 0);
}

void TestPlotsSoa::clearPlotKeepsTheTable()
{
    TestPage page(true);
    Dialog_SOA_table *dialog = page.dialog();
    dialog->comboBoxSOA_dataset->setCurrentIndex(2);
    QCOMPARE(page.redraws, 1);

    dialog->pushButtonSOA_clear_plot->click();
    QCOMPARE(page.redraws, 2);
    // Clearing empties the plotted points and redraws, but leaves table and chosen curve alone.
    // That is why the plot button can bring the same curve back below.
    QVERIFY(dialog->soaVds.empty() && dialog->soaId.empty());
    QCOMPARE(dialog->tableSOA->rowCount(), 4);
    QCOMPARE(dialog->comboBoxSOA_dataset->currentIndex(), 2);

    dialog->pushButtonSOA_plot_table->click();
    QCOMPARE(page.plottedVds, asFloats({0.01, 0.6, 9, 30}));
}

// The warning starts above 80% of the pulse width. For 10 ms that is 8: a timeout of 8.0 is still
// black, 9.0 and 10.0 are orange, and 10.5 is red. Both limits themselves belong to the milder
// side.
void TestPlotsSoa::faultTimeoutCheck_data()
{
    QTest::addColumn<int>("dataSet");
    QTest::addColumn<double>("timeout");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("toolTip");

    const QColor black(0, 0, 0), orange(238, 154, 0), red(255, 0, 0);
    // The same text that faultTimeoutCheck gives the label; without a warning it must still be
    // there afterwards.
    const QString own = "Fault timeout period";
    // Data set 2 has a pulse width of 10 ms, data set 1 is continuous.
    QTest::newRow("half the pulse") << 2 << 5.0 << black << own;
    QTest::newRow("at the 20% margin") << 2 << 8.0 << black << own;
    QTest::newRow("inside the margin") << 2 << 9.0 << orange << QString(closeText);
    QTest::newRow("equal to the pulse") << 2 << 10.0 << orange << QString(closeText);
    QTest::newRow("beyond the pulse") << 2 << 10.5 << red << QString(exceededText);
    QTest::newRow("continuous curve") << 1 << 100.0 << black << own;
    QTest::newRow("1us curve") << 37 << 0.001 << orange << QString(closeText);
    // Without a pulse width there is nothing to compare with, so even a very long timeout brings
    // no warning.
    QTest::newRow("user curve") << 0 << 100000.0 << black << own;
}

void TestPlotsSoa::faultTimeoutCheck()
{
    QFETCH(int, dataSet);
    QFETCH(double, timeout);
    QFETCH(QColor, colour);
    QFETCH(QString, toolTip);

    TestPage page(true);
    page.warningLabel->setToolTip("Fault timeout period");
    page.faultTimeout->setValue(timeout);
    // Makes sure the box has neither rounded nor clamped the value; otherwise the colours below
    // would be judged for another timeout.
    QCOMPARE(page.faultTimeout->value(), timeout);
    page.dialog()->comboBoxSOA_dataset->setCurrentIndex(dataSet);
    // Needed for the user curve: index 0 is already current, so setting it causes no redraw and
    // therefore no check.
    page.checkSOAfaultTimeout();

    // The colour is set for all three groups, so the warning looks the same when the window loses
    // focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(page.warningLabel->palette().color(group, QPalette::WindowText), colour);
    QCOMPARE(page.warningLabel->toolTip(), toolTip);
}

void TestPlotsSoa::ownToolTipComesBack()
{
    TestPage page(true);
    page.warningLabel->setToolTip("Time before the gate is pulled low");
    Dialog_SOA_table *dialog = page.dialog();
    dialog->comboBoxSOA_dataset->setCurrentIndex(3); // 1 ms
    // 5 ms against a pulse width of 1 ms is beyond the pulse, so the red warning replaces the
    // label's own tool tip, which the profile has to remember.
    page.faultTimeout->setValue(5);
    page.checkSOAfaultTimeout();
    QCOMPARE(page.warningLabel->toolTip(), QString(exceededText));
    // Checked again while the warning stands: the warning is not taken for the widget's own.
    page.checkSOAfaultTimeout();

    // 0.5 ms is below the limit of 0.8 ms, so the remembered tool tip is put back.
    page.faultTimeout->setValue(0.5);
    page.checkSOAfaultTimeout();
    QCOMPARE(page.warningLabel->toolTip(), QString("Time before the gate is pulled low"));

    page.faultTimeout->setValue(5);
    page.checkSOAfaultTimeout();
    QCOMPARE(page.warningLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Choosing the user's curve redraws, and the redraw ends with the check.
    dialog->comboBoxSOA_dataset->setCurrentIndex(0);
    QCOMPARE(page.warningLabel->toolTip(), QString("Time before the gate is pulled low"));
    QCOMPARE(page.warningLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TestPlotsSoa::noOwnToolTip()
{
    TestPage page(true);
    page.dialog()->comboBoxSOA_dataset->setCurrentIndex(3);
    // Above 0.8 ms but not above the pulse width of 1 ms, so the milder warning shows.
    page.faultTimeout->setValue(0.9);
    page.checkSOAfaultTimeout();
    QCOMPARE(page.warningLabel->toolTip(), QString(closeText));
    page.faultTimeout->setValue(0.1);
    page.checkSOAfaultTimeout();
    // An empty tool tip has to be restored like any other; if an empty saved text were taken for
    // "nothing to restore", the warning would stay.
    QCOMPARE(page.warningLabel->toolTip(), QString());
    QVERIFY(page.soaProfile->savedToolTip.isEmpty());
}

void TestPlotsSoa::checkWithoutWidgets()
{
    TestPage page(false);
    QWidget *noWidget = nullptr;
    QDoubleSpinBox *noBox = nullptr;
    const QPalette before = page.warningLabel->palette();
    struct Case
    {
        QWidget **widget;
        QDoubleSpinBox **box;
    };
    // The profile can be without a widget in two ways: the address itself is null, or it leads to
    // a pointer that is null. Both are tried for the label and for the timeout box, and the check
    // must test both levels before using either.
    for (const Case &c : {Case{nullptr, &page.faultTimeout}, Case{&page.warningLabel, nullptr},
                          Case{&noWidget, &page.faultTimeout}, Case{&page.warningLabel, &noBox}}) {
        SOAprofile profile(&page, {}, c.widget, c.box);
        // Curve 37 has a pulse width of 0.001 ms and the timeout is 50, so with both widgets
        // present the label would turn red. An unchanged label therefore shows that the check gave
        // up.
        profile.dialog->comboBoxSOA_dataset->setCurrentIndex(37);
        page.faultTimeout->setValue(50);
        profile.checkFaultTimeout();
        QCOMPARE(page.warningLabel->palette(), before);
        QCOMPARE(page.warningLabel->toolTip(), QString());
    }
}

// The page's SOA operations may be called whether or not a profile was created. Without one they
// must do nothing: no redraw, nothing added to the layout, and a button that can be clicked
// without effect.
void TestPlotsSoa::pageWithoutProfile()
{
    TestPage page(false);
    QVERIFY(!page.soaProfile);
    QCOMPARE(page.getSOApulseWidth(), -1.0);
    page.updateSOAprofile();
    page.checkSOAfaultTimeout();
    QCOMPARE(page.redraws, 0);
    QVBoxLayout layout;
    page.addSOAplotToLayout(&layout);
    QCOMPARE(layout.count(), 0);
    QPushButton button;
    page.connectSOAtableButton(&button);
    button.click();
}

void TestPlotsSoa::pageGlue()
{
    TestPage page(true);
    // Checked before the plot goes into a layout, since adding it there gives it the layout's
    // widget as its new parent.
    QCOMPARE(page.soaProfile->plot->parentWidget(), &page);

    page.addSOAplotToLayout(nullptr);
    page.connectSOAtableButton(nullptr);

    // As on a real page: the SOA plot sits in a layout of the page's own design view.
    QWidget *designView = new QWidget;
    page.addWidget(designView);
    QVBoxLayout *layout = new QVBoxLayout(designView);
    page.addSOAplotToLayout(layout);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), page.soaProfile->plot);
    QCOMPARE(layout->stretch(0), 0);

    QPushButton button;
    page.connectSOAtableButton(&button);
    button.click();
    // The click has returned and the dialog is still open, so it is shown without blocking the
    // page.
    QVERIFY(page.dialog()->isVisible());
    page.dialog()->pushButtonSOA_cancel->click();
    QVERIFY(!page.dialog()->isVisible());

    page.updateSOAprofile();
    QCOMPARE(page.redraws, 1);
}

void TestPlotsSoa::soaPlotBeforeFirstUpdate()
{
    // The curves are members of the plot but not attached at first, so a plot that has had no
    // update shows just its grid and axes.
    soa_plot plot;
    QVERIFY(plot.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
    QCOMPARE(plot.itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
    // Qualified because soa_plot has a member named legend, which hides QwtPlot's function of that
    // name.
    QVERIFY(!plot.QwtPlot::legend());
    // Both axes are logarithmic, so the values drawn on them must be above zero.
    QVERIFY(dynamic_cast<const QwtLogScaleEngine *>(plot.axisScaleEngine(QwtPlot::xBottom)));
    QVERIFY(dynamic_cast<const QwtLogScaleEngine *>(plot.axisScaleEngine(QwtPlot::yLeft)));
    QCOMPARE(plot.axisTitle(QwtPlot::xBottom).text(), QString("Vds (V)"));
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), QString("Id (A)"));

    // The dotted continuations stay out of the legend; the others are listed.
    QVERIFY(!plot.curveY.testItemAttribute(QwtPlotItem::Legend));
    QVERIFY(!plot.curveB.testItemAttribute(QwtPlotItem::Legend));
    QVERIFY(!plot.curveG.testItemAttribute(QwtPlotItem::Legend));
    QVERIFY(plot.curveSOA.testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(plot.curveY.pen().style(), Qt::DotLine);
    QCOMPARE(plot.curveY.pen().color(), plot.curveMax.pen().color());
    QCOMPARE(plot.curveMax.pen().color(), QColor(255, 165, 0));
    QCOMPARE(plot.curveSOA.pen().color(), QColor(Qt::red));

    // What a page's update does: the member curves and legend must survive being
    // attached and inserted, and go cleanly with the plot.
    const double vds[] = {0.1, 1, 10};
    const double id[] = {100, 10, 1};
    plot.curveSOA.setSamples(vds, id, 3);
    // A QwtPlot deletes the items still attached when it is destroyed. Member curves are destroyed
    // before that base class and detach themselves, so they are not deleted a second time.
    plot.curveSOA.attach(&plot);
    plot.curveMax.attach(&plot);
    plot.insertLegend(&plot.legend, QwtPlot::RightLegend);
    // Inserted twice on purpose, as repeated updates would do. Qwt deletes a legend when a
    // different one replaces it, so this has to be the same object both times.
    plot.insertLegend(&plot.legend, QwtPlot::RightLegend);
    plot.replot();
    QCOMPARE(plot.QwtPlot::legend(), &plot.legend);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPlotsSoa)
#include "tst_plots_soa.moc"
