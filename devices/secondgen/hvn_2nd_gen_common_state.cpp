// hvn_2nd_gen_common: state files (save through the template, load here) and the
// display-options dialog.
#include "hvn_2nd_gen_common.h"

#include "Dialog_displayOptions.h"
#include "MainWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <iostream>
#include <vector>

namespace {

// One box of the display-options dialog and the block-view widgets it shows or hides; the
// first of them tells whether the box starts ticked.
struct DisplayRow
{
    QCheckBox *box;
    std::vector<QWidget *> widgets;
};

} // namespace

void hvn_2nd_gen_common::showDisplayOptions()
{
    QDialog dialog(nullptr, Qt::WindowFlags());
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);
    // The second generation has no auxiliary lamps.
    form.checkBox_aux_uv->setVisible(false);
    form.checkBox_aux_ov->setVisible(false);

    const std::vector<DisplayRow> rows{
        {form.checkBox_vin, {label_vin}},
        {form.checkBox_iin, {label_iin}},
        {form.checkBox_pin, {label_pin}},
        {form.checkBox_peakPin, {label_peakPin}},
        {form.checkBox_ein, {checkBox_ein, checkBox_einLogging}},
        {form.checkBox_vaux, {label_vaux}},
        {form.checkBox_vaux1, {label_vaux1}},
        {form.checkBox_vshunt, {label_vshunt}},
        {form.checkBox_vout, {label_vout}},
        {form.checkBox_voutMax, {label_voutMax}},
        {form.checkBox_voutMin, {label_voutMin}},
        {form.checkBox_temperature, {label_temperature}},
        {form.checkBox_ov, {toolButton_ov, label_ov}},
        {form.checkBox_ff, {toolButton_ff, label_ff}},
        {form.checkBox_uv, {toolButton_uv, label_uv}},
        {form.checkBox_smba, {toolButton_smba, label_smba, line_SMBA}},
        {form.checkBox_uv_2, {toolButton_uv_2, label_uv_2}},
        {form.checkBox_pgd, {toolButton_pgd, label_pgd}},
        {form.checkBox_oc, {toolButton_oc, label_oc}},
        {form.checkBox_op, {toolButton_op, label_op}},
        {form.checkBox_ot, {toolButton_ot, label_ot}},
        {form.checkBox_lo, {toolButton_lo, label_lo}},
    };

    // Visible as far as the page is concerned: the dialog shows what the block view shows
    // when it is on screen, whichever of the page's views is current.
    for (const DisplayRow &row : rows)
        row.box->setChecked(row.widgets.front()->isVisibleTo(this));

    if (dialog.exec() != QDialog::Accepted)
        return;

    for (const DisplayRow &row : rows)
        for (QWidget *widget : row.widgets)
            widget->setVisible(row.box->isChecked());
}

void hvn_2nd_gen_common::saveStateToFile()
{
    Base::saveStateToFile();
}

void hvn_2nd_gen_common::saveAsStateToFile()
{
    Base::saveAsStateToFile();
}

void hvn_2nd_gen_common::loadStateFile()
{
    const QString fileName = QFileDialog::getOpenFileName(mainWindow, QStringLiteral("Load state"),
                                                          QDir::homePath(), QStringLiteral("*.xml"));
    if (fileName.isEmpty())
        return;
    // Applying a value fires the widget's change signals, so the limit and settings slots write
    // what the file holds to the device (once the page is ready) and the design tool recalculates.
    openStateFile(fileName, false);
}
