// The QP7410 and QP7420 design-tool set-up (shared) and their design checks (one per chip).
#include "QP74xxPageSetup.h"

#include "hvn_2nd_gen_common.h"
#include "pageSteps.h"

#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace qp74xxPageSetup {

namespace {

// Sets the brush for all three colour groups, so a label keeps its colour whether its window is
// active, inactive or the label is disabled.
void paintWindowText(QPalette &palette, const QBrush &brush)
{
    palette.setBrush(QPalette::Active, QPalette::WindowText, brush);
    palette.setBrush(QPalette::Inactive, QPalette::WindowText, brush);
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, brush);
}

} // namespace

// Needs the form, the scene and the range texts that buildBeforeDesignTool prepares. It runs
// between the two rounds of design connections, so the linked spin boxes already call their slots
// here while the range, ratio and fault-timer combos do not. A model of QP7410 loads
// :/newPrefix/images/QP7410.png.
void initDesignTool(hvn_2nd_gen_common *page, const QString &model)
{
    // Each run replaces the picture, so a page set up twice still shows exactly one chip.
    if (page->chipPictureItem) {
        // removeItem hands the item back to the caller, so the delete that follows frees something
        // the scene no longer holds.
        if (page->blockScene)
            page->blockScene->removeItem(page->chipPictureItem);
        delete page->chipPictureItem;
        page->chipPictureItem = nullptr;
    }
    // An unknown model gives an empty picture; the rest of the diagram still works.
    page->chipPictureItem = new QGraphicsPixmapItem(QPixmap(QStringLiteral(":/newPrefix/images/") + model
                                                            + QStringLiteral(".png")));
    // Height 0 keeps the picture beneath the two address pins, which buildBeforeDesignTool puts at
    // height 1.
    page->chipPictureItem->setZValue(0);
    page->chipPictureItem->setPos(0, 0);
    if (page->blockScene)
        page->blockScene->addItem(page->chipPictureItem);

    page->vinMin = 2.9;
    page->vinMax = 20.0;
    page->vinNominal = 12.0;

    // Item 0 takes the high range and item 1 the low one; the parity test below relies on this
    // order.
    page->comboBox_currentLimitRange->setItemText(
        0, QCoreApplication::translate("MainWindow_Plenwich", page->currentLimitRangeHighText.toUtf8().constData()));
    page->comboBox_currentLimitRange->setItemText(
        1, QCoreApplication::translate("MainWindow_Plenwich", page->currentLimitRangeLowText.toUtf8().constData()));

    // Index 0 is the 25.6 mV range; an empty combo (-1) counts as the 12.8 mV one.
    QComboBox *ratio = page->comboBox_circuitBreakerCurrentLimitRatio;
    // In C++ -1 % 2 is -1, not 0, which is what sends an empty combo to the else branch.
    if (page->comboBox_currentLimitRange->currentIndex() % 2 == 0) {
        // A combo item's edit role and its shown text are the same data, so this also changes what
        // the user sees.
        ratio->setItemData(0, page->cbRatioLowText2, Qt::EditRole);
        ratio->setItemData(1, page->cbRatioHighText2, Qt::EditRole);
    } else {
        ratio->setItemData(0, page->cbRatioLowText, Qt::EditRole);
        ratio->setItemData(1, page->cbRatioHighText, Qt::EditRole);
    }

    // Design defaults; the design slots already connected follow each change.
    page->doubleSpinBox_maxLoadCurrent->setValue(50);
    page->doubleSpinBox_fetRdson->setValue(1.2);
    page->doubleSpinBox_maxFetPowerLimit->setValue(100);
    // The range goes in before the value because a spin box clamps a value to the range it has at
    // that moment; 12 fits between 2.9 and 20.
    page->doubleSpinBox_inputVoltage->setMinimum(page->vinMin);
    page->doubleSpinBox_inputVoltage->setMaximum(page->vinMax);
    page->doubleSpinBox_inputVoltage->setValue(page->vinNominal);
    page->doubleSpinBox_maxVaux1->setValue(13.12);
    page->doubleSpinBox_r2->setValue(10);
    page->doubleSpinBox_uvloThreshold->setMinimum(page->vinMin);
    page->doubleSpinBox_uvloThreshold->setValue(page->doubleSpinBox_uvloThreshold->minimum());
    page->doubleSpinBox_uvloHysteresis->setMinimum(0);
    page->doubleSpinBox_uvloHysteresis->setValue(0.23);
    page->doubleSpinBox_ovloThreshold->setValue(15.2);
    page->doubleSpinBox_ovloHysteresis->setMinimum(0);
    page->doubleSpinBox_ovloHysteresis->setValue(1.15);

    // Called directly because a box that already held its default emits no change and so runs no
    // slot, and because the calculators now see all the defaults together.
    page->updateDesignInputLimits();
    page->updateR1();
    page->updateCurrentLimitMaximum();
    page->updateCurrentLimitFromRs();
    page->updateCircuitBreakerCurrent();
    page->clampIinIoutThresholdToCurrentLimit();
    pageSteps::updateLimitsAndDissipation(page);
    // The fault-timer combo is linked only in connectDesignToolAfterSetup, so the first restart
    // time comes from this call.
    page->updateRestartTime();

    page->updateSOAprofile();
    // Nothing above changes the address combo, so its signal has not run this slot; the current
    // index is passed by hand.
    page->pmbusAddressChanged(page->comboBox_pmbusAddress->currentIndex());
}

// Marks the load, Rs and limit labels alike. A load of 50 against a lowest limit of 45 turns them
// red with advice to lower Rs; against 55 they are black with a confirming tip. Each palette is
// copied from its own label, so only the text colour changes.
void checkDesignValuesQP7410(hvn_2nd_gen_common *page)
{
    const QBrush red(QColor(255, 0, 0, 255), Qt::SolidPattern);
    const QBrush black(QColor(0, 0, 0, 255), Qt::SolidPattern);
    QPalette loadPalette = page->label_maxLoadCurrent->palette();
    QPalette rsPalette = page->label_actualRs->palette();
    QPalette limitPalette = page->label_minCurrentLimit->palette();

    const QString load = page->label_maxLoadCurrent->text();
    const QString limit = page->label_minCurrentLimit->text();
    // The load may not reach the lowest current limit a chip can have, or it trips.
    const bool tooMuch = page->doubleSpinBox_maxLoadCurrent->value() > page->doubleSpinBox_minCurrentLimit->value();
    const QBrush &brush = tooMuch ? red : black;
    paintWindowText(loadPalette, brush);
    paintWindowText(rsPalette, brush);
    paintWindowText(limitPalette, brush);

    const QString tip = tooMuch
        ? load + QStringLiteral(" is greater than ") + limit
              + QStringLiteral("\n\nAdjust Current Sense Resistor (Rs) by entering a smaller value standard\n"
                               "resistor so that the ")
              + load + QStringLiteral("< the ") + limit + QStringLiteral(".")
        : QStringLiteral("Sense Resistor (Rs) is an acceptable value.\nThe expected ") + load
              + QStringLiteral(" is less than the ") + limit + QStringLiteral(".");
    page->label_maxLoadCurrent->setToolTip(tip);
    page->label_actualRs->setToolTip(tip);
    page->label_minCurrentLimit->setToolTip(tip);

    page->label_maxLoadCurrent->setPalette(loadPalette);
    page->label_actualRs->setPalette(rsPalette);
    page->label_minCurrentLimit->setPalette(limitPalette);
}

// Unlike the QP7410 check, this one leaves the Rs label alone and gives no advice about the
// resistor.
void checkDesignValuesQP7420(hvn_2nd_gen_common *page)
{
    const QBrush red(QColor(255, 0, 0, 255), Qt::SolidPattern);
    const QBrush black(QColor(0, 0, 0, 255), Qt::SolidPattern);
    QPalette loadPalette = page->label_maxLoadCurrent->palette();
    QPalette limitPalette = page->label_minCurrentLimit->palette();

    const QString load = page->label_maxLoadCurrent->text();
    const QString limit = page->label_minCurrentLimit->text();
    const bool tooMuch = page->doubleSpinBox_maxLoadCurrent->value() > page->doubleSpinBox_minCurrentLimit->value();
    paintWindowText(loadPalette, tooMuch ? red : black);
    paintWindowText(limitPalette, tooMuch ? red : black);

    // An acceptable load sets an empty tip, which clears a warning left by an earlier run.
    const QString tip = tooMuch ? load + QStringLiteral(" is greater than ") + limit + QStringLiteral(".") : QString();
    page->label_maxLoadCurrent->setToolTip(tip);
    page->label_minCurrentLimit->setToolTip(tip);

    page->label_maxLoadCurrent->setPalette(loadPalette);
    page->label_minCurrentLimit->setPalette(limitPalette);
}

} // namespace qp74xxPageSetup
