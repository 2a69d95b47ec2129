// Builders for the bit cells of the status-register boxes (a caption above a 0/1 indicator),
// and what the one- and two-byte boxes do with those cells.
#pragma once

#include <initializer_list>

#include <QtCore/QString>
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
    // Until the register is read the bit shows no value, not a 0 the chip never reported: the
    // minimum below 0 stands for none.
    spinBox->setMinimum(-1);
    spinBox->setMaximum(1);
    spinBox->setSpecialValueText(QString::fromLatin1("-"));
    spinBox->setValue(-1);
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

// Both status forms declare their low byte with the same field names.
template <class Form>
void fillLowByteGrid(Form &form, QGridLayout *grid, QWidget *parent)
{
    QLabel **captions[8] = {&form.label_b7, &form.label_b6, &form.label_b5, &form.label_b4,
                            &form.label_b3, &form.label_b2, &form.label_b1, &form.label_b0};
    QSpinBox **indicators[8] = {&form.spinBox_b7, &form.spinBox_b6, &form.spinBox_b5, &form.spinBox_b4,
                                &form.spinBox_b3, &form.spinBox_b2, &form.spinBox_b1, &form.spinBox_b0};
    fillByteGrid(grid, parent, 7, captions, indicators);
}

} // namespace statusBitCells

// The cells of one status box, looked at by bit number. Everything a box does with its bits
// is the same for one byte and for two; only the number of bits differs.
class StatusBitView
{
public:
    // Captions and indicators from the most significant bit down to b0, in the order the
    // forms declare them; both lists have the box's number of bits (at most 16).
    StatusBitView(std::initializer_list<QLabel *> captions, std::initializer_list<QSpinBox *> indicators);

    // Captions, then indicator tool tips, from the top bit (row 0) down to b0; a row without
    // a tool tip leaves the indicator's as it is.
    void setTexts(const StatusBitText *rows) const;
    // From the top bit down to b0.
    void copyToolTipsToCaptions() const;
    // Mask bit i marks bit i as not implemented; bits outside the mask are left alone.
    void markUnsupported(unsigned mask) const;
    // Every indicator shows its bit, painted by its value; the unsupported mask is not
    // consulted, so a 1 the chip reports where it should not is worth seeing.
    void show(unsigned status) const;

private:
    static constexpr int maxBits = 16;
    int bits;
    QLabel *caption[maxBits];      // indexed by bit number
    QSpinBox *indicator[maxBits];  // indexed by bit number
};

// Indicator looks indexed by the bit value: white for 0, orange for 1. Built once, so the
// register-page timer hands over prebuilt texts on every update.
extern const QString spinBoxStyleSheets[2];
