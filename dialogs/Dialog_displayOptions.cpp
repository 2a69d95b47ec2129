/*
 * Builds the contents of a dialog with two titled groups of check boxes, one for telemetry values
 * and one for warnings, above an OK and Cancel row. setupUi() creates the widgets through the
 * small helpers, lays them out, has retranslateUi() fill in the texts and connects the buttons
 * last. The widgets must exist before the texts are set, and the object names before slots are
 * connected by name. The choices live in the check boxes themselves: nothing here stores them or
 * acts on them.
 */
#include "Dialog_displayOptions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// Returns a group owned by the dialog but not yet placed: the caller gives it a layout, adds it to
// the grid and leaves its title to retranslateUi().
QGroupBox *makeGroup(QDialog *dialog, const char *name)
{
    QGroupBox *group = new QGroupBox(dialog);
    group->setObjectName(QString::fromUtf8(name));
    // Minimum makes the size hint the lower bound: a group may grow with the dialog but is not
    // squeezed until captions are cut off.
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    // A newly made policy has the height-for-width flag off, so the group's own flag is carried
    // over before its policy is replaced.
    policy.setHeightForWidth(group->sizePolicy().hasHeightForWidth());
    group->setSizePolicy(policy);
    // 75 is bold on Qt 5's weight scale. Child widgets inherit a group's font, which is why
    // makeBox() has to set the weight back.
    QFont font;
    font.setBold(true);
    font.setWeight(75);
    group->setFont(font);
    return group;
}

// The group titles are bold; the captions inside are not. Every box starts ticked: the page
// then sets each one from what it currently shows.
QCheckBox *makeBox(QGroupBox *group, QVBoxLayout *layout, const char *name)
{
    QCheckBox *box = new QCheckBox(group);
    box->setObjectName(QString::fromUtf8(name));
    // Overrides just the weight; family and size are not set here and still come from the group.
    QFont font;
    font.setBold(false);
    font.setWeight(50);
    box->setFont(font);
    box->setChecked(true);
    // Boxes stack from top to bottom in the order of the makeBox() calls, so moving a call moves
    // the box on screen.
    layout->addWidget(box);
    return box;
}

// The spacer has no owner until addItem() hands it to the grid. It asks for a width of 3 but
// expands, so two of them in one row share the spare width evenly.
QSpacerItem *makeSpacer() { return new QSpacerItem(3, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

} // namespace

// Call once per dialog and before retranslateUi(), which writes through the pointers assigned
// here.
void Ui_Dialog_displayOptions::setupUi(QDialog *Dialog_displayOptions)
{
    // A name the caller has already set is kept.
    if (Dialog_displayOptions->objectName().isEmpty())
        Dialog_displayOptions->setObjectName(QString::fromUtf8("Dialog_displayOptions"));
    Dialog_displayOptions->resize(202, 567);
    QIcon icon;
    // The ":/" prefix names a resource built into the program, not a file on disk. A wrong path
    // raises no error; the window just lacks this icon.
    icon.addFile(QString::fromUtf8(":/newPrefix/images/dv_LOGO.png"), QSize(), QIcon::Normal, QIcon::Off);
    Dialog_displayOptions->setWindowIcon(icon);

    gridLayout = new QGridLayout(Dialog_displayOptions);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

    groupBox_telemetryOptions = makeGroup(Dialog_displayOptions, "groupBox_telemetryOptions");
    // Constructing the layout with the group as parent installs it there, so the boxes added to it
    // end up inside the frame. The numbering runs against the screen order: verticalLayout_2 is
    // the upper group's and verticalLayout the lower one's.
    verticalLayout_2 = new QVBoxLayout(groupBox_telemetryOptions);
    verticalLayout_2->setObjectName(QString::fromUtf8("verticalLayout_2"));
    checkBox_vin = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_vin");
    checkBox_iin = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_iin");
    checkBox_pin = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_pin");
    checkBox_peakPin = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_peakPin");
    checkBox_ein = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_ein");
    checkBox_vaux = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_vaux");
    checkBox_vaux1 = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_vaux1");
    checkBox_vshunt = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_vshunt");
    checkBox_vout = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_vout");
    checkBox_voutMax = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_voutMax");
    checkBox_voutMin = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_voutMin");
    checkBox_temperature = makeBox(groupBox_telemetryOptions, verticalLayout_2, "checkBox_temperature");
    // Spans all three grid columns, because the button row below is split into spacer, buttons and
    // spacer.
    gridLayout->addWidget(groupBox_telemetryOptions, 0, 0, 1, 3);

    groupBox_warningOptions = makeGroup(Dialog_displayOptions, "groupBox_warningOptions");
    verticalLayout = new QVBoxLayout(groupBox_warningOptions);
    verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
    checkBox_ov = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_ov");
    checkBox_ff = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_ff");
    checkBox_uv = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_uv");
    checkBox_smba = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_smba");
    // Easily confused with checkBox_uv: this one is captioned as output under voltage, checkBox_uv
    // as input under voltage.
    checkBox_uv_2 = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_uv_2");
    checkBox_pgd = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_pgd");
    checkBox_oc = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_oc");
    checkBox_op = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_op");
    checkBox_ot = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_ot");
    checkBox_lo = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_lo");
    checkBox_aux_uv = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_aux_uv");
    checkBox_aux_ov = makeBox(groupBox_warningOptions, verticalLayout, "checkBox_aux_ov");
    gridLayout->addWidget(groupBox_warningOptions, 1, 0, 1, 3);

    // Spacers either side keep the buttons centred under the groups.
    horizontalSpacer = makeSpacer();
    gridLayout->addItem(horizontalSpacer, 2, 0, 1, 1);
    buttonBox = new QDialogButtonBox(Dialog_displayOptions);
    buttonBox->setObjectName(QString::fromUtf8("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // The standard buttons bring their own captions and roles, so retranslateUi() sets no text for
    // them; OK raises accepted() and Cancel raises rejected().
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    gridLayout->addWidget(buttonBox, 2, 1, 1, 1);
    horizontalSpacer_2 = makeSpacer();
    gridLayout->addItem(horizontalSpacer_2, 2, 2, 1, 1);

    retranslateUi(Dialog_displayOptions);
    // Both buttons just end the dialog with a result code. Neither connection resets a box, so
    // ticks changed before Cancel are still in the boxes afterwards, and the caller has to go by
    // the result.
    QObject::connect(buttonBox, SIGNAL(accepted()), Dialog_displayOptions, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), Dialog_displayOptions, SLOT(reject()));
    // Connects slots of the dialog named on_<object name>_<signal> to the matching children. It
    // has to follow the creation of all named widgets, and renaming an object would silently drop
    // such a connection.
    QMetaObject::connectSlotsByName(Dialog_displayOptions);
}

// Sets texts only, so it can be called again after a language change without disturbing the ticks.
void Ui_Dialog_displayOptions::retranslateUi(QDialog *Dialog_displayOptions)
{
    // Part of the key under which translations are looked up, so it must match the context in the
    // translation files; without a match the English text is shown.
    const char *const context = "Dialog_displayOptions";
    Dialog_displayOptions->setWindowTitle(QCoreApplication::translate(context, "Display Options", nullptr));
    groupBox_telemetryOptions->setTitle(QCoreApplication::translate(context, "Telemetry Display Options", nullptr));
    checkBox_vin->setText(QCoreApplication::translate(context, "Input Voltage (VIN)", nullptr));
    checkBox_iin->setText(QCoreApplication::translate(context, "Input Current (IIN)", nullptr));
    checkBox_pin->setText(QCoreApplication::translate(context, "Input Power (PIN)", nullptr));
    checkBox_peakPin->setText(QCoreApplication::translate(context, "Peak Input Power (Peak PIN)", nullptr));
    checkBox_ein->setText(QCoreApplication::translate(context, "EIN", nullptr));
    checkBox_vaux->setText(QCoreApplication::translate(context, "VAUX", nullptr));
    checkBox_vaux1->setText(QCoreApplication::translate(context, "VAUX1", nullptr));
    checkBox_vshunt->setText(QCoreApplication::translate(context, "VSHUNT", nullptr));
    checkBox_vout->setText(QCoreApplication::translate(context, "VOUT", nullptr));
    checkBox_voutMax->setText(QCoreApplication::translate(context, "VOUT MAX", nullptr));
    checkBox_voutMin->setText(QCoreApplication::translate(context, "VOUT MIN", nullptr));
    checkBox_temperature->setText(QCoreApplication::translate(context, "Temperature", nullptr));
    groupBox_warningOptions->setTitle(QCoreApplication::translate(context, "Warnings Display Options", nullptr));
    checkBox_ov->setText(QCoreApplication::translate(context, "Input Over Voltage (OV)", nullptr));
    checkBox_ff->setText(QCoreApplication::translate(context, "MOSFET Fail (FF)", nullptr));
    checkBox_uv->setText(QCoreApplication::translate(context, "Input Under Voltage (UV)", nullptr));
    checkBox_smba->setText(QCoreApplication::translate(context, "SMBUS Alert (SMBA)", nullptr));
    checkBox_uv_2->setText(QCoreApplication::translate(context, "Output Under Voltage (UV)", nullptr));
    checkBox_pgd->setText(QCoreApplication::translate(context, "Power Good (PGD)", nullptr));
    checkBox_oc->setText(QCoreApplication::translate(context, "Over Current (OC)", nullptr));
    checkBox_op->setText(QCoreApplication::translate(context, "Over Power (OP)", nullptr));
    checkBox_ot->setText(QCoreApplication::translate(context, "Over Temperature (OT)", nullptr));
    checkBox_lo->setText(QCoreApplication::translate(context, "Latch Off  (LO)", nullptr));
    checkBox_aux_uv->setText(QCoreApplication::translate(context, "Aux Under Voltage (UV)", nullptr));
    checkBox_aux_ov->setText(QCoreApplication::translate(context, "Aux Over Voltage (OV)", nullptr));
}
