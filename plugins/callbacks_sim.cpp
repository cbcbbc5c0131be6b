// Plug-in callbacks: drawing an aircraft, loading aircraft and airports, commands, paths, the log
// and the plug-ins' menus. Until they are built, each notes its call and changes nothing; the log
// line is real.
#include "plugins/callbacks.h"

#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "shell/standins.h"

void AVP_log_line(const char* text) {
  if (!text) return;
  // The same 499-character limit as every text field of the simulator, and one line per call so
  // a plug-in cannot forge the log's other lines.
  std::string line(text, strnlen(text, AVPI_TEXT_BUFFER - 1));
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  xer << line << "\n";
  xer.flush();
}

void AVDrawPlane([[maybe_unused]] int inPlaneIndex, [[maybe_unused]] float inX,
                 [[maybe_unused]] float inY, [[maybe_unused]] float inZ,
                 [[maybe_unused]] float inPitch, [[maybe_unused]] float inRoll,
                 [[maybe_unused]] float inYaw, [[maybe_unused]] int inFullDraw,
                 [[maybe_unused]] AVPIPlaneDrawState_t* inDrawState) {
  STANDIN_note("AVDrawPlane", {double(inPlaneIndex), double(inX), double(inY), double(inZ),
                               double(inPitch), double(inRoll), double(inYaw), double(inFullDraw)});
}

void AVLoadPlane([[maybe_unused]] int inPlaneIndex, [[maybe_unused]] char* inPlanePath,
                 [[maybe_unused]] char* inPlaneName) {
  STANDIN_note("AVLoadPlane", {double(inPlaneIndex)});
}

void AVGetPlaneName([[maybe_unused]] int inPlaneIndex, [[maybe_unused]] char* outPlanePath,
                    [[maybe_unused]] char* outPlaneName) {
  STANDIN_note("AVGetPlaneName", {double(inPlaneIndex)});
}

int AVCountPlanes() {
  STANDIN_note("AVCountPlanes", {});
  return 0;
}

void AVLoadAirport([[maybe_unused]] char* inAirportCode) { STANDIN_note("AVLoadAirport", {}); }

void AVSimulateKeyPress([[maybe_unused]] int inKeyType, [[maybe_unused]] int inKey) {
  STANDIN_note("AVSimulateKeyPress", {double(inKeyType), double(inKey)});
}

void AVDebugString(char* inString) { AVP_log_line(inString); }

void AVSpeakString([[maybe_unused]] char* inString) { STANDIN_note("AVSpeakString", {}); }

void AVCommandKeyStroke([[maybe_unused]] int inKey) {
  STANDIN_note("AVCommandKeyStroke", {double(inKey)});
}

void AVCommandButtonPress([[maybe_unused]] int* inButton, [[maybe_unused]] int isUp,
                          [[maybe_unused]] int isRepeating) {
  STANDIN_note("AVCommandButtonPress", {double(isUp), double(isRepeating)});
}

void AVGetSystemPath([[maybe_unused]] char* outSystemPath) { STANDIN_note("AVGetSystemPath", {}); }

void AVGetPrefsPath([[maybe_unused]] char* outPrefsPath) { STANDIN_note("AVGetPrefsPath", {}); }

void AVGetVersions([[maybe_unused]] int* outAviornaVersion, [[maybe_unused]] int* outHostID) {
  STANDIN_note("AVGetVersions", {});
}

int AVGetLanguage() {
  STANDIN_note("AVGetLanguage", {});
  return 0;
}

int AVCreateMenu([[maybe_unused]] int parentMenuIndex, [[maybe_unused]] int parentItemIndex,
                 [[maybe_unused]] char* inTitle) {
  STANDIN_note("AVCreateMenu", {double(parentMenuIndex), double(parentItemIndex)});
  return 0;
}

int AVAppendMenu([[maybe_unused]] int menuIndex, [[maybe_unused]] int itemIndex,
                 [[maybe_unused]] char* inTitle, [[maybe_unused]] int inForceEnglish) {
  STANDIN_note("AVAppendMenu", {double(menuIndex), double(itemIndex), double(inForceEnglish)});
  return 0;
}

void AVSetMenuTitle([[maybe_unused]] int menuIndex, [[maybe_unused]] int itemIndex,
                    [[maybe_unused]] char* inTitle, [[maybe_unused]] int inForceEnglish) {
  STANDIN_note("AVSetMenuTitle", {double(menuIndex), double(itemIndex), double(inForceEnglish)});
}

void AVDestroyMenu([[maybe_unused]] int menuIndex) {
  STANDIN_note("AVDestroyMenu", {double(menuIndex)});
}

void AVReinitFlight([[maybe_unused]] int inParam1, [[maybe_unused]] int inParam2) {
  STANDIN_note("AVReinitFlight", {double(inParam1), double(inParam2)});
}

void AVShiftScenery() { STANDIN_note("AVShiftScenery", {}); }
