// The hot-swap pages' display options: which read-outs and lamps the block view shows.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "Dialog_displayOptions.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtGlobal>

#include <vector>

namespace {

// One box of the dialog: ticked when `shownBy` is visible; OK shows or hides `widgets`.
struct DisplayRow
{
    QCheckBox *box;
    QWidget *shownBy;
    std::vector<QWidget *> widgets;
};

// vauxLine: the VAUX read-out has its connecting line on the block view (QP7140, QP7140I).
// energyReadOut: the page shows input energy (QP7140I); its box then shows and hides the
// EIN read-out of the block view, like every other read-out.
template <class P>
void runDisplayOptions(P *page, bool vauxLine, bool energyReadOut)
{
    QDialog dialog(nullptr, Qt::WindowFlags());
    Ui_Dialog_displayOptions form;
    form.setupUi(&dialog);

    std::vector<QCheckBox *> unused{form.checkBox_vaux1, form.checkBox_vshunt, form.checkBox_voutMax,
                                    form.checkBox_voutMin, form.checkBox_aux_uv, form.checkBox_aux_ov};
    if (!energyReadOut)
        unused.insert(unused.begin(), form.checkBox_ein);
    for (QCheckBox *box : unused)
        box->setVisible(false);

    std::vector<QWidget *> vaux{page->label_vaux};
    if (vauxLine)
        vaux.push_back(page->line_vaux);

    std::vector<DisplayRow> rows{
        {form.checkBox_vin, page->label_vin, {page->label_vin}},
        {form.checkBox_iin, page->label_iin, {page->label_iin}},
        {form.checkBox_pin, page->label_pin, {page->label_pin}},
        {form.checkBox_peakPin, page->label_peakPin, {page->label_peakPin}},
        {form.checkBox_vaux, page->label_vaux, vaux},
        {form.checkBox_vout, page->label_vout, {page->label_vout}},
        {form.checkBox_temperature, page->label_temperature, {page->label_temperature}},
        {form.checkBox_ov, page->toolButton_ov, {page->toolButton_ov, page->label_ov}},
        {form.checkBox_ff, page->toolButton_ff, {page->toolButton_ff, page->label_ff}},
        {form.checkBox_uv, page->toolButton_uv, {page->toolButton_uv, page->label_uv}},
        {form.checkBox_smba, page->toolButton_smba, {page->toolButton_smba, page->label_smba, page->line_SMBA}},
        {form.checkBox_uv_2, page->toolButton_uv_2, {page->toolButton_uv_2, page->label_uv_2}},
        {form.checkBox_pgd, page->toolButton_pgd, {page->toolButton_pgd, page->label_pgd}},
        {form.checkBox_oc, page->toolButton_oc, {page->toolButton_oc, page->label_oc}},
        {form.checkBox_op, page->toolButton_op, {page->toolButton_op, page->label_op}},
        {form.checkBox_ot, page->toolButton_ot, {page->toolButton_ot, page->label_ot}},
        {form.checkBox_lo, page->toolButton_lo, {page->toolButton_lo, page->label_lo}},
        // No hot-swap chip has auxiliary lamps: their boxes stay hidden, and OK keeps each
        // label with its (hidden) button.
        {form.checkBox_aux_uv, page->toolButton_aux_uv, {page->toolButton_aux_uv, page->label_vaux_uv}},
        {form.checkBox_aux_ov, page->toolButton_aux_ov, {page->toolButton_aux_ov, page->label_vaux_ov}},
    };
    if (energyReadOut)
        rows.push_back({form.checkBox_ein, page->checkBox_ein, {page->checkBox_ein}});

    for (const DisplayRow &row : rows)
        row.box->setChecked(row.shownBy->isVisible());
    form.checkBox_aux_uv->setVisible(false);
    form.checkBox_aux_ov->setVisible(false);

    if (dialog.exec() != QDialog::Accepted)
        return;

    for (const DisplayRow &row : rows)
        for (QWidget *widget : row.widgets)
            widget->setVisible(row.box->isChecked());
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::showDisplayOptions()
{
    runDisplayOptions(this, true, false);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::showDisplayOptions()
{
    runDisplayOptions(this, true, true);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::showDisplayOptions()
{
    runDisplayOptions(this, false, false);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::showDisplayOptions()
{
    runDisplayOptions(this, false, false);
}
