// Draws the main window, scaled to fit one landscape page, onto a printer, a print
// preview or a PDF file. Built on the stack for one print and never shown itself.
#pragma once

#include <QDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

class QPaintDevice;
class QPrintPreviewDialog;

class PrintThePage : public QDialog
{
    Q_OBJECT

public:
    explicit PrintThePage(QWidget *target, QWidget *parent = nullptr);
    ~PrintThePage() override;

    // Draws target onto device at the scale that fits it on printer's page. False when the
    // device could not be painted on.
    bool drawOn(QPaintDevice *device);
    // The one factor applied in both directions: the whole window fits the page
    // without distortion.
    static double fitScale(const QSize &page, const QSize &window);

    // Prints on device as its print dialog left it: into the file it names, saved as every
    // file is, or on its printer. A print that fails is told.
    void print(QPrinter *device);
    // The window as a PDF laid out as device's page, saved at name; a failed save is told.
    void saveAsPdf(QPrinter *device, const QString &name);

    QWidget *target;
    QPrinter printer;
    QPrintPreviewDialog *previewDialog;
    QPrintDialog printDialog;
    QPainter painter;

public slots:
    void what(QPrinter *device);
};
