// Log dock used twice by the main window: the telemetry data log and the EIN data log.
// The device pages fill textEdit; the dock only saves what it shows.
#pragma once

#include <QDockWidget>
#include <QString>

#include "ui_telemetryDataLog.h"

class telemetryDataLog : public QDockWidget, public Ui_telemetryDataLog
{
    Q_OBJECT
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(int maximumBlockCount READ maximumBlockCount WRITE setMaximumBlockCount)

public:
    explicit telemetryDataLog(QWidget *parent = nullptr);
    ~telemetryDataLog() override;

    int maximumBlockCount() const;
    void setMaximumBlockCount(int count);

    // First line of the saved file, unless the log text already starts with it.
    QString heading;

public slots:
    void saveToFile();
};
