// The input-power demonstration page: how far a time-aligned input-power reading
// lies from input current times input voltage read one after the other.
#pragma once

#include "WidgetPinDemoPage_form.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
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

    // The device's adapter cannot take the samples the page needs: sampling stops, Restart
    // Sampling stays disabled, and the page shows why (reason, one or more sentences) above
    // its plots. For the life of the page: a placed device keeps its adapter.
    void setUnavailable(const QString &reason);

    // The device pages connect its timeout() to their updatePinPlots().
    QTimer timer;
    std::vector<double> pinHistory;
    std::vector<double> iinVinHistory;
    std::vector<double> errorHistory;
    std::vector<double> sampleX;
    QwtPlotCurve *pinData = nullptr;
    QwtPlotCurve *iinVinData = nullptr;
    QwtPlotCurve *errorData = nullptr;
    // Why the page cannot sample; hidden while it can.
    QLabel *label_unavailable = nullptr;

public slots:
    void setTimerInterval(int ms);
    // Starts sampling afresh; nothing while the page is unavailable.
    void doPlay();
    void doStop();

private:
    bool unavailable = false;
};

// Percentage by which value differs from reference; a zero reference counts as
// 100 % off unless the value is zero too.
double percentageError(double reference, double value);
