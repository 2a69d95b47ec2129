// A record the widgets may see.
#pragma once
