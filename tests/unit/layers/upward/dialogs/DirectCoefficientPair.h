// A header of the dialogs, above the widgets.
#pragma once
