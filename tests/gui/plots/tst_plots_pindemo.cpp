// The input-power demonstration page: error rule, bounded histories, plotted offsets
// and the sampling timer.
#include "WidgetPinDemoPage.h"
#include "curve_samples.h"

#include <QtTest>

#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <numeric>

namespace {

// The x values expected for n points, oldest first: offsets(3) gives -2, -1, 0. The newest sample
// sits at 0, and n = 0 gives an empty list.
std::vector<double> offsets(int n)
{
    std::vector<double> x;
    for (int i = n - 1; i >= 0; --i)
        x.push_back(-i);
    return x;
}

} // namespace

// The tests feed the page through addSample(pin, iinVin, ein) and read its public members back, so
// no device or running timer is needed. A negative third argument means that the sample carries no
// EIN value.
class TestPlotsPindemo : public QObject
{
    Q_OBJECT

private slots:
    void startsReadyToRun();
    void errorOfOneSample_data();
    void errorOfOneSample();
    void historiesKeepTheNewestThousand();
    void curvesFollowThePlotDepth_data();
    void curvesFollowThePlotDepth();
    void powerPlotsShareOneScale();
    void playStartsAfresh();
    void intervalKeepsTheRunningState();
    void einReadOutOnlyWithAValue();
    void unavailableSaysWhyAboveThePlots();
};

void TestPlotsPindemo::startsReadyToRun()
{
    WidgetPinDemoPage page;
    QCOMPARE(page.objectName(), QString("widgetPinDemoPage"));
    QVERIFY(!page.timer.isActive());
    QCOMPARE(page.timer.interval(), 30);
    // The page is never shown here, so isVisible() would be false for both buttons. isHidden()
    // tells which one was hidden explicitly.
    QVERIFY(!page.toolButton_stop->isHidden());
    QVERIFY(page.toolButton_play->isHidden());
    QCOMPARE(page.spinBox_pinPlotDepth->value(), 1000);
    QCOMPARE(page.plotPIN->axisTitle(QwtPlot::yLeft).text(), QString("PIN (W)\n(Time-Aligned)"));
    QCOMPARE(page.plotIV->axisTitle(QwtPlot::yLeft).text(), QString("IIN * VIN (W)\n(Discrete)"));
    QCOMPARE(page.plotError->axisTitle(QwtPlot::xBottom).text(), QString("Samples"));
    QVERIFY(page.doubleSpinBox_pinPlotEIN->isHidden());
    QVERIFY(page.doubleSpinBox_pinPlotErr->isReadOnly());
    // No sample yet: no read-out shows a number, where 0.000 would pass for a measured one.
    for (QDoubleSpinBox *readOut : {page.doubleSpinBox_pinPlotPIN, page.doubleSpinBox_pinPlotIV,
                                    page.doubleSpinBox_pinPlotErr, page.doubleSpinBox_pinPlotEIN,
                                    page.doubleSpinBox_pinAvgPIN, page.doubleSpinBox_pinAvgIV,
                                    page.doubleSpinBox_pinAvgErr})
        QVERIFY2(readOut->text() == QLatin1String("-----"), qPrintable(readOut->objectName() + ": " + readOut->text()));
    // An error beyond the range shows at its end, the lower one too, not as none.
    page.addSample(1.0, -20.0, -1);
    // The error is (-20 - 1) / 1 = -2100 %, which the field limits to -1000.
    QCOMPARE(page.doubleSpinBox_pinPlotErr->text(), QStringLiteral("-1000.000"));
    page.addSample(1.0, 100.0, -1);
    // (100 - 1) / 1 gives 9900 %, limited to 1000 at the other end.
    QCOMPARE(page.doubleSpinBox_pinPlotErr->text(), QStringLiteral("1000.000"));
}

// The error is the deviation of iinVin from pin in percent of pin: (2.1 - 2.0) / 2.0 = 5 %. With
// pin at zero the division is impossible, so the rule is 100 % if iinVin differs and 0 % if both
// are zero.
void TestPlotsPindemo::errorOfOneSample_data()
{
    QTest::addColumn<double>("pin");
    QTest::addColumn<double>("iinVin");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5 % high") << 2.0 << 2.1 << "5.000";
    QTest::newRow("10 % low") << 10.0 << 9.0 << "-10.000";
    QTest::newRow("zero reference") << 0.0 << 0.3 << "100.000";
    QTest::newRow("both zero") << 0.0 << 0.0 << "0.000";
}

void TestPlotsPindemo::errorOfOneSample()
{
    QFETCH(double, pin);
    QFETCH(double, iinVin);
    QFETCH(QString, shown);
    WidgetPinDemoPage page;
    page.addSample(pin, iinVin, -1);
    QCOMPARE(page.doubleSpinBox_pinPlotErr->text(), shown);
    // With a single sample the average must equal the sample's own error.
    QCOMPARE(page.doubleSpinBox_pinAvgErr->text(), shown);
    QCOMPARE(page.doubleSpinBox_pinPlotPIN->value(), pin);
    QCOMPARE(page.doubleSpinBox_pinPlotIV->value(), iinVin);
}

void TestPlotsPindemo::historiesKeepTheNewestThousand()
{
    WidgetPinDemoPage page;
    for (int i = 1; i <= 1200; ++i)
        page.addSample(i, 2.0 * i, -1);
    // The three histories must drop old entries together, since entries at the same index belong
    // to the same sample.
    QCOMPARE(page.pinHistory.size(), size_t(1000));
    QCOMPARE(page.iinVinHistory.size(), size_t(1000));
    QCOMPARE(page.errorHistory.size(), size_t(1000));
    // 1200 samples less the 200 oldest leaves 201 as the first. The values count up from 1, so
    // each one names its own sample.
    QCOMPARE(page.pinHistory.front(), 201.0);
    QCOMPARE(page.pinHistory.back(), 1200.0);
    // Averages over samples 201 .. 1200 only.
    QCOMPARE(page.doubleSpinBox_pinAvgPIN->value(), 700.5);
    // The mean of 201 to 1200 is (201 + 1200) / 2 = 700.5, and the second power is twice that,
    // 1401. Being double, it is 100 % off in each sample, hence the average error below.
    QCOMPARE(page.doubleSpinBox_pinAvgIV->value(), 1401.0);
    QCOMPARE(page.doubleSpinBox_pinAvgErr->value(), 100.0);
    QCOMPARE(page.pinData->dataSize(), size_t(1000));
    QCOMPARE(page.pinData->sample(0).y(), 201.0);
}

// The number of points is the smaller of depth and samples.
void TestPlotsPindemo::curvesFollowThePlotDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("points");
    QTest::newRow("fewer samples than the depth") << 50 << 20 << 20;
    QTest::newRow("more samples than the depth") << 50 << 400 << 50;
    QTest::newRow("one sample") << 1000 << 1 << 1;
    QTest::newRow("depth lowered later") << 100 << 400 << 100;
}

void TestPlotsPindemo::curvesFollowThePlotDepth()
{
    QFETCH(int, depth);
    QFETCH(int, samples);
    QFETCH(int, points);
    WidgetPinDemoPage page;
    page.spinBox_pinPlotDepth->setValue(depth);
    for (int i = 0; i < samples; ++i)
        page.addSample(1 + i, 1 + i, -1);
    for (QwtPlotCurve *curve : {page.pinData, page.iinVinData, page.errorData}) {
        QCOMPARE(xOf(curve), offsets(points));
        // Both powers are equal in each sample, so the error curve ends at 0 while the power
        // curves end at the last value added, which equals the number of samples.
        QCOMPARE(curve->sample(points - 1).y(), curve == page.errorData ? 0.0 : double(samples));
    }
    QCOMPARE(page.pinData->plot(), page.plotPIN);
    QCOMPARE(page.iinVinData->plot(), page.plotIV);
    QCOMPARE(page.errorData->plot(), page.plotError);
    // The page's own x values must match the curves' in length and order, ending at 0 for the
    // newest sample.
    QCOMPARE(page.sampleX, offsets(points));

    // A smaller depth later on shrinks the curves to the newest samples.
    page.spinBox_pinPlotDepth->setValue(50);
    // The sample added after the depth change brings the curves to the new length. Its value 7
    // marks the newest point.
    page.addSample(7, 7, -1);
    // Twenty earlier samples give 21 points, one gives 2, and 400 are cut to 50.
    const int shown = std::min(50, samples + 1);
    QCOMPARE(xOf(page.pinData), offsets(shown));
    QCOMPARE(page.pinData->sample(shown - 1).y(), 7.0);
}

void TestPlotsPindemo::powerPlotsShareOneScale()
{
    WidgetPinDemoPage page;
    // The two powers are far apart on purpose: scaled separately, the axes would end near 12 and
    // near 260. A shared upper bound has to cover the larger, so equal heights mean equal watts in
    // both plots.
    page.addSample(10, 250, -1);
    page.addSample(12, 260, -1);
    const QwtScaleDiv &pin = page.plotPIN->axisScaleDiv(QwtPlot::yLeft);
    const QwtScaleDiv &iv = page.plotIV->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(pin.lowerBound(), 0.0);
    QCOMPARE(iv.lowerBound(), 0.0);
    QCOMPARE(pin.upperBound(), iv.upperBound());
    QVERIFY(pin.upperBound() >= 260);
}

void TestPlotsPindemo::playStartsAfresh()
{
    WidgetPinDemoPage page;
    // Leaves old samples behind, so that the checks after Play can tell a cleared history from one
    // that was never filled.
    for (int i = 0; i < 5; ++i)
        page.addSample(1, 1, -1);
    page.toolButton_stop->click();
    QVERIFY(!page.timer.isActive());
    QVERIFY(page.toolButton_stop->isHidden());
    QVERIFY(!page.toolButton_play->isHidden());

    page.toolButton_play->click();
    QVERIFY(page.timer.isActive());
    // Play empties all three histories at once; clearing only some would pair new samples with old
    // ones.
    QVERIFY(page.pinHistory.empty() && page.iinVinHistory.empty() && page.errorHistory.empty());
    QVERIFY(page.toolButton_play->isHidden());
    QVERIFY(!page.toolButton_stop->isHidden());

    page.addSample(3, 3, -1);
    QCOMPARE(xOf(page.pinData), std::vector<double>{0});
    QCOMPARE(page.pinData->sample(0).y(), 3.0);
    // Had the five old samples of 1 remained, the average would be (5 + 3) / 6, about 1.333,
    // instead of 3.
    QCOMPARE(page.doubleSpinBox_pinAvgPIN->value(), 3.0);
}

void TestPlotsPindemo::intervalKeepsTheRunningState()
{
    WidgetPinDemoPage page;
    // Changing the interval while stopped must only store it. QTimer::start(msec) would set the
    // interval too, but would also start the sampling.
    page.spinBox_pinPlotSampleInterval->setValue(200);
    QVERIFY(!page.timer.isActive());
    QCOMPARE(page.timer.interval(), 200);

    page.doPlay();
    page.spinBox_pinPlotSampleInterval->setValue(500);
    QVERIFY(page.timer.isActive());
    QCOMPARE(page.timer.interval(), 500);
    // A timer still on its old 200 ms period could never have more than 200 ms left, so this shows
    // that the running period was restarted with the new interval.
    QCOMPARE(page.timer.remainingTime() > 200, true);
}

void TestPlotsPindemo::einReadOutOnlyWithAValue()
{
    WidgetPinDemoPage page;
    page.addSample(1, 1, 4.25);
    QCOMPARE(page.doubleSpinBox_pinPlotEIN->value(), 4.25);
    // A negative value leaves the read-out at the last one, 4.25, while the 0 that follows is a
    // real value and replaces it.
    page.addSample(1, 1, -1);
    QCOMPARE(page.doubleSpinBox_pinPlotEIN->value(), 4.25);
    page.addSample(1, 1, 0);
    QCOMPARE(page.doubleSpinBox_pinPlotEIN->value(), 0.0);
}

// On an adapter that cannot take its samples the page says why first, above its three plots
// (which stay empty), where the user sees it without scrolling down the page.
void TestPlotsPindemo::unavailableSaysWhyAboveThePlots()
{
    WidgetPinDemoPage page;
    page.resize(900, 1000);
    page.setUnavailable(QStringLiteral("The Time-Aligned Demo does not run on this adapter."));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Applies any pending layout now, so the geometries read below are the final ones.
    page.layout()->activate();
    QVERIFY(page.label_unavailable->isVisible());
    const QRect notice = page.label_unavailable->geometry();
    // An empty or collapsed label could also count as visible and above the plots, so it must take
    // up some height.
    QVERIFY(notice.height() > 0);
    // The casts give the list one element type, which the loop needs because the members are of
    // different widget classes.
    for (QWidget *below : {static_cast<QWidget *>(page.plotPIN), static_cast<QWidget *>(page.plotIV),
                           static_cast<QWidget *>(page.plotError), static_cast<QWidget *>(page.groupBox_plotControl)})
        QVERIFY2(notice.bottom() < below->geometry().top(), qPrintable(below->objectName()));
    // Play is disabled as well, so the user cannot start sampling from this button.
    QVERIFY(!page.toolButton_play->isEnabled());
}

// Supplies main() with a QApplication, which the page's widgets need. The moc output comes after
// the class because it refers to its full definition.
QTEST_MAIN(TestPlotsPindemo)
#include "tst_plots_pindemo.moc"
