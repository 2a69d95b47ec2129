#include "groupBoxStatus2Byte.h"

namespace {

using Form = Ui_groupBoxStatus2Byte;

// Indexed by bit number.
QLabel *Form::*const captionOf[16] = {
    &Form::label_b0,  &Form::label_b1,  &Form::label_b2,  &Form::label_b3,
    &Form::label_b4,  &Form::label_b5,  &Form::label_b6,  &Form::label_b7,
    &Form::label_b8,  &Form::label_b9,  &Form::label_b10, &Form::label_b11,
    &Form::label_b12, &Form::label_b13, &Form::label_b14, &Form::label_b15,
};
QSpinBox *Form::*const indicatorOf[16] = {
    &Form::spinBox_b0,  &Form::spinBox_b1,  &Form::spinBox_b2,  &Form::spinBox_b3,
    &Form::spinBox_b4,  &Form::spinBox_b5,  &Form::spinBox_b6,  &Form::spinBox_b7,
    &Form::spinBox_b8,  &Form::spinBox_b9,  &Form::spinBox_b10, &Form::spinBox_b11,
    &Form::spinBox_b12, &Form::spinBox_b13, &Form::spinBox_b14, &Form::spinBox_b15,
};

const char notSupported[] = "Not supported -- always 0.";

} // namespace

groupBoxStatus2Byte::groupBoxStatus2Byte(const QString &disabledTitle, QWidget *parent)
    : QGroupBox(parent), enabledTitle(), disabledTitle(disabledTitle)
{
    setupUi(this);
    connect(this, &QGroupBox::toggled, this, &groupBoxStatus2Byte::updateTitle);
}

void groupBoxStatus2Byte::setBitTexts(const StatusBitText (&bits)[16])
{
    for (int row = 0; row < 16; ++row)
        (this->*captionOf[15 - row])->setText(QString::fromUtf8(bits[row].caption));
    for (int row = 0; row < 16; ++row) {
        if (bits[row].toolTip)
            (this->*indicatorOf[15 - row])->setToolTip(QString::fromUtf8(bits[row].toolTip));
    }
}

void groupBoxStatus2Byte::copyToolTipsToCaptions()
{
    for (int bit = 15; bit >= 0; --bit)
        (this->*captionOf[bit])->setToolTip((this->*indicatorOf[bit])->toolTip());
}

void groupBoxStatus2Byte::setUnsupportedBits(quint16 mask)
{
    const QString tip = QString::fromLatin1(notSupported);
    for (int bit = 15; bit >= 0; --bit) {
        if (!(mask & (1u << bit)))
            continue;
        (this->*captionOf[bit])->setToolTip(tip);
        (this->*indicatorOf[bit])->setToolTip(tip);
        (this->*indicatorOf[bit])->setEnabled(false);
    }
}

void groupBoxStatus2Byte::setStatus(quint16 status)
{
    // As in the one-byte box, unsupported bits are shown like any other.
    for (int bit = 15; bit >= 0; --bit) {
        QSpinBox *indicator = this->*indicatorOf[bit];
        indicator->setValue((status >> bit) & 1);
        indicator->setStyleSheet(spinBoxStyleSheets[indicator->value() ? 1 : 0]);
    }
}

void groupBoxStatus2Byte::updateTitle(bool checked)
{
    if (checked) {
        setTitle(enabledTitle);
        return;
    }
    if (enabledTitle.isEmpty())
        enabledTitle = title();
    setTitle(disabledTitle);
}
