// The hot-swap pages' current-limit design: the current-limit choice in the design tool, the
// dock and the coefficient editor, the proposed sense resistor and the three current limits.
//
// The four pages differ only in their texts and tables, so every body forwards to one template
// below with the page's description of its lower setting and circuit-breaker items.

#include "QP7140StackedWidget.h"
#include "QP7140IStackedWidget.h"
#include "QP7240StackedWidget.h"
#include "QP7250StackedWidget.h"

#include "MainWindow.h"
#include "graphicsItem.h"
#include "hotSwapChipTexts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRectF>
#include <QtGlobal>

#include <cmath>
#include <vector>

namespace {

using hotSwapChipTexts::Table;

// The current-limit setting a choice stands for, by its text (hotSwapChipTexts).
template <class P>
bool isLowerSetting(const P *page, const QComboBox *combo, const Table &texts)
{
    return hotSwapChipTexts::namesLowerSetting(texts, page->itemTexts, combo->currentText());
}

template <class P>
const std::vector<double> &limitTable(const P *page, const QComboBox *combo, const Table &texts)
{
    return isLowerSetting(page, combo, texts) ? page->lowRangeCurrentLimits : page->highRangeCurrentLimits;
}

// Relabels the first circuit-breaker items for the setting. Only the item data changes, not
// the current index, so no breaker handler runs (and nothing is written to the device).
template <class P>
void relabelBreakerItems(P *page, QComboBox *clCombo, QComboBox *breakerCombo, const Table &texts)
{
    const int *roles = isLowerSetting(page, clCombo, texts) ? texts.breakerLower : texts.breakerUpper;
    for (int item = 0; item < texts.breakerCount; ++item)
        breakerCombo->setItemData(item, page->itemTexts.value(roles[item]), Qt::EditRole);
}

// Rs that makes the minimum current limit equal to the maximum load current (mV / A = mOhm).
// The spin box rounds and clamps; a result that is no number (a load current of 0 from a
// mis-set range) leaves the proposal where it was. The design tool alone proposes it for the
// setting the dock shows. With a device placed Rs is the resistor on the board, which no design
// choice and no setting the chip holds changes: the page is set up with the one the design
// proposes for the lower setting, the one the evaluation board straps the chip's pin to, and
// from then on only the user's own entry of Rs, or a state file, changes it.
template <class P>
void proposeSenseResistor(P *page, const Table &texts)
{
    if (page->senseResistorFromBoard)
        return;
    const bool placed = page->hasChip();
    const std::vector<double> &table =
        placed ? page->lowRangeCurrentLimits
               : limitTable(page, page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig, texts);
    const double loadCurrent = page->doubleSpinBox_maxLoadCurrent->value();
    const double rs = table[0] / loadCurrent;
    if (loadCurrent > 0.0 && std::isfinite(rs))
        page->doubleSpinBox_actualRs->setValue(rs);
}

template <class P>
void currentLimitThresholdChangedImpl(P *page, int index, const Table &texts)
{
    // The dock follows the design page. Its handler writes DEVICE_SETUP on a placed page and,
    // once the chip took it, moves the page box to the same index (a no-op by then). When the
    // chip refused it, every choice shows the chip's setting again, the dock's too, and the
    // design stays on that setting's table; when the adapter failed it, the page's record still
    // holds the setting the chip was known to hold, and the choices go back on it once the change
    // has run its course.
    QComboBox *dock = page->deviceConfigDock->comboBox_currentLimitThreshold_deviceConfig;
    dock->setCurrentIndex(index);
    if (dock->currentIndex() != index || !page->holdsChosenSetup(&firstGenDeviceSetup::Items::currentLimit, index))
        return;

    relabelBreakerItems(page, page->comboBox_currentLimitThreshold, page->comboBox_circuitBreakerThreshold, texts);

    // Even items draw the pin to ground, odd ones the strap; a new state in the item data
    // schedules no repaint of its own, so redraw the scene.
    page->currentLimitPinItem->setData(graphicsItem::StateKey, index % 2 + 1);
    if (QGraphicsScene *scene = page->graphicsView->scene())
        scene->update(QRectF());

    proposeSenseResistor(page, texts);

    page->updateMinCurrentLimit();
    page->updateTypCurrentLimit();
    page->updateMaxCurrentLimit();
    page->updateSOAprofile();
    page->checkDesignValues();
    page->updateCoeffStore();
    // Only a placed device has limit boxes set up from its coefficients.
    if (page->hasChip())
        page->loadCoeffInfo();
}

template <class P>
void currentLimitThresholdChangedDeviceConfigImpl(P *page, int index, const Table &texts)
{
    // Run by the dock's handler once the chip took the choice, or by a read-back of the chip.
    page->comboBox_currentLimitThreshold->setCurrentIndex(index);
    relabelBreakerItems(page, page->comboBox_currentLimitThreshold,
                        page->deviceConfigDock->comboBox_circuitBreakerThreshold_deviceConfig, texts);
}

template <class P>
void maxLoadCurrentChangedImpl(P *page, const Table &texts)
{
    // The current limits follow through rsChanged() when the proposal moves.
    proposeSenseResistor(page, texts);
    page->checkDesignValues();
}

// k: 0 minimum, 1 typical, 2 maximum. The limits use the standard-value Rs, not the proposal.
template <class P>
void updateCurrentLimitImpl(P *page, int k, QDoubleSpinBox *result, const Table &texts)
{
    const double rs = page->doubleSpinBox_rs->value();
    const double limit = limitTable(page, page->comboBox_currentLimitThreshold, texts)[k] / rs;
    if (rs > 0.0 && std::isfinite(limit))
        result->setValue(limit);
}

} // namespace

// ---- QP7140StackedWidget -------------------------------------------------------------------

void QP7140StackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index, hotSwapChipTexts::qp7140);
}

void QP7140StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index, hotSwapChipTexts::qp7140);
}

void QP7140StackedWidget::maxLoadCurrentChanged()
{
    maxLoadCurrentChangedImpl(this, hotSwapChipTexts::qp7140);
}

void QP7140StackedWidget::updateMinCurrentLimit()
{
    updateCurrentLimitImpl(this, 0, doubleSpinBox_minCurrentLimit, hotSwapChipTexts::qp7140);
}

void QP7140StackedWidget::updateTypCurrentLimit()
{
    updateCurrentLimitImpl(this, 1, doubleSpinBox_typCurrentLimit, hotSwapChipTexts::qp7140);
}

void QP7140StackedWidget::updateMaxCurrentLimit()
{
    updateCurrentLimitImpl(this, 2, doubleSpinBox_maxCurrentLimit, hotSwapChipTexts::qp7140);
}

// ---- QP7140IStackedWidget ------------------------------------------------------------------

void QP7140IStackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index, hotSwapChipTexts::qp7140);
}

void QP7140IStackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index, hotSwapChipTexts::qp7140);
}

void QP7140IStackedWidget::maxLoadCurrentChanged()
{
    maxLoadCurrentChangedImpl(this, hotSwapChipTexts::qp7140);
}

void QP7140IStackedWidget::updateMinCurrentLimit()
{
    updateCurrentLimitImpl(this, 0, doubleSpinBox_minCurrentLimit, hotSwapChipTexts::qp7140);
}

void QP7140IStackedWidget::updateTypCurrentLimit()
{
    updateCurrentLimitImpl(this, 1, doubleSpinBox_typCurrentLimit, hotSwapChipTexts::qp7140);
}

void QP7140IStackedWidget::updateMaxCurrentLimit()
{
    updateCurrentLimitImpl(this, 2, doubleSpinBox_maxCurrentLimit, hotSwapChipTexts::qp7140);
}

// ---- QP7240StackedWidget -------------------------------------------------------------------

void QP7240StackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index, hotSwapChipTexts::qp7240);
}

void QP7240StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index, hotSwapChipTexts::qp7240);
}

void QP7240StackedWidget::maxLoadCurrentChanged()
{
    maxLoadCurrentChangedImpl(this, hotSwapChipTexts::qp7240);
}

void QP7240StackedWidget::updateMinCurrentLimit()
{
    updateCurrentLimitImpl(this, 0, doubleSpinBox_minCurrentLimit, hotSwapChipTexts::qp7240);
}

void QP7240StackedWidget::updateTypCurrentLimit()
{
    updateCurrentLimitImpl(this, 1, doubleSpinBox_typCurrentLimit, hotSwapChipTexts::qp7240);
}

void QP7240StackedWidget::updateMaxCurrentLimit()
{
    updateCurrentLimitImpl(this, 2, doubleSpinBox_maxCurrentLimit, hotSwapChipTexts::qp7240);
}

// ---- QP7250StackedWidget -------------------------------------------------------------------

void QP7250StackedWidget::currentLimitThresholdChanged(int index)
{
    currentLimitThresholdChangedImpl(this, index, hotSwapChipTexts::qp7240);
}

void QP7250StackedWidget::currentLimitThresholdChanged_deviceConfig(int index)
{
    currentLimitThresholdChangedDeviceConfigImpl(this, index, hotSwapChipTexts::qp7240);
}

void QP7250StackedWidget::maxLoadCurrentChanged()
{
    maxLoadCurrentChangedImpl(this, hotSwapChipTexts::qp7240);
}

void QP7250StackedWidget::updateMinCurrentLimit()
{
    updateCurrentLimitImpl(this, 0, doubleSpinBox_minCurrentLimit, hotSwapChipTexts::qp7240);
}

void QP7250StackedWidget::updateTypCurrentLimit()
{
    updateCurrentLimitImpl(this, 1, doubleSpinBox_typCurrentLimit, hotSwapChipTexts::qp7240);
}

void QP7250StackedWidget::updateMaxCurrentLimit()
{
    updateCurrentLimitImpl(this, 2, doubleSpinBox_maxCurrentLimit, hotSwapChipTexts::qp7240);
}
