// The RMI and ADF indicators.
#include "panel/rmi_adf.h"

#include "shell/standins.h"

void update_RMI_ADF() { STANDIN_note("update_RMI_ADF", {}); }
