// Definitions of the globals whose records are core's, in one translation unit: objects of class
// type are constructed in the order written here and destroyed in reverse; plain records and
// tables stay as loaded. The globals of a record declared above core are defined with its owner's
// code: the camera (shell/xcam.cpp), the texture manager and its path table (shell/tman.cpp), and
// the tile grid (scenery/build/tile_record.cpp, which also points core's height-test grid at it).
#include "core/hl_types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/car_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/data_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/ins_tables.h"
#include "core/ligt.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/mors.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/obj_model_struct.h"
#include "core/plug_struct.h"
#include "core/puff.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/star.h"
#include "core/stl_struct.h"
#include "core/wind.h"
#include "core/ytest_grid.h"
#include "core/zoom.h"

// ---- run flags and OpenGL state ---------------------------------------------------------------
int g_done = 0;
int g_OGL_inited = 0;
int g_NET_inited = 0, g_OT_inited = 0, g_SOC_inited = 0;
int tex_clamp_avail = 0, add_env_avail = 0, combine_avail = 0, dis_fog_avail = 0,
    tex_comp_avail = 0, vbo_avail = 0, pbuffer_avail = 0, var_avail = 0;

namespace glext {
gl_proc glMultiTexCoord2fARB = nullptr, glMultiTexCoord2fvARB = nullptr,
        glActiveTextureARB = nullptr, glClientActiveTextureARB = nullptr;
gl_proc glBindBufferARB = nullptr, glDeleteBuffersARB = nullptr, glGenBuffersARB = nullptr,
        glIsBufferARB = nullptr, glBufferDataARB = nullptr, glBufferSubDataARB = nullptr,
        glGetBufferSubDataARB = nullptr, glMapBufferARB = nullptr, glUnmapBufferARB = nullptr,
        glGetBufferParameterivARB = nullptr, glGetBufferPointervARB = nullptr;
gl_proc wglCreatePbufferARB = nullptr, wglGetPbufferDCARB = nullptr,
        wglReleasePbufferDCARB = nullptr, wglDestroyPbufferARB = nullptr,
        wglQueryPbufferARB = nullptr, wglBindTexImageARB = nullptr,
        wglReleaseTexImageARB = nullptr, wglSetPbufferAttribARB = nullptr;
}  // namespace glext

void* active_dc = nullptr;
void* active_inst = nullptr;
int active_windstyle = 0;

// ---- lookup tables and work areas -------------------------------------------------------------
float lookup_sin[361], lookup_cos[361];
float randrat[10000];
unsigned char win_gamma[256];
float col_rgb[94][3];
unsigned char scratch_array_storage[IMAGE_AREA_STORAGE];
unsigned char* scratch_array = nullptr;
int scratch_dx = 0, scratch_dy = 0;
unsigned char cockpit_array_storage[COCKPIT_IMAGES][IMAGE_AREA_STORAGE];
unsigned char* cockpit_array[COCKPIT_IMAGES];

// ---- text and file-name buffers ---------------------------------------------------------------
std::string stl_s;
char C_s[TEXT_MAX];
char C_s_input[TEXT_MAX];
std::string g_file[FILE_LIST_MAX], g_path[FILE_LIST_MAX];
int g_file_type[FILE_LIST_MAX];

// ---- folder paths -----------------------------------------------------------------------------
std::string app_path, wrk_path, gen_path, res_path, afl_path, wpn_path, acf_path, sit_path,
    mov_path, log_path, fms_path, gam_path, tra_path, car_path, spa_path, reg_path, wav_path,
    bmp_path, pla_path, cus_path, def_path, scn_path, ear_path, mar_path, men_path, txt_path,
    key_path, obj_path;
std::vector<std::string> scenery_packages;

// ---- region grid ------------------------------------------------------------------------------
// Constant-initialised, so the tile grid's unit may fill it during its own static initialisation.
ytest_index_struct* ytest_grid[YTEST_GRID_COLS][YTEST_GRID_ROWS] = {};

// ---- program files and logs -------------------------------------------------------------------
plat_ifstream_class inf[2];
int inf_is_bin[2];
int inf_use = 0;
int rev_inf_bin = 0;
plat_ofstream_class ouf;
int ouf_is_bin = 0;
std::ofstream xer;
std::ofstream cyc;
std::ofstream dat;
int extra_char_eoln = 0;
std::string copyright_apt, copyright_nav;

// ---- interface and panel state ----------------------------------------------------------------
int return_hit = 0, plot_init_lights = 0, active_popup_code = 0, select_popup_code = 0,
    popup_menu_select = 0;
int ins_index = 0, ins_type = 0;
float ins_size = 0.0f;
int ins_copi01 = 0, ins_emer01 = 0, ins_esys = 0, ins_avio = 0, ins_ac = 0;
float tex_dx_vis[4], tex_dy_vis[4], tex_dx_tot[4], tex_dy_tot[4];
float lgt_xyz[3];
int num_units = 1;
float r_manual_lighting = 1.0f, g_manual_lighting = 1.0f, b_manual_lighting = 1.0f;

// ---- records and objects, in construction order -----------------------------------------------
std::vector<menu_struct> menu;
// The literal table is constant-initialised, so it is complete before this runs.
std::array<std::string, INS_TYPE_COUNT> ins_path = [] {
  std::array<std::string, INS_TYPE_COUNT> paths;
  for (int t = 0; t < INS_TYPE_COUNT; ++t) paths[t] = ins_path_names[t];
  return paths;
}();
con_struct con;
stl_struct stl;
mnw_struct mnw;
ren_struct ren;
env_struct env;
atm_struct atm;
nav_struct nav;
msc_struct msc;
scn_struct scn;
veh_struct veh[ACF_SLOTS];
flt_struct flt[ACF_SLOTS];
inet_struct net;
data_struct net_data[NET_DATA_ROWS];
papt_struct net_papt;
vehN_struct net_vehN;
veh1_struct net_veh1;
vehA_struct net_vehA;
stat_struct net_stat;
snap_struct net_snap;
objN_struct net_objN;
objL_struct net_objL;
gset_struct net_gset;
iset_struct net_iset;
soun_struct net_soun;
path_struct pat;
snap_struct snap;
plug_struct plg;
atc_struct atc;
fpl_struct fpl;
std::vector<vec_awy_struct> vec_loa, vec_hia;
std::vector<vec_fix_struct> vec_fix;
std::vector<vec_nav_struct> vec_nav;
std::vector<vec_apt_struct> vec_apt;
std::vector<vec_rwy_geo_struct> vec_rwy_geo;
std::vector<vec_mod_struct> vec_mod;
std::vector<vec_any_car_struct> vec_any_car;
std::vector<vec_bro_struct> vec_bro;
std::unordered_map<std::string, int> vec_mod_index;
zoom_class zoom;
ligt_class ligt;
star_class star;
puff_class puff;
clou_class clou;
// The grid the world step reads is the cloud field's own (core/clou_field.h).
clou_field_struct& clou_field = clou;
skyc_class skyc;
wind_class wind;
soun_class soun;
mors_class mors;
int apt_lcl_to_wrl[300], apt_lcl_max;
int ndb_lcl_to_wrl[300], ndb_lcl_max;
int vor_lcl_to_wrl[300], vor_lcl_max;
int fix_lcl_to_wrl[1200], fix_lcl_max;
int loa_lcl_to_wrl[400], loa_lcl_max;
int hia_lcl_to_wrl[200], hia_lcl_max;
std::unordered_map<long, long> apt_hash;
std::unordered_multimap<long, long> nav_hash;

// ---- resets of one aircraft slot's records ---------------------------------------------------
// Here rather than beside the callers: only this unit sees the records of every folder.

// Plug-ins hold pointers into these vectors, so they are refilled in place rather than replaced.
// Every read of an aircraft file clears its slot first, and these records run to hundreds of
// kilobytes: where a record's empty value is all zero bytes, a vector of the right length is
// cleared as one block instead of being assigned a record at a time.
template <typename T>
static bool empty_is_zero_bytes() {
  if constexpr (!std::is_trivially_copyable_v<T>) {
    return false;
  } else {
    static const bool zero = [] {
      const T empty{};
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&empty);
      return std::all_of(bytes, bytes + sizeof(T), [](unsigned char b) { return b == 0; });
    }();
    return zero;
  }
}

template <typename T>
static void refill(std::vector<T>& v, int count) {
  if (v.size() == static_cast<size_t>(count) && empty_is_zero_bytes<T>()) {
    if (!v.empty()) std::memset(static_cast<void*>(v.data()), 0, v.size() * sizeof(T));
    return;
  }
  v.assign(static_cast<size_t>(count), T{});
}

void clear_acf(int p) {
  veh_struct& acf = veh[p];
  // Every byte before the end marker: the whole file image.
  std::memset(static_cast<veh_image_struct*>(&acf), 0, sizeof(veh_image_struct));
  acf.end_of_data = 0;
  refill(acf.engn, ACF_ENGINES);
  refill(acf.wing, ACF_WINGS);
  refill(acf.part, ACF_PARTS);
  refill(acf.gear, ACF_GEAR);
  refill(acf.watt, ACF_WATTS);
  refill(acf.door, ACF_DOORS);
  refill(acf.sbrk, ACF_SBRKS);
  refill(acf.afl, ACF_AFLS);
  refill(acf.wpn, ACF_WPNS);
}

void clear_flt(int p) {
  flt_struct& f = flt[p];
  std::memset(static_cast<flt_plain_struct*>(&f), 0, offsetof(flt_plain_struct, end_of_data));
  refill(f.engn, FLT_ENGN_COUNT);
  refill(f.wing, FLT_WING_COUNT);
  refill(f.gear, FLT_GEAR_COUNT);
}
