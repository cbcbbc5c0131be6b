// The plug-in hooks without a manager: each answers that the program handles the event itself
// and, for the calls tests follow, notes the call.
#include "io/plugin_host.h"

#include "shell/standins.h"

int AVP_manager_loaded() { return 0; }

void AVPInitializePlugins(char* folder) {
  STANDIN_note("AVPInitializePlugins", {}, folder ? folder : "");
}

void AVPShutdownPlugins() { STANDIN_note("AVPShutdownPlugins"); }

int AVPKeyPressHook([[maybe_unused]] unsigned int message, [[maybe_unused]] unsigned long wparam,
                    [[maybe_unused]] long lparam) {
  return 1;
}

int AVPMouseClickHook([[maybe_unused]] int x, [[maybe_unused]] int y,
                      [[maybe_unused]] int is_down) {
  return 1;
}

int AVPHandleMenu([[maybe_unused]] int code) { return 1; }

int AVPMenuItemEnabled([[maybe_unused]] int menu, [[maybe_unused]] int item) { return 1; }

int AVPCheckMenu([[maybe_unused]] int menu, [[maybe_unused]] int item,
                 [[maybe_unused]] int* check_state) {
  return 1;
}

void AVPUpdatePlaneNameAndPath([[maybe_unused]] int inPlaneIndex,
                               [[maybe_unused]] char* outPlaneName,
                               [[maybe_unused]] char* outPlanePath) {}

int AVPEventHook(int inEventType, [[maybe_unused]] float inElapsedTime,
                 [[maybe_unused]] float inFuture0, [[maybe_unused]] long inFuture1,
                 [[maybe_unused]] long inFuture2) {
  STANDIN_note("AVPEventHook", {double(inEventType)});
  return 1;
}

int AVPDoDrawingHook([[maybe_unused]] int inPhase) { return 1; }

int AVPCameraHook(float*, float*, float*, float*, float*, float*, float*) { return 1; }

// Asked several times a frame by the flight model and the drawing: without a manager every slot
// flown is the program's own, and the answer costs nothing.
int AVPGetNumberPlanesToHandle(int inNumPlanes, [[maybe_unused]] int inFuture) {
  return inNumPlanes;
}
