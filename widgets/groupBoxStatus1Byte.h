// Group box that shows a one-byte PMBus status register bit by bit.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

#include "groupBoxStatus1Byte_form.h"

// Holds no register knowledge: each register's subclass passes its disabled title and
// fills in the captions and tool tips. The check mark of the (checkable) box decides
// whether the page reads the register at all.
class groupBoxStatus1Byte : public QGroupBox, public Ui_groupBoxStatus1Byte
{
    Q_OBJECT

public:
    groupBoxStatus1Byte(const QString &disabledTitle, QWidget *parent = nullptr);

    void copyToolTipsToCaptions();
    // Mask bit i marks bit i as not implemented by the chip; calls add up.
    void setUnsupportedBits(quint8 mask);
    void setStatus(quint8 status);

public slots:
    void updateTitle(bool checked);

protected:
    // Captions, then indicator tool tips, from b7 (table row 0) down to b0.
    void setBitTexts(const StatusBitText (&bits)[8]);

private:
    QString enabledTitle;
    QString disabledTitle;
};
