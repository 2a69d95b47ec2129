#include "groupBoxStatus1Byte.h"

const QString spinBoxStyleSheets[2] = {
    QString::fromLatin1("QSpinBox { background-color: white; }"),
    QString::fromLatin1("QSpinBox { background-color: orange; }"),
};

namespace {

using Form = Ui_groupBoxStatus1Byte;

// Indexed by bit number.
QLabel *Form::*const captionOf[8] = {
    &Form::label_b0, &Form::label_b1, &Form::label_b2, &Form::label_b3,
    &Form::label_b4, &Form::label_b5, &Form::label_b6, &Form::label_b7,
};
QSpinBox *Form::*const indicatorOf[8] = {
    &Form::spinBox_b0, &Form::spinBox_b1, &Form::spinBox_b2, &Form::spinBox_b3,
    &Form::spinBox_b4, &Form::spinBox_b5, &Form::spinBox_b6, &Form::spinBox_b7,
};

const char notSupported[] = "Not supported -- always 0.";

} // namespace

groupBoxStatus1Byte::groupBoxStatus1Byte(const QString &disabledTitle, QWidget *parent)
    : QGroupBox(parent), enabledTitle(), disabledTitle(disabledTitle)
{
    setupUi(this);
    connect(this, &QGroupBox::toggled, this, &groupBoxStatus1Byte::updateTitle);
}

void groupBoxStatus1Byte::setBitTexts(const StatusBitText (&bits)[8])
{
    for (int row = 0; row < 8; ++row)
        (this->*captionOf[7 - row])->setText(QString::fromUtf8(bits[row].caption));
    for (int row = 0; row < 8; ++row) {
        if (bits[row].toolTip)
            (this->*indicatorOf[7 - row])->setToolTip(QString::fromUtf8(bits[row].toolTip));
    }
}

void groupBoxStatus1Byte::copyToolTipsToCaptions()
{
    for (int bit = 7; bit >= 0; --bit)
        (this->*captionOf[bit])->setToolTip((this->*indicatorOf[bit])->toolTip());
}

void groupBoxStatus1Byte::setUnsupportedBits(quint8 mask)
{
    const QString tip = QString::fromLatin1(notSupported);
    for (int bit = 7; bit >= 0; --bit) {
        if (!(mask & (1u << bit)))
            continue;
        (this->*captionOf[bit])->setToolTip(tip);
        (this->*indicatorOf[bit])->setToolTip(tip);
        (this->*indicatorOf[bit])->setEnabled(false);
    }
}

void groupBoxStatus1Byte::setStatus(quint8 status)
{
    // The unsupported mask is deliberately not applied: a 1 the chip reports where it
    // should not is worth seeing.
    for (int bit = 7; bit >= 0; --bit) {
        QSpinBox *indicator = this->*indicatorOf[bit];
        indicator->setValue((status >> bit) & 1);
        indicator->setStyleSheet(spinBoxStyleSheets[indicator->value() ? 1 : 0]);
    }
}

void groupBoxStatus1Byte::updateTitle(bool checked)
{
    if (checked) {
        setTitle(enabledTitle);
        return;
    }
    if (enabledTitle.isEmpty())
        enabledTitle = title();
    setTitle(disabledTitle);
}
