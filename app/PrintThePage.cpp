#include "PrintThePage.h"
#include "SaveFileDialog.h"

#include <QBuffer>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QtGlobal>

#include <iostream>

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

bool PrintThePage::drawOn(QPaintDevice *device)
{
    // The window's own picture, as the screen shows it. Rendering the widgets straight onto a
    // printer or PDF engine loses their clips: a scrolled view paints its rows over its
    // neighbours, and one widget's background covers another's text.
    const QPixmap shown = target->grab();
    if (!painter.begin(device))
        return false;
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const double s = fitScale(page.size(), target->size());
    painter.scale(s, s);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), target->size()), shown);
    return painter.end();
}

void PrintThePage::saveAsPdf(QPrinter *device, const QString &name)
{
    // Laid out as the printer's page; drawn into memory, as the PDF engine does not say when
    // writing its file fails, and the file is written as every other save is.
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&pdfBytes);
        pdf.setResolution(device->resolution());
        pdf.setPageLayout(device->pageLayout());
        drawOn(&pdf);
    }
    saveWholeFile(target, tr("Error!!"), tr("The PDF file"), name, pdfBytes.data());
}

void PrintThePage::print(QPrinter *device)
{
    // Printing into a file is an export like the PDF one, and is saved the same way.
    if (!device->outputFileName().isEmpty()) {
        saveAsPdf(device, device->outputFileName());
        return;
    }
    if (drawOn(device) && device->printerState() != QPrinter::Error)
        return;
    const QString text = tr("The window could not be printed on %1")
                             .arg(device->printerName().isEmpty() ? tr("the printer") : device->printerName());
    std::cout << "! " << text.toLocal8Bit().constData() << "." << std::endl;
    QMessageBox box(QMessageBox::Warning, tr("Error!!"), text, QMessageBox::Close, target);
    box.exec();
}

void PrintThePage::what(QPrinter *device)
{
    // The preview asks for its pages through its own engine, and again for the real print once
    // its Print button's dialog is accepted: that one goes where the user chose.
    if (device->paintEngine() && device->paintEngine()->type() == QPaintEngine::Picture)
        drawOn(device);
    else
        print(device);
}
