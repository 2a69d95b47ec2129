// Device tree, placing and unplacing, and the design-tool selector of the main window.
// Placeholder bodies: no adapter is scanned and nothing can be placed yet, so the
// window starts with an empty tree.
#include "MainWindow.h"

#include <QSplitter>

void MainWindow::detect()
{
}

void MainWindow::rescanBus()
{
    detect();
    fillDeviceTree();
}

void MainWindow::fillDeviceTree()
{
    detectedDeviceItems.clear();
}

void MainWindow::placeDevices(QTreeWidgetItem *item)
{
    Q_UNUSED(item);
}

void MainWindow::unplaceDevice()
{
    devicePlaced = false;
}

void MainWindow::recreateCentralSplitter()
{
    centralWidgetGridLayout->removeWidget(centralWidgetSplitter);
    centralWidgetSplitter->close();
    delete centralWidgetSplitter;
    centralWidgetSplitter = new QSplitter(centralwidget);
    centralWidgetSplitter->setObjectName(QStringLiteral("centralWidgetSplitter"));
    centralWidgetSplitter->setFrameShape(QFrame::NoFrame);
    centralWidgetSplitter->setOrientation(Qt::Horizontal);
    centralWidgetSplitter->setHandleWidth(6);
    centralWidgetGridLayout->addWidget(centralWidgetSplitter, 0, 0, 1, 1);
}

void MainWindow::gotoDesignTool()
{
}

void MainWindow::deviceSelectorAccepted()
{
    selectorAccepted = true;
}

void MainWindow::deviceSelectorRejected()
{
    selectorAccepted = false;
}

void MainWindow::deviceSelectorFinished()
{
    selectorAccepted = false;
}
