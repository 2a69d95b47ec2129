// The floor the telemetry plot ticks are measured against: two rows of samples on bare Qwt
// plots in a plain frame, handed over, replotted and rendered offscreen into an image of the
// frame's size, with nothing of the device plots' stack (grid, legend, limit lines, aligned
// axes).
#pragma once

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <utility>
#include <vector>

template <class Curve>
class BareQwtFloor
{
public:
    BareQwtFloor(std::vector<double> top, std::vector<double> bottom, QSize size)
        : row0Values(std::move(top)), row1Values(std::move(bottom)), image(size, QImage::Format_ARGB32_Premultiplied)
    {
        const int count = int(row0Values.size());
        x.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            x[size_t(i)] = i - (count - 1);
        QVBoxLayout *layout = new QVBoxLayout(&frame);
        row0 = new QwtPlot(&frame);
        row1 = new QwtPlot(&frame);
        layout->addWidget(row0);
        layout->addWidget(row1);
        row0->setCanvasBackground(Qt::white);
        row1->setCanvasBackground(Qt::white);
        curve0 = new Curve;
        curve1 = new Curve;
        curve0->attach(row0);
        curve1->attach(row1);
        frame.resize(size);
    }

    // One tick; returns the image drawn.
    const QImage &tick()
    {
        curve0->setSamples(x.data(), row0Values.data(), int(row0Values.size()));
        curve1->setSamples(x.data(), row1Values.data(), int(row1Values.size()));
        row0->replot();
        row1->replot();
        image.fill(Qt::white);
        QPainter painter(&image);
        frame.render(&painter);
        return image;
    }

private:
    std::vector<double> row0Values;
    std::vector<double> row1Values;
    std::vector<double> x;
    QFrame frame;
    QwtPlot *row0 = nullptr;
    QwtPlot *row1 = nullptr;
    QwtPlotCurve *curve0 = nullptr;
    QwtPlotCurve *curve1 = nullptr;
    QImage image;
};
