#include "PrintThePage.h"
#include "SaveFileDialog.h"

#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QtGlobal>
#include <QtMath>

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

namespace {

// Dots per inch of paper the window's picture is drawn with: what a printer needs for the
// small read-outs to come out sharp.
const double paperDotsPerInch = 300.0;

// The most picture pixels one window pixel gets for the paper's sake: the picture's memory grows
// with the square, and a page larger than A3 is looked at from further away.
const int mostForPaper = 4;

// How many picture pixels one pixel of the window gets, in each direction: about enough for
// paperDotsPerInch on the page (scale window pixels to the page's device pixels, resolution of
// those per inch), and never less than twice the pixels the screen shows of it. A whole number:
// every widget then starts on a whole picture pixel, its edges and lines as crisp as on the
// screen, where a fraction would smear each of them over a pixel's width.
int pictureScale(double scale, int resolution, double screenRatio)
{
    const double forPaper = resolution > 0 ? paperDotsPerInch * scale / double(resolution) : 0.0;
    return qMax(qCeil(2.0 * screenRatio), qMin(qRound(forPaper), mostForPaper));
}

} // namespace

bool PrintThePage::drawOn(QPaintDevice *device)
{
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const double s = fitScale(page.size(), target->size());
    // The window's own picture, as the screen shows it, but drawn at the page's resolution: the
    // screen's pixels, about 140 to the inch on an A4 page, print text blurred. Rendering the
    // widgets straight onto a printer or PDF engine loses their clips: a scrolled view paints
    // its rows over its neighbours, and one widget's background covers another's text.
    const int k = pictureScale(s, printer.resolution(), target->devicePixelRatioF());
    QImage shown(target->size() * k, QImage::Format_RGB32);
    shown.setDevicePixelRatio(k);
    shown.fill(target->palette().color(QPalette::Window));
    target->render(&shown);
    if (!painter.begin(device))
        return false;
    painter.scale(s, s);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stored as it is drawn: the PDF engine would store a picture as a JPEG, whose compression
    // marks sit around every letter.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRect(QPoint(0, 0), target->size()), shown);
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
