// Non-modal window with the raw fields of the energy accumulator answer as the page samples
// them: accumulator, rollover and sample counts, the average power between the last two
// samples, and the sampling interval.
#pragma once

#include <QtWidgets/QDialog>

class HexSpinBox;
class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;

class Ui_EinEoutDataView
{
public:
    QGridLayout *gridLayout;
    QLabel *label_einEoutSampleRate;
    QDoubleSpinBox *doubleSpinBox_einEoutSampleRate;
    QLabel *label_accum;
    HexSpinBox *hexSpinBox_accum;
    QLabel *label_accum_rollover;
    HexSpinBox *hexSpinBox_accum_rollover;
    QLabel *label_sampleCount;
    HexSpinBox *hexSpinBox_sampleCount;
    QLabel *label_avgPower;
    QDoubleSpinBox *doubleSpinBox_einEoutAvgPower;
    QLabel *label_scaleFactor;
    QDoubleSpinBox *doubleSpinBox_scaleFactor;
    QCheckBox *checkBox_continualUpdate;
    QPushButton *pushButton_closeView;

    void setupUi(QDialog *EinEoutDataView);
    void retranslateUi(QDialog *EinEoutDataView);
};

// The page fills the fields on each energy sample while "Continually Update" is ticked;
// "Close" only hides the window, which lives as long as its parent.
class EinEoutDataView : public QDialog, public Ui_EinEoutDataView
{
public:
    EinEoutDataView(const QString &title, QWidget *parent = nullptr);
    ~EinEoutDataView() override;
};
