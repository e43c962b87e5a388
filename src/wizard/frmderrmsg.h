// The rollover note, shown without waiting.
#pragma once

void show_frmderrmsg();
