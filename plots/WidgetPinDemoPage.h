// The input-power demonstration page: how far a time-aligned input-power reading
// lies from input current times input voltage read one after the other.
#pragma once

#include "WidgetPinDemoPage_form.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class QwtPlotCurve;

class WidgetPinDemoPage : public QWidget, public Ui_WidgetPinDemoPage
{
    Q_OBJECT

public:
    explicit WidgetPinDemoPage(QWidget *parent = nullptr);
    ~WidgetPinDemoPage() override;

    // One sample per timer tick, from the device page. einAvgPower < 0 means the
    // device gave no energy-based power this tick.
    void addSample(double pin, double iinVin, double einAvgPower);

    // The device pages connect its timeout() to their updatePinPlots().
    QTimer timer;
    std::vector<double> pinHistory;
    std::vector<double> iinVinHistory;
    std::vector<double> errorHistory;
    std::vector<double> sampleX;
    QwtPlotCurve *pinData = nullptr;
    QwtPlotCurve *iinVinData = nullptr;
    QwtPlotCurve *errorData = nullptr;

public slots:
    void setTimerInterval(int ms);
    void doPlay();
    void doStop();
};

// Percentage by which value differs from reference; a zero reference counts as
// 100 % off unless the value is zero too.
double percentageError(double reference, double value);
