// The plug-in host: the plug-in manager library's loading and shutdown, its callback table, and
// the hooks through which the simulator offers it drawing, input, events, the camera, menus and
// aircraft (plugins/plugin_glue.cpp).
//
// The shell, the aircraft loader, the flight model and the drawing reach the hooks through the
// hook records of shell/program_hooks.h, shell/service_hooks.h, flightmodel/state/fm_hooks.h,
// render/render_hooks.h and scenery/draw/terrain_hooks.h, never by name: those libraries sit
// below this one. The simulator binds them at start.
//
// Without the manager library, or without the entry a hook forwards to, every hook answers as the
// simulator does on its own. A hook's 0 means a plug-in took the event and the simulator skips
// its own handling. Main thread only.
#pragma once
#include <string>

#include "plugins/include/avpi_abi.h"

// The manager and its widget library, below the installation folder (':' separators).
inline constexpr const char* AVP_MANAGER_FILE = "Resources:plugins:AVPI.so";
inline constexpr const char* AVP_WIDGET_FILE = "Resources:plugins:AVWidgets.so";

// Size of the two build strings, exposed to plug-ins as byte datarefs.
inline constexpr int AVP_BUILD_STRING = 256;

// The callback table handed to the manager: filled once, before its initialise call.
extern AVPIHooks avpiHooks;
// The simulator's build date and time ("%s %s"), written by AVPInitializePlugins.
extern char gBuildInfoStringSim[AVP_BUILD_STRING];
// Never written: reads as an empty text.
extern char gBuildInfoStringAVPI[AVP_BUILD_STRING];

// Thin wrappers over the platform's loader: null for a library that does not load or an export
// it lacks; a null handle finds nothing and unloads nothing.
void* AVLoadDLL(const std::string& path);
void* AVFindSymbol(void* dll, const char* symbol);
void AVUnloadDLL(void* dll);

// Loads the manager from the executable's folder (PLAT_app_folder), registers the datarefs and
// initialises it with `folder` (the program's folder, in the shared text buffer). A missing
// library is no fault; a revision other than AVPI_REVISION is logged and warned about.
void AVPInitializePlugins(char* folder);
// Calls the manager's shutdown entry and unloads both libraries; afterwards no hook forwards.
void AVPShutdownPlugins();

// 1 when the shell handles the key itself: no manager, a program window open, or no plug-in
// took it. `message` is 0x100 (down) or 0x101 (up), `wparam` the virtual-key code, `lparam` the
// key data (repeat count, scan code in bits 16-23, previous state bit 30, transition bit 31).
int AVPKeyPressHook(unsigned int message, unsigned long wparam, long lparam);

// 1 when the shell handles the click itself: no manager, a program window open, the click on
// the menu bar (unless a plug-in holds the mouse) or inside the open pull-down, or not taken.
int AVPMouseClickHook(int x, int y, int is_down);

// 1 when the simulator handles the chosen menu code itself.
int AVPHandleMenu(int code);

// 1 when the item is enabled; nonzero when the program's own check states apply.
int AVPMenuItemEnabled(int menu, int item);
int AVPCheckMenu(int menu, int item, int* check_state);

// Lets the manager rewrite the name and path (500-character buffers) of the aircraft about to be
// loaded; both come back terminated, and a path that is not an aircraft file below the
// installation's Aircraft folder is refused (the old path kept, one log line).
void AVPUpdatePlaneNameAndPath(int inPlaneIndex, char* outPlaneName, char* outPlanePath);

// Passes an event (AVPI_EVENT_*) to the manager; 1 when none is loaded.
int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2);
// The manager's event entry, where AVPEventHook hands each event: `event` takes the place of the
// loaded manager's AVPIEventHook, as a stand-in manager has it, and then gets every event with
// all its arguments, as a real manager does. Answers the entry it replaces (null when no manager
// is loaded); null takes the entry out. Only the event entry: every other hook still answers as
// without a manager, and AVP_manager_loaded still tells whether a library is loaded.
// AVPShutdownPlugins clears it with the rest.
AVPIEventHook_fn AVP_set_event_entry(AVPIEventHook_fn event);

// How many aircraft slots, from slot 0, the simulator handles itself: inMaxPossible without a
// manager, the manager's answer held to 0..inMaxPossible otherwise.
int AVPGetNumberPlanesToHandle(int inMaxPossible, int inLoading);

// A drawing kind (AVPI_DRAW_*) about to be drawn; 0 skips the simulator's drawing that follows.
// 1 without a manager or while a program window is open.
int AVPDoDrawingHook(int inDrawingHookKind);

// Offers the camera: eye (local metres), pitch, heading, roll (degrees), zoom. 0 when a plug-in
// set it (all seven finite; the cockpit offsets are then cleared); else nothing changes.
int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom);

// 1 while a plug-in manager is loaded.
int AVP_manager_loaded();
