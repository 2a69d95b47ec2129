// Form of the lamp box for the SMBus alert line (/SMBA) and the power-good line (PGOOD).
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

// Builds two text labels stacked in a one-column grid and hands them to the inheriting box as
// public pointers. setupUi creates both through makeLamp and only then lets retranslateUi fill in
// their texts, so it has to run once before either pointer is used. No colour is chosen here: the
// box's setInterruptStatus paints the lamps later through their style sheets.
class Ui_groupBoxSmbaPGoodInterrupts
{
public:
    QGridLayout *gridLayout;
    QLabel *label_smba;
    QLabel *label_powerGood;

    void setupUi(QGroupBox *groupBoxSmbaPGoodInterrupts)
    {
        // A name given before setupUi is kept; only an unnamed box takes the default.
        if (groupBoxSmbaPGoodInterrupts->objectName().isEmpty())
            groupBoxSmbaPGoodInterrupts->setObjectName(QString::fromUtf8("groupBox_interrupts"));
        gridLayout = new QGridLayout(groupBoxSmbaPGoodInterrupts);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));

        label_smba = makeLamp(groupBoxSmbaPGoodInterrupts, "label_smba");
        gridLayout->addWidget(label_smba, 0, 0, 1, 1);
        label_powerGood = makeLamp(groupBoxSmbaPGoodInterrupts, "label_powerGood");
        gridLayout->addWidget(label_powerGood, 1, 0, 1, 1);

        // Needs both lamps to exist, because it writes through their pointers, which hold nothing
        // valid until makeLamp has filled them.
        retranslateUi(groupBoxSmbaPGoodInterrupts);
        // Matches slots to child widgets by object name, so it comes after the lamps have been
        // named.
        QMetaObject::connectSlotsByName(groupBoxSmbaPGoodInterrupts);
    }

    // Sets texts only, so it can run again after a language change. The box itself is unused, as
    // this form gives it no title.
    void retranslateUi(QGroupBox *)
    {
        // Both lamps carry the same help text.
        static const char help[] =
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
            "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
            "p, li { white-space: pre-wrap; }\n"
            "</style></head><body style=\" font-family:'Sans Serif'; font-size:8pt; font-weight:400; font-style:normal;\">\n"
            "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
            "text-indent:0px;\"><span style=\" font-size:8pt;\">SMBUS Alert</span></p></body></html>";
        label_smba->setToolTip(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", help, nullptr));
        label_smba->setWhatsThis(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", help, nullptr));
        label_smba->setText(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", "/SMBA", nullptr));
        label_powerGood->setToolTip(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", help, nullptr));
        label_powerGood->setWhatsThis(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", help, nullptr));
        label_powerGood->setText(QCoreApplication::translate("groupBoxSmbaPGoodInterrupts", "PGOOD", nullptr));
    }

private:
    // The lamp belongs to parent, which deletes it; callers keep a plain pointer and must not free
    // it.
    static QLabel *makeLamp(QWidget *parent, const char *name)
    {
        QLabel *lamp = new QLabel(parent);
        lamp->setObjectName(QString::fromUtf8(name));
        // The lamp may stretch sideways with the box but keeps the height its text asks for.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A new size policy starts without the height-for-width flag, so the label's own setting
        // is carried over before the policy is replaced.
        policy.setHeightForWidth(lamp->sizePolicy().hasHeightForWidth());
        lamp->setSizePolicy(policy);
        QFont font;
        font.setPointSize(12);
        lamp->setFont(font);
        lamp->setAlignment(Qt::AlignCenter);
        return lamp;
    }
};
