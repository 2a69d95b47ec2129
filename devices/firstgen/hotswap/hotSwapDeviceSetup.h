// What a hot-swap page shows after the chip refused a DEVICE_SETUP write: the circuit-breaker,
// current-limit and retry choices of the dock, the design tool and the coefficient editor as
// the chip holds them, read back with the choices' signals held. A failed read leaves them as
// they are.
#pragma once

class QP7140StackedWidget;
class QP7140IStackedWidget;
class QP7240StackedWidget;
class QP7250StackedWidget;

void showHeldDeviceSetup(QP7140StackedWidget *page);
void showHeldDeviceSetup(QP7140IStackedWidget *page);
void showHeldDeviceSetup(QP7240StackedWidget *page);
void showHeldDeviceSetup(QP7250StackedWidget *page);
