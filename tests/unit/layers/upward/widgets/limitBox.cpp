// A widget that reaches up into the dialogs twice, and down into the records once.
#include "DirectCoefficientPair.h"
#include "Record.h"
#include <Dialog_coefficient.h>
#include <QWidget>
