// Form of the output-control box: the OPERATION button and the state it produced.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Holds a push button that stays down or up and a text field for the state. Both start as "on", in
// agreement with each other.
class Ui_groupBoxOutputControl
{
public:
    QHBoxLayout *horizontalLayout;
    QPushButton *pushButton_OPERATION;
    QLineEdit *lineEdit_OPERATION;

    void setupUi(QGroupBox *groupBoxOutputControl)
    {
        if (groupBoxOutputControl->objectName().isEmpty())
            groupBoxOutputControl->setObjectName(QString::fromUtf8("groupBox_registerPage_outputControl"));
        horizontalLayout = new QHBoxLayout(groupBoxOutputControl);
        horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));

        pushButton_OPERATION = new QPushButton(groupBoxOutputControl);
        pushButton_OPERATION->setObjectName(QString::fromUtf8("pushButton_OPERATION"));
        // Has to come before setChecked(), which Qt ignores on a button that is not checkable.
        pushButton_OPERATION->setCheckable(true);
        pushButton_OPERATION->setChecked(true);
        // The order of the addWidget() calls is the order on screen: the button first, then the
        // state.
        horizontalLayout->addWidget(pushButton_OPERATION);

        lineEdit_OPERATION = new QLineEdit(groupBoxOutputControl);
        lineEdit_OPERATION->setObjectName(QString::fromUtf8("lineEdit_OPERATION"));
        lineEdit_OPERATION->setAlignment(Qt::AlignCenter);
        horizontalLayout->addWidget(lineEdit_OPERATION);

        // Runs once both widgets exist, since it writes to each of them.
        retranslateUi(groupBoxOutputControl);
        QMetaObject::connectSlotsByName(groupBoxOutputControl);
    }

    // The box parameter is unnamed because this form gives the box no title.
    void retranslateUi(QGroupBox *)
    {
        pushButton_OPERATION->setText(QCoreApplication::translate("groupBoxOutputControl", "OPERATION", nullptr));
        // Starting text that fits the button's checked state set in setupUi().
        lineEdit_OPERATION->setText(QCoreApplication::translate("groupBoxOutputControl", "On", nullptr));
    }
};
