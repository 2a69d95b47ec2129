// The hot-swap pages' display options: which read-outs and lamps the block view shows.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "Dialog_displayOptions.h"
#include "firstGenPageSetup.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtGlobal>

#include <vector>

namespace {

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

    std::vector<firstGenPageSetup::DisplayRow> rows = firstGenPageSetup::blockViewDisplayRows(page, form, vaux);
    if (energyReadOut)
        rows.push_back({form.checkBox_ein, page->checkBox_ein, {page->checkBox_ein}});

    // No hot-swap chip has auxiliary lamps.
    firstGenPageSetup::runDisplayOptions(dialog, rows, {form.checkBox_aux_uv, form.checkBox_aux_ov});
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
