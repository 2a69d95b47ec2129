// QP7240StackedWidget: construction and destruction.
#include "QP7240StackedWidget.h"

#include "hotSwapPageSetup.h"

QP7240StackedWidget::QP7240StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, false)
{
    hotSwapPageSetup::setQP7240Constants(this, 70.0f, 29.0);
    takeSetupLayout(firstGenDeviceSetup::qp7240);
    // This chip's power-good divider resistors are R7 and R8 on its data sheet.
    const auto nameDividerResistors = [this] {
        label_rfb1->setText(QStringLiteral("R7"));
        label_rfb2->setText(QStringLiteral("R8"));
    };
    firstGenPageSetup::buildPage(this, device, mainWindow,
                                 hotSwapPageSetup::Chip::forQP7240(QStringLiteral(":/newPrefix/images/QP7240.png"),
                                                                   QPointF(0, 0), nameDividerResistors));
}

QP7240StackedWidget::~QP7240StackedWidget()
{
    // The current-limit pin goes with the block-diagram scene.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}
