#include "PrintThePage.h"

#include <QPrintPreviewDialog>
#include <QtGlobal>

PrintThePage::PrintThePage(QWidget *target_, QWidget *parent)
    : QDialog(parent),
      target(target_),
      printer(QPrinter::ScreenResolution),
      previewDialog(nullptr),
      printDialog(&printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    previewDialog = new QPrintPreviewDialog(&printer);
    connect(previewDialog, &QPrintPreviewDialog::paintRequested, this, &PrintThePage::what);
}

PrintThePage::~PrintThePage()
{
    delete previewDialog;
}

double PrintThePage::fitScale(const QSize &page, const QSize &window)
{
    if (window.width() <= 0 || window.height() <= 0)
        return 1.0;
    const double sx = double(page.width()) / double(window.width());
    const double sy = double(page.height()) / double(window.height());
    return qMin(sx, sy);
}

void PrintThePage::drawOn(QPaintDevice *device)
{
    if (!painter.begin(device))
        return;
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const double s = fitScale(page.size(), target->size());
    painter.scale(s, s);
    target->render(&painter, QPoint(0, 0));
    painter.end();
}

void PrintThePage::what(QPrinter *device)
{
    drawOn(device);
}
