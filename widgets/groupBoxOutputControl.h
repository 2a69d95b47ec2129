// Box with the button that switches the device's output through OPERATION, and its state.
#pragma once

#include <QtWidgets/QGroupBox>

#include "groupBoxOutputControl_form.h"

// Only the widgets: the page connects the button and keeps both widgets up to date.
class groupBoxOutputControl : public QGroupBox, public Ui_groupBoxOutputControl
{
    Q_OBJECT

public:
    explicit groupBoxOutputControl(QWidget *parent = nullptr);
};
