// Non-modal window of the second-generation pages with five further status registers shown
// bit by bit. The page fills the boxes, marks the bits its chip lacks and wires "Update
// Status" to its own refresh; the window itself only closes.
#pragma once

#include <QtWidgets/QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class groupBoxStatusVout;
class groupBoxStatusIout;
class groupBoxStatusTemperature;
class groupBoxStatusMfrSpecific7410;
class groupBoxStatusISenseHystComp;

class Ui_AdditionalRegistersGrp2
{
public:
    QVBoxLayout *vBoxLayout;
    groupBoxStatusVout *groupBox_statusVout;
    groupBoxStatusIout *groupBox_statusIout;
    groupBoxStatusTemperature *groupBox_statusTemperature;
    groupBoxStatusMfrSpecific7410 *groupBox_statusMfrSpecific;
    groupBoxStatusISenseHystComp *groupBox_statusISenseHystComp;
    QHBoxLayout *hBoxLayout;
    QPushButton *pushButton_updateStatusRegisters;
    QPushButton *pushButton_closeAdditionalRegisters;

    void setupUi(QDialog *AdditionalRegistersGrp2);
    void retranslateUi(QDialog *AdditionalRegistersGrp2);
};

class AdditionalRegistersGrp2 : public QDialog, public Ui_AdditionalRegistersGrp2
{
    Q_OBJECT

public:
    explicit AdditionalRegistersGrp2(QWidget *parent = nullptr);
    ~AdditionalRegistersGrp2() override;
};
