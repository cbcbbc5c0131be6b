// The 3-D cockpit object, as the panel background needs it. Its rule is one of the view
// predicates (render/view_class.h), where its body lives.
// The shell reaches it through shell/service_hooks.h, never by name: its library sits below
// this one.
#pragma once

// 1 when the 3-D cockpit object is drawn for the current view.
int plot_OBJ7_cock();
