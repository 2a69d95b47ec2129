// Output-control and alert lamp boxes, and the fixed-choice mask and enable combos.
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include "comboBoxAlertGateMask.h"
#include "comboBoxAlertMask.h"
#include "comboBoxDisableEnable.h"
#include "comboBoxInstAvg.h"
#include "comboBoxMasked.h"
#include "groupBoxOutputControl.h"
#include "groupBoxSmbaPGoodInterrupts.h"

namespace {
// The lamps are compared by their style sheet text, not by a rendered colour, so these strings
// must match the widget's own to the character. The same colour written with other spacing would
// fail.
const QString green = QStringLiteral("background-color: rgb(85, 170, 0);");
const QString red = QStringLiteral("background-color: rgb(255, 0, 0);");
using ComboFactory = std::function<QComboBox *()>;
} // namespace

// QVariant has to know this type before a factory can be stored in a test data column. The macro
// specialises a Qt template, so it must stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(ComboFactory)

class TestWidgetsLampsCombos : public QObject
{
    Q_OBJECT

private slots:
    void lampsStartWithoutLook();
    void lampColours_data();
    void lampColours();
    void outputControlStartsOn();
    void comboEntries_data();
    void comboEntries();
    void placedComboKeepsItsName();
};

// Until a status has been reported, both lamps have an empty style sheet, so a new box claims
// neither a good nor a bad state. The colours come with the first setInterruptStatus() call.
void TestWidgetsLampsCombos::lampsStartWithoutLook()
{
    groupBoxSmbaPGoodInterrupts box;
    QCOMPARE(box.objectName(), QStringLiteral("groupBox_interrupts"));
    QCOMPARE(box.label_smba->text(), QStringLiteral("/SMBA"));
    QCOMPARE(box.label_powerGood->text(), QStringLiteral("PGOOD"));
    QVERIFY(box.label_smba->styleSheet().isEmpty());
    QVERIFY(box.label_powerGood->styleSheet().isEmpty());
    QCOMPARE(box.label_smba->font().pointSize(), 12);
    QVERIFY(box.label_smba->toolTip().contains(QStringLiteral("SMBUS Alert")));
    QCOMPARE(box.label_powerGood->whatsThis(), box.label_smba->whatsThis());
}

// Each row gives a status pair and the style each lamp must end with. A non-zero status means
// green and zero means red, and the two lamps do not influence each other.
void TestWidgetsLampsCombos::lampColours_data()
{
    QTest::addColumn<int>("smba");
    QTest::addColumn<int>("pgood");
    QTest::addColumn<QString>("smbaLook");
    QTest::addColumn<QString>("pgoodLook");

    QTest::newRow("alert high, power bad") << 1 << 0 << green << red;
    QTest::newRow("alert low, power good") << 0 << 1 << red << green;
    QTest::newRow("both low") << 0 << 0 << red << red;
    // Covers statuses other than 0 and 1, such as a masked register bit. The test first sends !2
    // and !-1, both 0, so the two lamps go from red to green here.
    QTest::newRow("any non-zero is high") << 2 << -1 << green << green;
}

void TestWidgetsLampsCombos::lampColours()
{
    QFETCH(int, smba);
    QFETCH(int, pgood);
    QFETCH(QString, smbaLook);
    QFETCH(QString, pgoodLook);

    groupBoxSmbaPGoodInterrupts box;
    // Start from the opposite look so a lamp that is not repainted shows up.
    box.setInterruptStatus(!smba, !pgood);
    box.setInterruptStatus(smba, pgood);
    QCOMPARE(box.label_smba->styleSheet(), smbaLook);
    QCOMPARE(box.label_powerGood->styleSheet(), pgoodLook);
    // Sending the same status again must leave the colours as they are; code that toggled the
    // lamps instead of setting them would fail here.
    box.setInterruptStatus(smba, pgood);
    QCOMPARE(box.label_smba->styleSheet(), smbaLook);
    QCOMPARE(box.label_powerGood->styleSheet(), pgoodLook);
}

void TestWidgetsLampsCombos::outputControlStartsOn()
{
    groupBoxOutputControl box;
    QCOMPARE(box.objectName(), QStringLiteral("groupBox_registerPage_outputControl"));
    QVERIFY(box.pushButton_OPERATION->isCheckable());
    QVERIFY(box.pushButton_OPERATION->isChecked());
    QCOMPARE(box.pushButton_OPERATION->text(), QStringLiteral("OPERATION"));
    QCOMPARE(box.lineEdit_OPERATION->text(), QStringLiteral("On"));
    // Masking with AlignHCenter leaves the vertical alignment flags out of the comparison.
    QCOMPARE(box.lineEdit_OPERATION->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// The column holds factories rather than widgets, so each row builds its combo inside the test
// function and nothing is left over from another row. The lambdas are wrapped in ComboFactory
// because the type streamed into a column must be the one it was declared with.
void TestWidgetsLampsCombos::comboEntries_data()
{
    QTest::addColumn<ComboFactory>("make");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("defaultName");

    QTest::newRow("disable/enable") << ComboFactory([] { return new comboBoxDisableEnable; })
                                    << QStringList{"Disable", "Enable"}
                                    << "comboBox_sleepMode_RegE3hConversionMode";
    QTest::newRow("instantaneous/averaged") << ComboFactory([] { return new comboBoxInstAvg; })
                                            << QStringList{"Instantaneous", "Averaged"} << "comboBox";
    QTest::newRow("masked") << ComboFactory([] { return new comboBoxMasked; })
                            << QStringList{"Not Masked", "Masked"} << "comboBox";
    QTest::newRow("alert mask") << ComboFactory([] { return new comboBoxAlertMask; })
                                << QStringList{"No Masking", "Alert Mask"} << "comboBox";
    QTest::newRow("alert and gate mask")
        << ComboFactory([] { return new comboBoxAlertGateMask; })
        << QStringList{"No Masking", "Alert Mask", "Gate Mask", "Alert and Gate"} << "comboBox";
}

void TestWidgetsLampsCombos::comboEntries()
{
    QFETCH(ComboFactory, make);
    QFETCH(QStringList, entries);
    QFETCH(QString, defaultName);

    // The factory hands over a combo without a parent, so the test has to delete it. Doing that
    // through the base pointer is fine because QObject's destructor is virtual.
    std::unique_ptr<QComboBox> combo(make());
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) {
        shown << combo->itemText(i);
        // The entries carry no user data, so a page has to work with the index or the text. That
        // makes the order of the entries part of what is tested.
        QVERIFY(!combo->itemData(i).isValid());
    }
    QCOMPARE(shown, entries);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->objectName(), defaultName);
}

// A name given after construction must replace the default one set by the combo itself, since
// findChild() looks widgets up by that name.
void TestWidgetsLampsCombos::placedComboKeepsItsName()
{
    QWidget dock;
    // The dock is the parent and deletes the combo, so no separate clean-up is needed.
    comboBoxDisableEnable *combo = new comboBoxDisableEnable(&dock);
    combo->setObjectName(QStringLiteral("comboBox_shortCycleMode_RegE3hConversionMode"));
    QCOMPARE(dock.findChild<QComboBox *>(QStringLiteral("comboBox_shortCycleMode_RegE3hConversionMode")),
             static_cast<QComboBox *>(combo));
    combo->setCurrentIndex(1);
    QCOMPARE(combo->currentText(), QStringLiteral("Enable"));
}

QTEST_MAIN(TestWidgetsLampsCombos)
#include "tst_widgets_lamps_combos.moc"
