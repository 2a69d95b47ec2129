// Dock that shows the placed device's PMBus traffic, one trace line per row, with a
// line limit, a legend of the trace abbreviations, Clear and Save.
#pragma once

#include <QDockWidget>

#include "ui_pmbusTrafficLog.h"

class QMessageBox;

class pmbusTrafficLog : public QDockWidget, public Ui_pmbusTrafficLog
{
    Q_OBJECT

public:
    explicit pmbusTrafficLog(QWidget *parent = nullptr);
    ~pmbusTrafficLog() override;

    // The legend of the trace abbreviations, shown by the Help button.
    QMessageBox *helpBox;

public slots:
    void saveToFile();
    void setMaxBlockCount(int numBlocks);
};
