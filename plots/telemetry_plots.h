// A vertical stack of plots, one per row, whose vertical axes share one width so
// the canvases line up one under the other.
#pragma once

#include <QFrame>

class QwtPlot;

class telemetry_plots : public QFrame
{
    Q_OBJECT

public:
    telemetry_plots(int rowCount, bool gridShown, QWidget *parent = nullptr);
    ~telemetry_plots() override;

    int plotCount() const;
    QwtPlot *plotAt(int row);
    const QwtPlot *plotAt(int row) const;

    // Axis numbers are Qwt's: 0 yLeft, 1 yRight, 2 xBottom, 3 xTop.
    bool axisShown(int axis) const;
    void setAxisShown(int axis, bool shown);
    void alignScales(int axis);
    void refreshAxes();
    void setGridVisible(bool visible);
    void setAxisScale(int row, int axis, double minimum, double maximum, double step);

public slots:
    // The rows keep their own scales; nothing is copied from one row to another.
    void scaleDivChanged();

private:
    struct PrivateData;
    PrivateData *d_data;
};
