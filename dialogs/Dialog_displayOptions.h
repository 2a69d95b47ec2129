// Form of the display-options dialog: which telemetry read-outs and warning lamps the
// page's block view shows. One form serves every chip; a page hides the boxes its chip has
// no read-out or lamp for, and applies the choice itself after OK.
#pragma once

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QSpacerItem;
class QVBoxLayout;

class Ui_Dialog_displayOptions
{
public:
    QGridLayout *gridLayout;
    QGroupBox *groupBox_telemetryOptions;
    QVBoxLayout *verticalLayout_2;
    QCheckBox *checkBox_vin;
    QCheckBox *checkBox_iin;
    QCheckBox *checkBox_pin;
    QCheckBox *checkBox_peakPin;
    QCheckBox *checkBox_ein;
    QCheckBox *checkBox_vaux;
    QCheckBox *checkBox_vaux1;
    QCheckBox *checkBox_vshunt;
    QCheckBox *checkBox_vout;
    QCheckBox *checkBox_voutMax;
    QCheckBox *checkBox_voutMin;
    QCheckBox *checkBox_temperature;
    QGroupBox *groupBox_warningOptions;
    QVBoxLayout *verticalLayout;
    QCheckBox *checkBox_ov;
    QCheckBox *checkBox_ff;
    QCheckBox *checkBox_uv;
    QCheckBox *checkBox_smba;
    QCheckBox *checkBox_uv_2;
    QCheckBox *checkBox_pgd;
    QCheckBox *checkBox_oc;
    QCheckBox *checkBox_op;
    QCheckBox *checkBox_ot;
    QCheckBox *checkBox_lo;
    QCheckBox *checkBox_aux_uv;
    QCheckBox *checkBox_aux_ov;
    QSpacerItem *horizontalSpacer;
    QDialogButtonBox *buttonBox;
    QSpacerItem *horizontalSpacer_2;

    void setupUi(QDialog *Dialog_displayOptions);
    void retranslateUi(QDialog *Dialog_displayOptions);
};
