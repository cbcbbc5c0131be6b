/* The interface between the simulator and the plug-in manager library (Resources/plugins/AVPI.so).

   Both sides compile against this header, so it holds records, constants and function-pointer
   types only, with C linkage. The simulator fills one AVPIHooks table, hands its address to the
   manager's initialise entry, and keeps it unchanged for the rest of the run; the manager calls
   the simulator back through it, and only from inside the simulator's own calls into the manager
   (the initialise entry and the hooks), on the main thread.

   Pointers are native (8 bytes on the 64-bit hosts the suite runs on); every 32-bit quantity is
   int32_t. The table is versioned by `version` (the interface revision, 2) and `structSize`
   (sizeof(AVPIHooks)); a manager built against another layout can tell from those two.

   Text the simulator writes into a buffer the caller passes holds at most AVPI_TEXT_BUFFER - 1
   characters and a terminator: every such buffer (paths, aircraft names) must be at least
   AVPI_TEXT_BUFFER bytes. The navaid and flight-plan texts are shorter: identifiers
   (AVPIGetNavAidInfo_f outID, AVPIGetFMSEntryInfo_f outID) need AVPI_NAV_ID_BUFFER bytes, names
   AVPI_NAV_NAME_BUFFER, the region flag (outReg: the byte and a terminator)
   AVPI_NAV_REG_BUFFER; longer texts are cut to fit. */
#ifndef CORVESSA_AVPI_ABI_H
#define CORVESSA_AVPI_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface revision this simulator implements and expects of the manager. */
#define AVPI_REVISION 2

/* Size of every text buffer that crosses the boundary (names, paths, identifiers). */
#define AVPI_TEXT_BUFFER 500
/* Sizes of the navaid texts written back (see above). */
#define AVPI_NAV_ID_BUFFER 16
#define AVPI_NAV_NAME_BUFFER 256
#define AVPI_NAV_REG_BUFFER 2

/* Data-type codes of a registered dataref. */
#define AVPI_TYPE_INT 1
#define AVPI_TYPE_FLOAT 2
#define AVPI_TYPE_DOUBLE 4
#define AVPI_TYPE_FLOAT_DOUBLE 6
#define AVPI_TYPE_FLOAT_ARRAY 8
#define AVPI_TYPE_INT_ARRAY 16
#define AVPI_TYPE_BYTES 32

/* Drawing kinds passed to the drawing hook. The first of each pair comes before a stretch of the
   simulator's own drawing and returning 0 from it skips the stretch; the second comes after it
   and its result is ignored. Kinds 6 and 7 are never raised. */
#define AVPI_DRAW_WORLD 1   /* the whole 3-D world of a pass */
#define AVPI_DRAW_TERRAIN 2 /* terrain, airports, ships, aircraft */
#define AVPI_DRAW_AFTER_TERRAIN 3
#define AVPI_DRAW_AIRPORTS 4
#define AVPI_DRAW_AFTER_AIRPORTS 5
#define AVPI_DRAW_SCENE_3D 8 /* explosions, fires, cars and people */
#define AVPI_DRAW_AFTER_SCENE_3D 9
#define AVPI_DRAW_AIRCRAFT 10
#define AVPI_DRAW_AFTER_AIRCRAFT 11
#define AVPI_DRAW_AFTER_WORLD 12 /* raised whether or not kind 1 let the world be drawn */
#define AVPI_DRAW_COCKPIT 13     /* windshield effects and, in some views, the panel */
#define AVPI_DRAW_PANEL_BACK 14
#define AVPI_DRAW_AFTER_PANEL_BACK 15
#define AVPI_DRAW_PANEL 16
#define AVPI_DRAW_AFTER_PANEL 17
#define AVPI_DRAW_AFTER_COCKPIT 18 /* raised whenever kind 13 was */
#define AVPI_DRAW_OVERLAY 19       /* HUD, part reports, on-screen data */
#define AVPI_DRAW_AFTER_OVERLAY 20

/* Event types passed to the event hook; 5 and 8 or more are never raised. */
#define AVPI_EVENT_FRAME 0        /* once per unpaused in-flight frame */
#define AVPI_EVENT_COMMAND 1      /* after a menu or key command */
#define AVPI_EVENT_CRASH 2        /* the user's aircraft has crashed */
#define AVPI_EVENT_PLANE_LOADED 3 /* inFuture1 holds the slot loaded */
#define AVPI_EVENT_FLIGHT_START 4
#define AVPI_EVENT_REGION_LOADED 6
#define AVPI_EVENT_PLANE_COUNT 7

/* Messages the key hook passes, with the virtual-key code and the key data. */
#define AVPI_KEY_DOWN 0x100
#define AVPI_KEY_UP 0x101

/* What a plug-in sets when it draws an aircraft (AVPIDrawPlane_f). */
typedef struct AVPIPlaneDrawState_t {
  int32_t structSize; /* bytes the caller filled: 44 */
  float gearPosition;
  float flapRatio;
  float spoilerRatio;
  float speedBrakeRatio;
  float slatRatio;
  float wingSweep;
  float thrust;
  float yolkPitch;
  float yolkHeading;
  float yolkRoll;
} AVPIPlaneDrawState_t;

/* ---- the callback table ------------------------------------------------------------------- */
typedef void (*AVPIGetScreenSize_fn)(int* outWidth, int* outHeight);
typedef void (*AVPIGetMouseLocation_fn)(int* outX, int* outY, int inMenuBarOK);
typedef void (*AVPISetGraphicsState_fn)(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                                        int inEnableAlphaTesting, int inEnableAlphaBlending,
                                        int inEnableDepthTesting, int inEnableDepthWriting);
typedef void (*AVPIBindTexture2d_fn)(int inTextureID, int inTextureUnit);
typedef void (*AVPIGenerateTextureIDs_fn)(int* outTextureIDs, int inCount);
typedef int (*AVPIGetTexture_fn)(int inTexture);
typedef void (*AVPIWorldToLocal_fn)(double inLatitude, double inLongitude, double inAltitude,
                                    double* outX, double* outY, double* outZ);
typedef void (*AVPILocalToWorld_fn)(double inX, double inY, double inZ, double* outLatitude,
                                    double* outLongitude, double* outAltitude);
typedef void (*AVPIDrawTranslucentDarkBox_fn)(int inLeft, int inTop, int inRight, int inBottom);
typedef void (*AVPIDrawString_fn)(float* inColorRGB, int inXOffset, int inYOffset, char* inChar,
                                  int* inWordWrapWidth, int inFontID);
typedef void (*AVPIDrawNumber_fn)(float* inColorRGB, int inXOffset, int inYOffset, double inValue,
                                  int inDigits, int inDecimals, int inShowSign, int inFontID);
typedef void (*AVPIGetFontDimensions_fn)(int inFontID, int* outCharWidth, int* outCharHeight,
                                         int* outDigitsOnly);
typedef float (*AVPIGetElapsedTime_fn)(void);
typedef void (*AVPIReadCameraPosition_fn)(float* ioX, float* ioY, float* ioZ, float* ioPitch,
                                          float* ioHeading, float* ioRoll, float* ioZoom);
typedef void (*AVPIDrawPlane_fn)(int inPlaneIndex, float inX, float inY, float inZ, float inPitch,
                                 float inRoll, float inYaw, int inFullDraw,
                                 AVPIPlaneDrawState_t* inDrawState);
typedef void (*AVPILoadPlane_fn)(int inPlaneIndex, char* inPlanePath, char* inPlaneName);
typedef void (*AVPIGetPlaneName_fn)(int inPlaneIndex, char* outPlanePath, char* outPlaneName);
typedef int (*AVPICountPlanes_fn)(void);
typedef void (*AVPILoadAirport_fn)(char* inAirportCode);
typedef void (*AVPISimulateKeyPress_fn)(int inKeyType, int inKey);
typedef void (*AVPISpeakString_fn)(char* inString);
typedef void (*AVPICommandKeyStroke_fn)(int inKey);
typedef void (*AVPICommandButtonPress_fn)(int* inButton, int isUp, int isRepeating);
typedef void (*AVPIGetSystemPath_fn)(char* outSystemPath);
typedef void (*AVPIGetPrefsPath_fn)(char* outPrefsPath);
typedef void (*AVPIGetVersions_fn)(int* outAviornaVersion, int* outHostID);
typedef int (*AVPIGetLanguage_fn)(void);
typedef void (*AVPIDebugString_fn)(char* inString);
typedef int (*AVPICreateMenu_fn)(int parentMenuIndex, int parentItemIndex, char* inTitle);
typedef int (*AVPIAppendMenu_fn)(int menuIndex, int itemIndex, char* inTitle, int inForceEnglish);
typedef void (*AVPISetMenuTitle_fn)(int menuIndex, int itemIndex, char* inTitle,
                                    int inForceEnglish);
typedef void (*AVPIDestroyMenu_fn)(int menuIndex);
typedef void (*AVPIReinitFlight_fn)(int inParam1, int inParam2);
typedef void (*AVPIShiftScenery_fn)(void);
typedef int (*AVPIGetFirstNavAid_fn)(void);
typedef int (*AVPIGetNextNavAid_fn)(int inNavAidRef);
typedef int (*AVPIFindFirstNavAidOfType_fn)(int inType);
typedef int (*AVPIFindLastNavAidOfType_fn)(int inType);
typedef int (*AVPIFindNavAid_fn)(char* inNameFragment, char* inIDFragment, float* inLat,
                                 float* inLon, int* inFrequency, int inType);
typedef void (*AVPIGetNavAidInfo_fn)(int inRef, int* outType, float* outLatitude,
                                     float* outLongitude, float* outHeight, int* outFrequency,
                                     float* outHeading, char* outID, char* outName, char* outReg);
typedef int32_t (*AVPICountFMSEntries_fn)(void);
typedef int32_t (*AVPIGetDisplayedFMSEntry_fn)(void);
typedef int32_t (*AVPIGetDestinationFMSEntry_fn)(void);
typedef void (*AVPISetDisplayedFMSEntry_fn)(int32_t inIndex);
typedef void (*AVPISetDestinationFMSEntry_fn)(int32_t inIndex);
typedef void (*AVPIGetFMSEntryInfo_fn)(int32_t inIndex, int* outType, char* outID, int* outRef,
                                       int32_t* outAltitude, float* outLat, float* outLon);
typedef void (*AVPISetFMSEntryInfo_fn)(int32_t inIndex, int inRef, int32_t inAltitude);
typedef void (*AVPISetFMSEntryLatLon_fn)(int32_t inIndex, float inLat, float inLon,
                                         int32_t inAltitude);
typedef void (*AVPIClearFMSEntry_fn)(int32_t inIndex);
typedef int (*AVPIGetGPSDestinationType_fn)(void);
typedef int (*AVPIGetGPSDestination_fn)(void);
/* How many dataref writes through the simulator's accessors were refused (a value outside the
   dataref's range or not a number, an offset or count outside its array) since the last call;
   the count starts again at 0. The manager asks after each write, so the plug-in learns of the
   refusal from the write's answer. */
typedef int (*AVPIDataWritesRefused_fn)(void);

typedef struct AVPIHooks {
  int32_t version;    /* AVPI_REVISION */
  int32_t structSize; /* sizeof(AVPIHooks) */
  AVPIGetScreenSize_fn AVPIGetScreenSize_f;
  AVPIGetMouseLocation_fn AVPIGetMouseLocation_f;
  AVPISetGraphicsState_fn AVPISetGraphicsState_f;
  AVPIBindTexture2d_fn AVPIBindTexture2d_f;
  AVPIGenerateTextureIDs_fn AVPIGenerateTextureIDs_f;
  AVPIGetTexture_fn AVPIGetTexture_f;
  AVPIWorldToLocal_fn AVPIWorldToLocal_f;
  AVPILocalToWorld_fn AVPILocalToWorld_f;
  AVPIDrawTranslucentDarkBox_fn AVPIDrawTranslucentDarkBox_f;
  AVPIDrawString_fn AVPIDrawString_f;
  AVPIDrawNumber_fn AVPIDrawNumber_f;
  AVPIGetFontDimensions_fn AVPIGetFontDimensions_f;
  AVPIGetElapsedTime_fn AVPIGetElapsedTime_f;
  AVPIReadCameraPosition_fn AVPIReadCameraPosition_f;
  AVPIDrawPlane_fn AVPIDrawPlane_f;
  AVPILoadPlane_fn AVPILoadPlane_f;
  AVPIGetPlaneName_fn AVPIGetPlaneName_f;
  AVPICountPlanes_fn AVPICountPlanes_f;
  AVPILoadAirport_fn AVPILoadAirport_f;
  AVPISimulateKeyPress_fn AVPISimulateKeyPress_f;
  AVPISpeakString_fn AVPISpeakString_f;
  AVPICommandKeyStroke_fn AVPICommandKeyStroke_f;
  AVPICommandButtonPress_fn AVPICommandButtonPress_f;
  AVPIGetSystemPath_fn AVPIGetSystemPath_f;
  AVPIGetPrefsPath_fn AVPIGetPrefsPath_f;
  AVPIGetVersions_fn AVPIGetVersions_f;
  AVPIGetLanguage_fn AVPIGetLanguage_f;
  AVPIDebugString_fn AVPIDebugString_f;
  AVPICreateMenu_fn AVPICreateMenu_f;
  AVPIAppendMenu_fn AVPIAppendMenu_f;
  AVPISetMenuTitle_fn AVPISetMenuTitle_f;
  AVPIDestroyMenu_fn AVPIDestroyMenu_f;
  AVPIReinitFlight_fn AVPIReinitFlight_f;
  AVPIShiftScenery_fn AVPIShiftScenery_f;
  AVPIGetFirstNavAid_fn AVPIGetFirstNavAid_f;
  AVPIGetNextNavAid_fn AVPIGetNextNavAid_f;
  AVPIFindFirstNavAidOfType_fn AVPIFindFirstNavAidOfType_f;
  AVPIFindLastNavAidOfType_fn AVPIFindLastNavAidOfType_f;
  AVPIFindNavAid_fn AVPIFindNavAid_f;
  AVPIGetNavAidInfo_fn AVPIGetNavAidInfo_f;
  AVPICountFMSEntries_fn AVPICountFMSEntries_f;
  AVPIGetDisplayedFMSEntry_fn AVPIGetDisplayedFMSEntry_f;
  AVPIGetDestinationFMSEntry_fn AVPIGetDestinationFMSEntry_f;
  AVPISetDisplayedFMSEntry_fn AVPISetDisplayedFMSEntry_f;
  AVPISetDestinationFMSEntry_fn AVPISetDestinationFMSEntry_f;
  AVPIGetFMSEntryInfo_fn AVPIGetFMSEntryInfo_f;
  AVPISetFMSEntryInfo_fn AVPISetFMSEntryInfo_f;
  AVPISetFMSEntryLatLon_fn AVPISetFMSEntryLatLon_f;
  AVPIClearFMSEntry_fn AVPIClearFMSEntry_f;
  AVPIGetGPSDestinationType_fn AVPIGetGPSDestinationType_f;
  AVPIGetGPSDestination_fn AVPIGetGPSDestination_f;
  AVPIDataWritesRefused_fn AVPIDataWritesRefused_f; /* present when structSize covers it */
} AVPIHooks;

/* ---- the manager's exports ---------------------------------------------------------------- */

/* The accessors of a registered dataref; any may be null. Each takes the reference value given
   at registration. The array forms take a buffer, a first index and a count (a maximum for the
   getters, which return how many they wrote, or the array's length for a null buffer). */
typedef int (*AVPIGetInt_fn)(void* ref);
typedef void (*AVPISetInt_fn)(void* ref, int value);
typedef float (*AVPIGetFloat_fn)(void* ref);
typedef void (*AVPISetFloat_fn)(void* ref, float value);
typedef double (*AVPIGetDouble_fn)(void* ref);
typedef void (*AVPISetDouble_fn)(void* ref, double value);
typedef int32_t (*AVPIGetIntArray_fn)(void* ref, int* values, int first, int max);
typedef void (*AVPISetIntArray_fn)(void* ref, int* values, int first, int count);
typedef int32_t (*AVPIGetFloatArray_fn)(void* ref, float* values, int first, int max);
typedef void (*AVPISetFloatArray_fn)(void* ref, float* values, int first, int count);
typedef int32_t (*AVPIGetBytes_fn)(void* ref, void* bytes, int first, int32_t max);
typedef void (*AVPISetBytes_fn)(void* ref, void* bytes, int first, int32_t count);

/* The 14 entries, looked up by these names: "AVPIInitializePlugins", "AVPIShutdownPlugins",
   "AVPIDoDrawingHook", "AVPIMouseClickHook", "AVPIKeyPressHook", "AVPIEventHook",
   "AVPICameraHook", "AVPIRegisterDataAccessor", "AVPIUnregisterDataAccessor", "AVPIMenuHook",
   "AVPICheckMenuHook", "AVPIMenuItemEnabled", "AVPIGetNumberPlanesToHandle",
   "AVPIUpdatePlaneNameAndPath". Any may be missing. The hooks answer 0 when a plug-in has taken
   the event, any other value to let the simulator go on. */

/* Keeps a copy of the folder (the text is valid during the call only) and the table's address;
   returns the revision the manager implements. */
typedef int (*AVPIInitializePlugins_fn)(char* folder, AVPIHooks* table);
/* Ends all plug-in activity; nothing calls into the manager afterwards. */
typedef void (*AVPIShutdownPlugins_fn)(void);
typedef int (*AVPIDoDrawingHook_fn)(int kind);
/* Logical screen units, y upward; down is 1 for a press, 0 for a release. */
typedef int (*AVPIMouseClickHook_fn)(int x, int y, int down);
/* AVPI_KEY_DOWN or AVPI_KEY_UP, the virtual-key code, the key data: repeat count in bits 0-15,
   scan code in 16-23, the previous state in bit 30, the transition in bit 31. */
typedef int (*AVPIKeyPressHook_fn)(int32_t message, int32_t vkey, int32_t key_data);
typedef int (*AVPIEventHook_fn)(int type, float elapsed_s, float future0, int32_t future1,
                                int32_t future2);
/* Position (local metres), pitch, heading, roll (degrees), zoom; 0 when a plug-in set them. */
typedef int (*AVPICameraHook_fn)(float* x, float* y, float* z, float* pitch, float* heading,
                                 float* roll, float* zoom);
typedef int (*AVPIRegisterDataAccessor_fn)(
    char* name, int type, int writable, AVPIGetInt_fn get_int, AVPISetInt_fn set_int,
    AVPIGetFloat_fn get_float, AVPISetFloat_fn set_float, AVPIGetDouble_fn get_double,
    AVPISetDouble_fn set_double, AVPIGetIntArray_fn get_ints, AVPISetIntArray_fn set_ints,
    AVPIGetFloatArray_fn get_floats, AVPISetFloatArray_fn set_floats, AVPIGetBytes_fn get_bytes,
    AVPISetBytes_fn set_bytes, void* read_ref, void* write_ref);
typedef int (*AVPIUnregisterDataAccessor_fn)(void* ref);
typedef int (*AVPIMenuHook_fn)(int code);
typedef int (*AVPICheckMenuHook_fn)(int menu, int item, int* checked);
typedef int (*AVPIMenuItemEnabled_fn)(int menu, int item);
/* How many aircraft slots, from slot 0, the simulator handles itself (0 to max). */
typedef int (*AVPIGetNumberPlanesToHandle_fn)(int max, int loading);
/* Both buffers hold AVPI_TEXT_BUFFER bytes. */
typedef void (*AVPIUpdatePlaneNameAndPath_fn)(int slot, char* name, char* path);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include <cstddef>
static_assert(sizeof(AVPIPlaneDrawState_t) == 44, "the aircraft draw state is 11 four-byte fields");
static_assert(sizeof(void (*)(void)) == 8, "the table is laid out for 8-byte pointers");
static_assert(sizeof(AVPIHooks) == 8 + 52 * 8, "the table is two int32 and 52 pointers");
static_assert(offsetof(AVPIHooks, AVPIGetScreenSize_f) == 8);
static_assert(offsetof(AVPIHooks, AVPIGetMouseLocation_f) == 16);
static_assert(offsetof(AVPIHooks, AVPISetGraphicsState_f) == 24);
static_assert(offsetof(AVPIHooks, AVPIBindTexture2d_f) == 32);
static_assert(offsetof(AVPIHooks, AVPIGenerateTextureIDs_f) == 40);
static_assert(offsetof(AVPIHooks, AVPIGetTexture_f) == 48);
static_assert(offsetof(AVPIHooks, AVPIWorldToLocal_f) == 56);
static_assert(offsetof(AVPIHooks, AVPILocalToWorld_f) == 64);
static_assert(offsetof(AVPIHooks, AVPIDrawTranslucentDarkBox_f) == 72);
static_assert(offsetof(AVPIHooks, AVPIDrawString_f) == 80);
static_assert(offsetof(AVPIHooks, AVPIDrawNumber_f) == 88);
static_assert(offsetof(AVPIHooks, AVPIGetFontDimensions_f) == 96);
static_assert(offsetof(AVPIHooks, AVPIGetElapsedTime_f) == 104);
static_assert(offsetof(AVPIHooks, AVPIReadCameraPosition_f) == 112);
static_assert(offsetof(AVPIHooks, AVPIDrawPlane_f) == 120);
static_assert(offsetof(AVPIHooks, AVPILoadPlane_f) == 128);
static_assert(offsetof(AVPIHooks, AVPIGetPlaneName_f) == 136);
static_assert(offsetof(AVPIHooks, AVPICountPlanes_f) == 144);
static_assert(offsetof(AVPIHooks, AVPILoadAirport_f) == 152);
static_assert(offsetof(AVPIHooks, AVPISimulateKeyPress_f) == 160);
static_assert(offsetof(AVPIHooks, AVPISpeakString_f) == 168);
static_assert(offsetof(AVPIHooks, AVPICommandKeyStroke_f) == 176);
static_assert(offsetof(AVPIHooks, AVPICommandButtonPress_f) == 184);
static_assert(offsetof(AVPIHooks, AVPIGetSystemPath_f) == 192);
static_assert(offsetof(AVPIHooks, AVPIGetPrefsPath_f) == 200);
static_assert(offsetof(AVPIHooks, AVPIGetVersions_f) == 208);
static_assert(offsetof(AVPIHooks, AVPIGetLanguage_f) == 216);
static_assert(offsetof(AVPIHooks, AVPIDebugString_f) == 224);
static_assert(offsetof(AVPIHooks, AVPICreateMenu_f) == 232);
static_assert(offsetof(AVPIHooks, AVPIAppendMenu_f) == 240);
static_assert(offsetof(AVPIHooks, AVPISetMenuTitle_f) == 248);
static_assert(offsetof(AVPIHooks, AVPIDestroyMenu_f) == 256);
static_assert(offsetof(AVPIHooks, AVPIReinitFlight_f) == 264);
static_assert(offsetof(AVPIHooks, AVPIShiftScenery_f) == 272);
static_assert(offsetof(AVPIHooks, AVPIGetFirstNavAid_f) == 280);
static_assert(offsetof(AVPIHooks, AVPIGetNextNavAid_f) == 288);
static_assert(offsetof(AVPIHooks, AVPIFindFirstNavAidOfType_f) == 296);
static_assert(offsetof(AVPIHooks, AVPIFindLastNavAidOfType_f) == 304);
static_assert(offsetof(AVPIHooks, AVPIFindNavAid_f) == 312);
static_assert(offsetof(AVPIHooks, AVPIGetNavAidInfo_f) == 320);
static_assert(offsetof(AVPIHooks, AVPICountFMSEntries_f) == 328);
static_assert(offsetof(AVPIHooks, AVPIGetDisplayedFMSEntry_f) == 336);
static_assert(offsetof(AVPIHooks, AVPIGetDestinationFMSEntry_f) == 344);
static_assert(offsetof(AVPIHooks, AVPISetDisplayedFMSEntry_f) == 352);
static_assert(offsetof(AVPIHooks, AVPISetDestinationFMSEntry_f) == 360);
static_assert(offsetof(AVPIHooks, AVPIGetFMSEntryInfo_f) == 368);
static_assert(offsetof(AVPIHooks, AVPISetFMSEntryInfo_f) == 376);
static_assert(offsetof(AVPIHooks, AVPISetFMSEntryLatLon_f) == 384);
static_assert(offsetof(AVPIHooks, AVPIClearFMSEntry_f) == 392);
static_assert(offsetof(AVPIHooks, AVPIGetGPSDestinationType_f) == 400);
static_assert(offsetof(AVPIHooks, AVPIGetGPSDestination_f) == 408);
#endif

#endif
