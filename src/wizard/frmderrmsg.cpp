#include "wizard/frmderrmsg.h"

void show_frmderrmsg() {}
