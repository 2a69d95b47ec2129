// Helpers the device pages share for the look of their widgets.
#include "widget_utils.h"
