// A page in a folder the layers do not name yet.
#include "Record.h"
