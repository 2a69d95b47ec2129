// Form of the plotting-speed dialog: how often the page reads telemetry, how often it
// redraws the plots and how many of the newest samples each plot shows. The page sets it up
// once on its own dialog and reads the three spin boxes after OK.
#pragma once

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QSpacerItem;
class QSpinBox;

class Ui_Dialog_plotting
{
public:
    QGridLayout *gridLayout;
    QLabel *label_20;
    QLabel *label_25;
    QSpinBox *spinBox_numSamplesPlotted;  // plot depth, samples
    QLabel *label_2;
    QDialogButtonBox *buttonBox;
    QSpacerItem *verticalSpacer;
    QLabel *label;
    QSpinBox *spinBox_samplingRate;  // read interval, ms
    QLabel *label_3;
    QLabel *label_4;
    QSpinBox *spinBox_plotRate;  // plot interval, ms

    void setupUi(QDialog *Dialog_plotting);
    void retranslateUi(QDialog *Dialog_plotting);
};
