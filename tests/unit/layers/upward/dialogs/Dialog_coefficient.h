// Another header of the dialogs.
#pragma once
