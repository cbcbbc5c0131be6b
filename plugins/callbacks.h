// The simulator's side of the plug-in callback table: the 51 functions the manager calls back
// through AVPIHooks (plugins/include/avpi_abi.h), in the table's order, and the one place that
// fills the table.
//
// Every callback runs on the main thread, inside one of the simulator's calls into the manager.
// Arguments come from plug-in code: each callback checks its pointers, indices and counts, and a
// bad one gets a logged refusal, never a crash. Output texts are always terminated and written
// into buffers of AVPI_TEXT_BUFFER bytes, the navaid and flight-plan texts into the smaller sizes
// of plugins/include/avpi_abi.h (AVPI_NAV_ID_BUFFER, AVPI_NAV_NAME_BUFFER, AVPI_NAV_REG_BUFFER).
#pragma once
#include <cstdint>

#include "plugins/include/avpi_abi.h"

// Fills every slot of `table`: version AVPI_REVISION, structSize sizeof(AVPIHooks).
void AVP_fill_callbacks(AVPIHooks* table);

// One line for the log from plug-in code: cut at 499 characters, made one line (line ends
// become blanks), written to "Error.out".
void AVP_log_line(const char* text);

// ---- screen, graphics and text (plugins/callbacks_screen.cpp) ----
// Plug-in fonts 0..17 (any other number is font 0) and simulator textures 0..2 (any other is 0).
inline constexpr int AVP_FONT_COUNT = 18;
inline constexpr int AVP_TEXTURE_COUNT = 3;
// The palette entry the text callbacks copy the caller's colour into.
inline constexpr int AVP_COLOUR_SLOT = 93;
// Texture names for plug-ins come from one counter going down from 2147483647, skipping names in
// use; this starts it again at the top (a new GL context, a new plug-in session).
void AVP_restart_texture_names();
void AVGetScreenSize(int* outWidth, int* outHeight);
void AVGetMouseLocation(int* outX, int* outY, int inMenuBarOK);
void AVSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                        int inEnableAlphaTesting, int inEnableAlphaBlending,
                        int inEnableDepthTesting, int inEnableDepthWriting);
void AVBindTexture2d(int inTextureID, int inTextureUnit);
void AVGenerateTextureIDs(int* outTextureIDs, int inCount);
int AVGetTexture(int inTexture);
void AVWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double* outX,
                    double* outY, double* outZ);
void AVLocalToWorld(double inX, double inY, double inZ, double* outLatitude, double* outLongitude,
                    double* outAltitude);
void AVDrawTranslucentDarkBox(int inLeft, int inTop, int inRight, int inBottom);
void AVDrawString(float* inColorRGB, int inXOffset, int inYOffset, char* inChar,
                  int* inWordWrapWidth, int inFontID);
void AVDrawNumber(float* inColorRGB, int inXOffset, int inYOffset, double inValue, int inDigits,
                  int inDecimals, int inShowSign, int inFontID);
void AVGetFontDimensions(int inFontID, int* outCharWidth, int* outCharHeight, int* outDigitsOnly);
float AVGetElapsedTime();
void AVReadCameraPosition(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading,
                          float* ioRoll, float* ioZoom);

// ---- aircraft drawing, aircraft, commands, paths and menus (plugins/callbacks_sim.cpp) ----
// Command-key numbers and joystick-button numbers a plug-in names: 0..93.
inline constexpr int AVP_COMMAND_KEYS = 94;
// The menu slots plug-ins build in; nothing else of the menu table is theirs.
inline constexpr int AVP_MENU_FIRST = 1220;
inline constexpr int AVP_MENU_LAST = 1519;
// The joystick-button commands AVCommandButtonPress runs (JOY_press_one, JOY_press_always,
// JOY_release_one, JOY_release_always of io/devices.h). Tests swap in recorders; null puts the
// joystick's own back.
struct AVP_button_handlers_struct {
  void (*press_one)(int use);
  void (*press_always)(int use);
  void (*release_one)(int use);
  void (*release_always)(int use);
};
void AVP_set_button_handlers(const AVP_button_handlers_struct* handlers);
// The command code of item `item` of plug-in menu `m`: unique only while items stay below 100.
inline constexpr int AVP_menu_item_code(int m, int item) { return -(m * 100 + item + 2); }
void AVDrawPlane(int inPlaneIndex, float inX, float inY, float inZ, float inPitch, float inRoll,
                 float inYaw, int inFullDraw, AVPIPlaneDrawState_t* inDrawState);
void AVLoadPlane(int inPlaneIndex, char* inPlanePath, char* inPlaneName);
void AVGetPlaneName(int inPlaneIndex, char* outPlanePath, char* outPlaneName);
int AVCountPlanes();
void AVLoadAirport(char* inAirportCode);
void AVSimulateKeyPress(int inKeyType, int inKey);
void AVSpeakString(char* inString);
void AVCommandKeyStroke(int inKey);
void AVCommandButtonPress(int* inButton, int isUp, int isRepeating);
void AVGetSystemPath(char* outSystemPath);
void AVGetPrefsPath(char* outPrefsPath);
void AVGetVersions(int* outAviornaVersion, int* outHostID);
int AVGetLanguage();
void AVDebugString(char* inString);
int AVCreateMenu(int parentMenuIndex, int parentItemIndex, char* inTitle);
int AVAppendMenu(int menuIndex, int itemIndex, char* inTitle, int inForceEnglish);
void AVSetMenuTitle(int menuIndex, int itemIndex, char* inTitle, int inForceEnglish);
void AVDestroyMenu(int menuIndex);
void AVReinitFlight(int inParam1, int inParam2);
void AVShiftScenery();

// ---- navaids and flight plan (plugins/callbacks_nav.cpp) ----
int AVGetFirstNavAid();
int AVGetNextNavAid(int inNavAidRef);
int AVFindFirstNavAidOfType(int inType);
int AVFindLastNavAidOfType(int inType);
int AVFindNavAid(char* inNameFragment, char* inIDFragment, float* inLat, float* inLon,
                 int* inFrequency, int inType);
void AVGetNavAidInfo(int inRef, int* outType, float* outLatitude, float* outLongitude,
                     float* outHeight, int* outFrequency, float* outHeading, char* outID,
                     char* outName, char* outReg);
int32_t AVCountFMSEntries();
int32_t AVGetDisplayedFMSEntry();
int32_t AVGetDestinationFMSEntry();
void AVSetDisplayedFMSEntry(int32_t inIndex);
void AVSetDestinationFMSEntry(int32_t inIndex);
void AVGetFMSEntryInfo(int32_t inIndex, int* outType, char* outID, int* outRef,
                       int32_t* outAltitude, float* outLat, float* outLon);
void AVSetFMSEntryInfo(int32_t inIndex, int inRef, int32_t inAltitude);
void AVSetFMSEntryLatLon(int32_t inIndex, float inLat, float inLon, int32_t inAltitude);
void AVClearFMSEntry(int32_t inIndex);
int AVGetGPSDestinationType();
int AVGetGPSDestination();
