// The RMI and ADF indicators. Until the family is built each handler only notes its call (its name
// and arguments) while stand-in recording is on and draws nothing. Main thread, inside the panel
// pass.
#pragma once

// Types 593-613 and 648-650: draws and works the current slot.
void update_RMI_ADF();
