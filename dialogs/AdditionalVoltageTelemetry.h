// Non-modal window of the second-generation pages with the output-voltage maximum and
// minimum and the shunt voltage; the page writes the read-outs when it reads the device
// (telemetryReadOut::setReading), and they show "-----" until it first does.
#pragma once

#include <QtWidgets/QDialog>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;

class Ui_AdditionalVoltageTelemetry
{
public:
    QGridLayout *gridLayout;
    QLabel *label_readVoutMax;
    QDoubleSpinBox *doubleSpinBox_readVoutMax;
    QLabel *label_readVoutMin;
    QDoubleSpinBox *doubleSpinBox_readVoutMin;
    QLabel *label_readShunt;
    QDoubleSpinBox *doubleSpinBox_readShunt;
    QPushButton *pushButton_closeView;

    void setupUi(QDialog *AdditionalVoltageTelemetry);
    void retranslateUi(QDialog *AdditionalVoltageTelemetry);
};

class AdditionalVoltageTelemetry : public QDialog, public Ui_AdditionalVoltageTelemetry
{
public:
    AdditionalVoltageTelemetry(const QString &title, QWidget *parent = nullptr);
    ~AdditionalVoltageTelemetry() override;
};
