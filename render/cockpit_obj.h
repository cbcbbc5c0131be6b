// The 3-D cockpit object, as the panel background needs it. Until the object drawing exists, a
// stand-in in shell/standins.cpp says it is never drawn.
// The shell reaches it through shell/service_hooks.h, never by name: its library sits below
// this one.
#pragma once

// 1 when the 3-D cockpit object is drawn for the current view.
int plot_OBJ7_cock();
