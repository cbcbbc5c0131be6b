// The 3-D cockpit object, as the panel background needs it. Until the object drawing exists, its
// body (render/cockpit_obj.cpp) notes the call and answers STANDIN_results().plot_OBJ7_cock
// (shell/standins.h), never drawn by default.
// The shell reaches it through shell/service_hooks.h, never by name: its library sits below
// this one.
#pragma once

// 1 when the 3-D cockpit object is drawn for the current view.
int plot_OBJ7_cock();
