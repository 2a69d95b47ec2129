/*
 * Builds a dialog that stacks five checkable status boxes above a row with an update and a close
 * button. The constructor runs setupUi, which creates the widgets and ends by having retranslateUi
 * fill in their texts; only then are the member pointers usable. Qt's parent-child tree owns the
 * widgets, so the members are plain pointers that the destructor need not delete.
 */
#include "AdditionalRegistersGrp2.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "groupBoxStatusISenseHystComp.h"
#include "groupBoxStatusIout.h"
#include "groupBoxStatusMfrSpecific7410.h"
#include "groupBoxStatusTemperature.h"
#include "groupBoxStatusVout.h"
#include "sideWindowForm.h"

namespace {

// Checkable like every status box: unticked, the page skips the register.
template <class Box>
Box *makeStatusBox(QDialog *dialog, QVBoxLayout *layout, const char *name)
{
    Box *box = new Box(dialog);
    box->setObjectName(QString::fromUtf8(name));
    // Qt ticks a group box when it becomes checkable, and unticking it disables the widgets
    // inside.
    box->setCheckable(true);
    layout->addWidget(box);
    return box;
}

QPushButton *makeButton(QDialog *dialog, QHBoxLayout *layout, const char *name)
{
    // The button row is not yet part of the dialog's layout when buttons are added, so the dialog
    // is named as parent here instead of leaving that to addWidget.
    QPushButton *button = new QPushButton(dialog);
    button->setObjectName(QString::fromUtf8(name));
    layout->addWidget(button);
    return button;
}

} // namespace

void Ui_AdditionalRegistersGrp2::setupUi(QDialog *AdditionalRegistersGrp2)
{
    sideWindowForm::setUpFrame(AdditionalRegistersGrp2, "AdditionalRegistersGrp2");

    vBoxLayout = new QVBoxLayout(AdditionalRegistersGrp2);
    vBoxLayout->setObjectName(QString::fromUtf8("vBoxLayout"));
    // The order of these calls is the order on screen, top to bottom, and follows the register
    // codes: 7A, 7B, 7D, 80, F4.
    groupBox_statusVout = makeStatusBox<groupBoxStatusVout>(AdditionalRegistersGrp2, vBoxLayout, "groupBox_statusVout");
    groupBox_statusIout = makeStatusBox<groupBoxStatusIout>(AdditionalRegistersGrp2, vBoxLayout, "groupBox_statusIout");
    groupBox_statusTemperature = makeStatusBox<groupBoxStatusTemperature>(AdditionalRegistersGrp2, vBoxLayout,
                                                                          "groupBox_statusTemperature");
    groupBox_statusMfrSpecific = makeStatusBox<groupBoxStatusMfrSpecific7410>(AdditionalRegistersGrp2, vBoxLayout,
                                                                              "groupBox_statusMfrSpecific");
    groupBox_statusISenseHystComp = makeStatusBox<groupBoxStatusISenseHystComp>(AdditionalRegistersGrp2, vBoxLayout,
                                                                                "groupBox_statusISenseHystComp");

    // Created without a parent; addLayout below hands it to vBoxLayout, which then owns it.
    hBoxLayout = new QHBoxLayout();
    hBoxLayout->setObjectName(QString::fromUtf8("hBoxLayout"));
    pushButton_updateStatusRegisters = makeButton(AdditionalRegistersGrp2, hBoxLayout, "pushButton_updateStatusRegisters");
    pushButton_closeAdditionalRegisters =
        makeButton(AdditionalRegistersGrp2, hBoxLayout, "pushButton_closeAdditionalRegisters");
    vBoxLayout->addLayout(hBoxLayout);

    // Must follow the creation of all boxes and buttons, because it dereferences each of them.
    retranslateUi(AdditionalRegistersGrp2);
    // Matches slots named on_object_signal against the object names, so those must be set before
    // this call.
    QMetaObject::connectSlotsByName(AdditionalRegistersGrp2);
}

// Only overwrites texts, so it can run again after a language change. Where no translation exists
// for the context, translate returns the English source text.
void Ui_AdditionalRegistersGrp2::retranslateUi(QDialog *AdditionalRegistersGrp2)
{
    const char *const context = "AdditionalRegistersGrp2";
    AdditionalRegistersGrp2->setWindowTitle(QCoreApplication::translate(context, "Detailed Status Registers", nullptr));
    groupBox_statusVout->setTitle(QCoreApplication::translate(context, "STATUS_VOUT (7Ah) (msb - lsb)", nullptr));
    groupBox_statusIout->setTitle(QCoreApplication::translate(context, "STATUS_IOUT (7Bh) (msb - lsb)", nullptr));
    groupBox_statusTemperature->setTitle(
        QCoreApplication::translate(context, "STATUS_TEMPERATURE (7Dh) (msb - lsb)", nullptr));
    groupBox_statusMfrSpecific->setTitle(
        QCoreApplication::translate(context, "STATUS_MFR_SPECIFIC (80h) (msb - lsb)", nullptr));
    groupBox_statusISenseHystComp->setTitle(
        QCoreApplication::translate(context, "ISENSE_HYSTERETIC_COMP_STATUS (F4h) (msb - lsb)", nullptr));
    pushButton_updateStatusRegisters->setText(QCoreApplication::translate(context, "Update Status", nullptr));
    pushButton_closeAdditionalRegisters->setText(QCoreApplication::translate(context, "Close", nullptr));
}

AdditionalRegistersGrp2::AdditionalRegistersGrp2(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // Closing only hides the window; the page opens the same one again.
    connect(pushButton_closeAdditionalRegisters, SIGNAL(clicked()), this, SLOT(close()));
}

AdditionalRegistersGrp2::~AdditionalRegistersGrp2() = default;
