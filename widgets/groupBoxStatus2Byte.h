// Group box that shows a two-byte PMBus status register bit by bit, MSB half beside LSB half.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

#include "groupBoxStatus2Byte_form.h"

class groupBoxStatus2Byte : public QGroupBox, public Ui_groupBoxStatus2Byte
{
    Q_OBJECT

public:
    groupBoxStatus2Byte(const QString &disabledTitle, QWidget *parent = nullptr);

    void copyToolTipsToCaptions();
    // Mask bit i marks bit i as not implemented by the chip; calls add up.
    void setUnsupportedBits(quint16 mask);
    void setStatus(quint16 status);

public slots:
    void updateTitle(bool checked);

protected:
    // Captions, then indicator tool tips, from b15 (table row 0) down to b0.
    void setBitTexts(const StatusBitText (&bits)[16]);

private:
    QString enabledTitle;
    QString disabledTitle;
};
