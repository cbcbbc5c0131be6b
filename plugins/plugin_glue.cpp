// The plug-in host: loading the plug-in manager library, its callback table, and the ten hooks
// through which the simulator offers drawing, input, events, the camera, menus and aircraft.
//
// The manager ("Resources/plugins/AVPI.so" under the installation folder) is outside code. It is
// loaded once at start-up by absolute path from the executable's own folder, never from the
// working directory or a search path; its 14 entries are looked up by name and any may be
// missing. Without the library, or without an entry, each hook answers as the simulator does on
// its own, so the simulator behaves exactly as without plug-ins. What a manager hands back
// through a hook (counts, paths, camera values) is checked before the simulator uses it.
//
// State: file statics, zero at start, written on the main thread by AVPInitializePlugins and
// cleared by AVPShutdownPlugins, after which no hook forwards.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/load_plane.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "platform/dynlib.h"
#include "platform/files.h"
#include "plugins/callbacks.h"
#include "plugins/datarefs.h"
#include "core/plug_struct.h"
#include "plugins/plugin_host.h"
#include "core/menu_struct.h"
#include "plugins/plugin_host_internal.h"

AVPIHooks avpiHooks;
char gBuildInfoStringSim[AVP_BUILD_STRING];
char gBuildInfoStringAVPI[AVP_BUILD_STRING];

namespace {

struct entries_struct {
  AVPIInitializePlugins_fn initialize;
  AVPIShutdownPlugins_fn shutdown;
  AVPIDoDrawingHook_fn drawing;
  AVPIMouseClickHook_fn mouse;
  AVPIKeyPressHook_fn key;
  AVPIEventHook_fn event;
  AVPICameraHook_fn camera;
  AVPIRegisterDataAccessor_fn register_accessor;
  AVPIUnregisterDataAccessor_fn unregister_accessor;
  AVPIMenuHook_fn menu;
  AVPICheckMenuHook_fn check_menu;
  AVPIMenuItemEnabled_fn item_enabled;
  AVPIGetNumberPlanesToHandle_fn planes_to_handle;
  AVPIUpdatePlaneNameAndPath_fn name_and_path;
};

void* avpiDLL = nullptr;
void* widgetDLL = nullptr;
entries_struct avpi{};
int hasMouse = 0;
bool count_fault_logged = false;
bool camera_fault_logged = false;

// The menu bar's lower edge, in logical units above y_off; the bar lies above it.
constexpr float MENU_BAR_BOTTOM = 750.0f;
constexpr int MENU_BOX_EMPTY_LO = 9999;

template <typename F>
F find(const char* name) {
  return reinterpret_cast<F>(AVFindSymbol(avpiDLL, name));
}

// The suite's ':' path below the installation folder, in the platform's form, case resolved.
std::string plugin_file(const std::string& folder, const char* relative) {
  std::string rel = relative;
  for (char& c : rel)
    if (c == ':') c = '/';
  return PLAT_resolve_path(folder + rel);
}

void* load_checked(const std::string& path, bool log_load) {
  if (!PLAT_file_exists(path)) return nullptr;
  if (PLAT_writable_by_others(path))
    xer << "Warning: the plug-in library " << path
        << " or its folder may be written by other users\n";
  void* lib = AVLoadDLL(path);
  if (lib && log_load) xer << "Loading the plug-in manager " << path << "\n";
  if (!lib)
    xer << "The plug-in library " << path << " did not load: " << PLAT_library_error() << "\n";
  xer.flush();
  return lib;
}

}  // namespace

// ---- the library wrappers ----------------------------------------------------------------------

void* AVLoadDLL(const std::string& path) { return PLAT_load_library(path); }

void* AVFindSymbol(void* dll, const char* symbol) {
  if (!dll) return nullptr;
  return PLAT_find_symbol(dll, symbol);
}

void AVUnloadDLL(void* dll) {
  if (dll) PLAT_unload_library(dll);
}

// ---- the table ---------------------------------------------------------------------------------

void AVP_fill_callbacks(AVPIHooks* table) {
  *table = AVPIHooks{};
  table->version = AVPI_REVISION;
  table->structSize = static_cast<int32_t>(sizeof(AVPIHooks));
  table->AVPIDataWritesRefused_f = AVDataWritesRefused;
  table->AVPIGetScreenSize_f = AVGetScreenSize;
  table->AVPIGetMouseLocation_f = AVGetMouseLocation;
  table->AVPISetGraphicsState_f = AVSetGraphicsState;
  table->AVPIBindTexture2d_f = AVBindTexture2d;
  table->AVPIGenerateTextureIDs_f = AVGenerateTextureIDs;
  table->AVPIGetTexture_f = AVGetTexture;
  table->AVPIWorldToLocal_f = AVWorldToLocal;
  table->AVPILocalToWorld_f = AVLocalToWorld;
  table->AVPIDrawTranslucentDarkBox_f = AVDrawTranslucentDarkBox;
  table->AVPIDrawString_f = AVDrawString;
  table->AVPIDrawNumber_f = AVDrawNumber;
  table->AVPIGetFontDimensions_f = AVGetFontDimensions;
  table->AVPIGetElapsedTime_f = AVGetElapsedTime;
  table->AVPIReadCameraPosition_f = AVReadCameraPosition;
  table->AVPIDrawPlane_f = AVDrawPlane;
  table->AVPILoadPlane_f = AVLoadPlane;
  table->AVPIGetPlaneName_f = AVGetPlaneName;
  table->AVPICountPlanes_f = AVCountPlanes;
  table->AVPILoadAirport_f = AVLoadAirport;
  table->AVPISimulateKeyPress_f = AVSimulateKeyPress;
  table->AVPISpeakString_f = AVSpeakString;
  table->AVPICommandKeyStroke_f = AVCommandKeyStroke;
  table->AVPICommandButtonPress_f = AVCommandButtonPress;
  table->AVPIGetSystemPath_f = AVGetSystemPath;
  table->AVPIGetPrefsPath_f = AVGetPrefsPath;
  table->AVPIGetVersions_f = AVGetVersions;
  table->AVPIGetLanguage_f = AVGetLanguage;
  table->AVPIDebugString_f = AVDebugString;
  table->AVPICreateMenu_f = AVCreateMenu;
  table->AVPIAppendMenu_f = AVAppendMenu;
  table->AVPISetMenuTitle_f = AVSetMenuTitle;
  table->AVPIDestroyMenu_f = AVDestroyMenu;
  table->AVPIReinitFlight_f = AVReinitFlight;
  table->AVPIShiftScenery_f = AVShiftScenery;
  table->AVPIGetFirstNavAid_f = AVGetFirstNavAid;
  table->AVPIGetNextNavAid_f = AVGetNextNavAid;
  table->AVPIFindFirstNavAidOfType_f = AVFindFirstNavAidOfType;
  table->AVPIFindLastNavAidOfType_f = AVFindLastNavAidOfType;
  table->AVPIFindNavAid_f = AVFindNavAid;
  table->AVPIGetNavAidInfo_f = AVGetNavAidInfo;
  table->AVPICountFMSEntries_f = AVCountFMSEntries;
  table->AVPIGetDisplayedFMSEntry_f = AVGetDisplayedFMSEntry;
  table->AVPIGetDestinationFMSEntry_f = AVGetDestinationFMSEntry;
  table->AVPISetDisplayedFMSEntry_f = AVSetDisplayedFMSEntry;
  table->AVPISetDestinationFMSEntry_f = AVSetDestinationFMSEntry;
  table->AVPIGetFMSEntryInfo_f = AVGetFMSEntryInfo;
  table->AVPISetFMSEntryInfo_f = AVSetFMSEntryInfo;
  table->AVPISetFMSEntryLatLon_f = AVSetFMSEntryLatLon;
  table->AVPIClearFMSEntry_f = AVClearFMSEntry;
  table->AVPIGetGPSDestinationType_f = AVGetGPSDestinationType;
  table->AVPIGetGPSDestination_f = AVGetGPSDestination;
}

// ---- loading and shutdown ----------------------------------------------------------------------

void AVPInitializePlugins(char* folder) {
  plg.disable_draw_cockpit_object = 0;
  plg.disable_twosided_fuselage = 0;
  std::snprintf(gBuildInfoStringSim, sizeof(gBuildInfoStringSim), "%s %s", __DATE__, __TIME__);

  // The libraries come from the executable's own folder, whatever the argument says; the
  // argument is only handed on to the manager.
  const std::string install = PLAT_app_folder();
  avpiDLL = load_checked(plugin_file(install, AVP_MANAGER_FILE), true);
  if (avpiDLL) {
    avpi.initialize = find<AVPIInitializePlugins_fn>("AVPIInitializePlugins");
    avpi.shutdown = find<AVPIShutdownPlugins_fn>("AVPIShutdownPlugins");
    avpi.drawing = find<AVPIDoDrawingHook_fn>("AVPIDoDrawingHook");
    avpi.mouse = find<AVPIMouseClickHook_fn>("AVPIMouseClickHook");
    avpi.key = find<AVPIKeyPressHook_fn>("AVPIKeyPressHook");
    avpi.event = find<AVPIEventHook_fn>("AVPIEventHook");
    avpi.camera = find<AVPICameraHook_fn>("AVPICameraHook");
    avpi.register_accessor = find<AVPIRegisterDataAccessor_fn>("AVPIRegisterDataAccessor");
    avpi.unregister_accessor = find<AVPIUnregisterDataAccessor_fn>("AVPIUnregisterDataAccessor");
    avpi.menu = find<AVPIMenuHook_fn>("AVPIMenuHook");
    avpi.check_menu = find<AVPICheckMenuHook_fn>("AVPICheckMenuHook");
    avpi.item_enabled = find<AVPIMenuItemEnabled_fn>("AVPIMenuItemEnabled");
    avpi.planes_to_handle = find<AVPIGetNumberPlanesToHandle_fn>("AVPIGetNumberPlanesToHandle");
    avpi.name_and_path = find<AVPIUpdatePlaneNameAndPath_fn>("AVPIUpdatePlaneNameAndPath");
    widgetDLL = load_checked(plugin_file(install, AVP_WIDGET_FILE), false);
  }
  if (!avpi.initialize) return;

  AVP_fill_callbacks(&avpiHooks);
  if (avpi.register_accessor) {
    RegisterDataAccessors(avpi.register_accessor);
  } else {
    xer << "The plug-in manager has no AVPIRegisterDataAccessor: no dataref is registered\n";
  }

  // The manager must copy the folder during the call: it lies in the shared text buffer.
  const int dll_version = avpi.initialize(folder, &avpiHooks);
  if (dll_version != AVPI_REVISION) {
    xer << "Expected DLL revision " << AVPI_REVISION << " but got " << dll_version << "\n";
    xer.flush();
    const char* first =
        dll_version < AVPI_REVISION
            ? "Warning: the installed plugin DLLs are too old for this version of Aviorna."
            : "Warning: the installed plugin DLLs are too new for this version of Aviorna.";
    __MACIBM_alert(
        0, first, "", "",
        "Make sure you use the AVPI.so and AVWidgets.so files that shipped with Aviorna.",
        ALERT_WARN, "plugin_glue", __LINE__);
  }
}

void AVPShutdownPlugins() {
  if (avpi.shutdown) avpi.shutdown();
  AVUnloadDLL(avpiDLL);
  AVUnloadDLL(widgetDLL);
  // The library's code is gone: no hook may reach it any more.
  avpiDLL = nullptr;
  widgetDLL = nullptr;
  avpi = entries_struct{};
  avpiHooks = AVPIHooks{};
  hasMouse = 0;
  count_fault_logged = false;
  camera_fault_logged = false;
}

int AVP_has_mouse() { return hasMouse; }

int AVP_manager_loaded() { return avpiDLL != nullptr; }

AVPIEventHook_fn AVP_set_event_entry(AVPIEventHook_fn event) {
  const AVPIEventHook_fn was = avpi.event;
  avpi.event = event;
  return was;
}

// ---- the hooks ---------------------------------------------------------------------------------

int AVPDoDrawingHook(int inDrawingHookKind) {
  if (!avpi.drawing || mnw.top_win != 0) return 1;
  return avpi.drawing(inDrawingHookKind);
}

int AVPMouseClickHook(int inMouseX, int inMouseY, int inDown) {
  if (!avpi.mouse || mnw.top_win != 0) return 1;
  if (float(inMouseY) > mnw.y_off + MENU_BAR_BOTTOM) {
    if (!hasMouse) return 1;
    // The plug-in that took the press gets its release, held to the bar's lower edge.
    inMouseY = static_cast<int>(mnw.y_off + MENU_BAR_BOTTOM);
  }
  if (mnw.menu_up >= 0 && size_t(mnw.menu_up) < menu.size()) {
    int left = MENU_BOX_EMPTY_LO, bottom = MENU_BOX_EMPTY_LO, right = 0, top = 0;
    for (const item_struct& it : menu[size_t(mnw.menu_up)].item) {
      if (it.item_name.empty()) continue;
      left = std::min<int>(left, it.itemx1);
      right = std::max<int>(right, it.itemx2);
      bottom = std::min<int>(bottom, it.itemy1);
      top = std::max<int>(top, it.itemy2);
    }
    if (left <= inMouseX && inMouseX <= right && bottom <= inMouseY && inMouseY <= top) return 1;
  }
  const int res = avpi.mouse(inMouseX, inMouseY, inDown);
  hasMouse = (inDown != 0 && res == 0) ? 1 : 0;
  return res;
}

int AVPKeyPressHook(unsigned int message, unsigned long wparam, long lparam) {
  if (!avpi.key || mnw.top_win != 0) return 1;
  return avpi.key(static_cast<int32_t>(message), static_cast<int32_t>(wparam),
                  static_cast<int32_t>(lparam));
}

int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2) {
  if (!avpi.event) return 1;
  return avpi.event(inEventType, inElapsedTime, inFuture0, static_cast<int32_t>(inFuture1),
                    static_cast<int32_t>(inFuture2));
}

int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom) {
  if (!avpi.camera) return 1;
  // The manager writes copies: a camera it leaves non-finite never reaches the view or the clip
  // planes, and the simulator computes that frame's view itself.
  float v[7] = {*x, *y, *z, *the, *psi, *phi, *zoom};
  const int res = avpi.camera(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
  if (res != 0) return res;
  for (float f : v)
    if (!std::isfinite(f)) {
      if (!camera_fault_logged) xer << "A plug-in's camera was not finite and is ignored\n";
      camera_fault_logged = true;
      return 1;
    }
  *x = v[0];
  *y = v[1];
  *z = v[2];
  *the = v[3];
  *psi = v[4];
  *phi = v[5];
  *zoom = v[6];
  ren.cockpit_the = 0.0f;
  ren.cockpit_psi = 0.0f;
  return 0;
}

int AVPHandleMenu(int code) { return avpi.menu ? avpi.menu(code) : 1; }

int AVPCheckMenu(int menu_index, int item, int* check_state) {
  return avpi.check_menu ? avpi.check_menu(menu_index, item, check_state) : 1;
}

int AVPMenuItemEnabled(int menu_index, int item) {
  return avpi.item_enabled ? avpi.item_enabled(menu_index, item) : 1;
}

void AVPUpdatePlaneNameAndPath(int inPlaneIndex, char* outPlaneName, char* outPlanePath) {
  if (!avpi.name_and_path || !outPlaneName || !outPlanePath) return;
  std::string old_path(outPlanePath, strnlen(outPlanePath, AVPI_TEXT_BUFFER - 1));
  avpi.name_and_path(inPlaneIndex, outPlaneName, outPlanePath);
  outPlaneName[AVPI_TEXT_BUFFER - 1] = 0;
  outPlanePath[AVPI_TEXT_BUFFER - 1] = 0;
  if (old_path == outPlanePath || LOAD_net_path_ok(outPlanePath)) return;
  xer << "A plug-in's aircraft path for slot " << inPlaneIndex
      << " is not an aircraft file below the Aircraft folder and is refused: " << outPlanePath
      << "\n";
  std::memcpy(outPlanePath, old_path.c_str(), old_path.size() + 1);
}

// Asked several times a frame: without a manager the answer is one pointer test.
int AVPGetNumberPlanesToHandle(int inMaxPossible, int inLoading) {
  if (!avpi.planes_to_handle) return inMaxPossible;
  const int n = avpi.planes_to_handle(inMaxPossible, inLoading);
  if (n >= 0 && n <= inMaxPossible) return n;
  // The count bounds loops over the ten aircraft slots.
  if (!count_fault_logged) {
    xer << "The plug-in manager's aircraft count " << n << " is outside 0 to " << inMaxPossible
        << " and is limited\n";
    count_fault_logged = true;
  }
  return n < 0 ? 0 : inMaxPossible;
}
