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

    // Draws target onto device at the scale that fits it on printer's page.
    void drawOn(QPaintDevice *device);
    // The one factor applied in both directions: the whole window fits the page
    // without distortion.
    static double fitScale(const QSize &page, const QSize &window);

    QWidget *target;
    QPrinter printer;
    QPrintPreviewDialog *previewDialog;
    QPrintDialog printDialog;
    QPainter painter;

public slots:
    void what(QPrinter *device);
};
