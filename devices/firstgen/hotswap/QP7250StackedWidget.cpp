// QP7250StackedWidget: construction and destruction.
#include "QP7250StackedWidget.h"

#include "hotSwapPageSetup.h"

QP7250StackedWidget::QP7250StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent)
    : hvn_1st_gen_hotSwap(device, mainWindow, parent, false)
{
    hotSwapPageSetup::setQP7240Constants(this, 97.0f, 30.0);
    takeSetupLayout(firstGenDeviceSetup::qp7250);
    // No power-good output on this chip, so nothing of the power-good design shows.
    const auto hidePowerGood = [this] {
        for (QWidget *widget :
             {static_cast<QWidget *>(label_pgdPullupVoltage), static_cast<QWidget *>(doubleSpinBox_pgdPullupVoltage),
              static_cast<QWidget *>(label_pgdPullupVoltageUnit), static_cast<QWidget *>(label_pgdThreshold),
              static_cast<QWidget *>(doubleSpinBox_pgdThreshold), static_cast<QWidget *>(label_pgdThresholdUnit),
              static_cast<QWidget *>(label_pgdHysteresis), static_cast<QWidget *>(doubleSpinBox_pgdHysteresis),
              static_cast<QWidget *>(label_pgdHysteresisUnit), static_cast<QWidget *>(label_rfb1),
              static_cast<QWidget *>(doubleSpinBox_rfb1), static_cast<QWidget *>(label_rfb1Unit),
              static_cast<QWidget *>(label_rfb2), static_cast<QWidget *>(doubleSpinBox_rfb2),
              static_cast<QWidget *>(label_rfb2Unit), static_cast<QWidget *>(label_rpg),
              static_cast<QWidget *>(doubleSpinBox_rpg), static_cast<QWidget *>(label_rpgUnit)})
            widget->setVisible(false);
    };
    // The chip picture is drawn one unit right and down of the QP7240's, so are the pins.
    firstGenPageSetup::buildPage(this, device, mainWindow,
                                 hotSwapPageSetup::Chip::forQP7240(QStringLiteral(":/newPrefix/images/QP7250.png"),
                                                                   QPointF(1, 1), hidePowerGood));
}

QP7250StackedWidget::~QP7250StackedWidget()
{
    // The current-limit pin goes with the block-diagram scene.
    delete coefficientEditor;
    coefficientEditor = nullptr;
}
