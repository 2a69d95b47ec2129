// The QP7410 page: a second-generation hot-swap controller page. Everything but the design
// check is shared with the other second-generation chip (see QP74xxPageSetup.h); the design
// check is in QP74xxPageSetup_design.cpp.
#pragma once

#include "hvn_2nd_gen_common.h"

class QP7410StackedWidget : public hvn_2nd_gen_common
{
    Q_OBJECT

public:
    // device: the placed device's record, or one for the adapter without a bus (design tool
    // alone). mainWindow: its devicePlaced flag chooses the full page or the design tool
    // alone, once. parent: the main window's central splitter.
    QP7410StackedWidget(DetectedDevice *device, MainWindow *mainWindow, QWidget *parent);
    ~QP7410StackedWidget() override;

    void initDesignTool(const QString &name) override;
    void checkDesignValues() override;
};
