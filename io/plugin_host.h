// The plug-in manager's hooks as the shell calls them. No manager is ever loaded yet, so each
// answers as the shell expects without one: the shell handles every key, click and menu item.
// Their bodies (io/plugin_host.cpp) are that complete no-manager behaviour until the manager
// lands. The shell, the aircraft loader and the flight model reach them through the hook records
// of shell/program_hooks.h, shell/service_hooks.h and flightmodel/state/fm_hooks.h, never by
// name: those libraries sit below this one. The simulator binds them.
#pragma once

// Starts the plug-in manager with the program's folder, and shuts it down (simulator only).
void AVPInitializePlugins(char* folder);
void AVPShutdownPlugins();

// 1 when the shell handles the key itself: no manager loaded, or a program window open.
int AVPKeyPressHook(unsigned int message, unsigned long wparam, long lparam);

// 1 when the shell handles the click itself: no manager loaded, a program window open, or the
// click on the menu bar or the open pull-down.
int AVPMouseClickHook(int x, int y, int is_down);

// 1 when a chosen menu code is not a plug-in item (always without a manager): the choice goes on
// to the program.
int AVPHandleMenu(int code);

// 1 when the item is enabled; nonzero when the program's own check states apply. Both 1 without
// a manager.
int AVPMenuItemEnabled(int menu, int item);
int AVPCheckMenu(int menu, int item, int* check_state);

// Lets the manager rewrite the name and path (500-character buffers) of the aircraft about to be
// loaded; nothing without a manager.
void AVPUpdatePlaneNameAndPath(int inPlaneIndex, char* outPlaneName, char* outPlanePath);

// Passes an event to the manager; 1 when none is loaded.
int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2);

// How many aircraft slots the simulator moves itself, of the inNumPlanes in the flight (the rest
// a plug-in flies); all of them without a manager. inFuture is 0.
int AVPGetNumberPlanesToHandle(int inNumPlanes, int inFuture);

// A drawing phase of the frame about to run (the world pass, the terrain, the 3-D scenery and the
// overlay number theirs); 0 skips the default drawing that follows the phase. 1 without a manager
// or while a program window is open.
int AVPDoDrawingHook(int inPhase);

// Offers the camera to a plug-in: the eye (local metres), pitch, heading, roll (degrees) and zoom
// it may change. 0 means the plug-in has set the camera; without a manager 1, changing nothing.
int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom);

// 1 while a plug-in manager is loaded.
int AVP_manager_loaded();
