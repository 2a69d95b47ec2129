// Identification box: capability, manufacturer ID, model and revision, with an update button.
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxIdInfo_form.h"

class groupBoxIdInfo : public QGroupBox, public Ui_groupBoxIdInfo
{
    Q_OBJECT

public:
    explicit groupBoxIdInfo(QWidget *parent = nullptr);

public slots:
    void set_IO_mode();
};
