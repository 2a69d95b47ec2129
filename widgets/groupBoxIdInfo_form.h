// Form of the identification box: capability and manufacturer texts with an update button.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Each identification item is a row with its check box in column 0 and its text in column 1. The
// group box owns the widgets; the pointers here are set by setupUi().
class Ui_groupBoxIdInfo
{
public:
    QGridLayout *gridLayout;
    QCheckBox *checkBox_CAPABILITY;
    QLineEdit *lineEdit_CAPABILITY;
    QCheckBox *checkBox_manufacturerID;
    QLineEdit *lineEdit_manufacturerID;
    QCheckBox *checkBox_manufacturerModel;
    QLineEdit *lineEdit_manufacturerModel;
    QCheckBox *checkBox_manufacturerRevision;
    QLineEdit *lineEdit_manufacturerRevision;
    QPushButton *pushButton_updateIdInformation;

    // The grid has to exist before the first addRow(), which places its widgets in it, and the
    // texts come after the last row, because retranslateUi() writes through every check box
    // pointer.
    void setupUi(QGroupBox *groupBoxIdInfo)
    {
        if (groupBoxIdInfo->objectName().isEmpty())
            groupBoxIdInfo->setObjectName(QString::fromUtf8("groupBox"));
        gridLayout = new QGridLayout(groupBoxIdInfo);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        // The strings become the object names, while the two members are filled in by the call.
        addRow(groupBoxIdInfo, 0, "checkBox_CAPABILITY", checkBox_CAPABILITY, "lineEdit_CAPABILITY", lineEdit_CAPABILITY);
        addRow(groupBoxIdInfo, 1, "checkBox_manufacturerID", checkBox_manufacturerID, "lineEdit_manufacturerID",
               lineEdit_manufacturerID);
        addRow(groupBoxIdInfo, 2, "checkBox_manufacturerModel", checkBox_manufacturerModel,
               "lineEdit_manufacturerModel", lineEdit_manufacturerModel);
        // Row 3 stays empty.
        addRow(groupBoxIdInfo, 4, "checkBox_manufacturerRevision", checkBox_manufacturerRevision,
               "lineEdit_manufacturerRevision", lineEdit_manufacturerRevision);

        pushButton_updateIdInformation = new QPushButton(groupBoxIdInfo);
        pushButton_updateIdInformation->setObjectName(QString::fromUtf8("pushButton_updateIdInformation"));
        // Spans both columns under the last row. A further item placed in row 5 would land on the
        // button, so the button would have to move down.
        gridLayout->addWidget(pushButton_updateIdInformation, 5, 0, 1, 2);

        retranslateUi(groupBoxIdInfo);
        // Finds children by object name, so it follows the creation and naming of them all.
        QMetaObject::connectSlotsByName(groupBoxIdInfo);
    }

    // The line edits get no text here: they hold values, not captions.
    void retranslateUi(QGroupBox *groupBoxIdInfo)
    {
        groupBoxIdInfo->setTitle(QCoreApplication::translate("groupBoxIdInfo", "Identification Information", nullptr));
        checkBox_CAPABILITY->setText(QCoreApplication::translate("groupBoxIdInfo", "Capability", nullptr));
        checkBox_manufacturerID->setText(QCoreApplication::translate("groupBoxIdInfo", "Manufacturer ID", nullptr));
        checkBox_manufacturerModel->setText(QCoreApplication::translate("groupBoxIdInfo", "Manufacturer Model", nullptr));
        checkBox_manufacturerRevision->setText(QCoreApplication::translate("groupBoxIdInfo", "Manufacturer Revision", nullptr));
        pushButton_updateIdInformation->setText(QCoreApplication::translate("groupBoxIdInfo", "Update ID Information", nullptr));
    }

private:
    // Takes both pointers by reference, so that the new widgets end up in the form's members;
    // passed by value, the members would stay unset and retranslateUi() would write through them.
    void addRow(QGroupBox *box, int row, const char *checkName, QCheckBox *&checkBox, const char *editName,
                QLineEdit *&lineEdit)
    {
        checkBox = new QCheckBox(box);
        checkBox->setObjectName(QString::fromUtf8(checkName));
        // Each item starts out selected. This happens before groupBoxIdInfo calls wire(), so
        // connections made there do not see the change.
        checkBox->setChecked(true);
        gridLayout->addWidget(checkBox, row, 0, 1, 1);
        lineEdit = new QLineEdit(box);
        lineEdit->setObjectName(QString::fromUtf8(editName));
        gridLayout->addWidget(lineEdit, row, 1, 1, 1);
    }
};
