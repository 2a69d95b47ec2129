// Builders for the bit cells of the status-register boxes: a caption above a 0/1 indicator.
#pragma once

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

// One bit of a status register as the register's box shows it: a short caption and the
// sentence that says when the chip sets the bit (null where the box marks the bit itself).
struct StatusBitText
{
    const char *caption;
    const char *toolTip;
};

namespace statusBitCells {

inline QLabel *makeCaption(QWidget *parent, int bit)
{
    QLabel *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1("label_b%1").arg(bit));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

inline QSpinBox *makeIndicator(QWidget *parent, int bit)
{
    QSpinBox *spinBox = new QSpinBox(parent);
    spinBox->setObjectName(QString::fromLatin1("spinBox_b%1").arg(bit));
    spinBox->setReadOnly(true);
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spinBox->setMinimum(0);
    spinBox->setMaximum(1);
    spinBox->setValue(0);
    return spinBox;
}

// Fills one eight-bit grid: captions on row 0, indicators on row 1, the most significant
// bit in column 0. `highBit` is the bit shown in column 0.
inline void fillByteGrid(QGridLayout *grid, QWidget *parent, int highBit,
                         QLabel **captions[8], QSpinBox **indicators[8])
{
    for (int column = 0; column < 8; ++column) {
        const int bit = highBit - column;
        *captions[column] = makeCaption(parent, bit);
        grid->addWidget(*captions[column], 0, column, 1, 1);
        *indicators[column] = makeIndicator(parent, bit);
        grid->addWidget(*indicators[column], 1, column, 1, 1);
    }
}

} // namespace statusBitCells

// Indicator looks indexed by the bit value: white for 0, orange for 1. Built once, so the
// register-page timer hands over prebuilt texts on every update.
extern const QString spinBoxStyleSheets[2];
