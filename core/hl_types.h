// Core's globals: run flags, OpenGL capabilities, tables and work areas, text buffers, folder
// paths, program files and the interface state. Each record or service object of another folder
// is declared in its own header beside its type (core/ren_struct.h declares `ren`). All of them
// have static storage and live for the whole run; hl_types.cpp defines them in one translation
// unit so their construction order is the order written there.
//
// Who writes what: start-up (MACIBM_init) clears the records and fills the tables; after that
// everything is read and written on the main thread only, except where a record's own header
// says otherwise (the worker pool touches none of these).
#pragma once
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hl_consts.h"
#include "platform/files.h"

// ---- run flags -------------------------------------------------------------------------------
extern int g_done;        // 1 ends the frame loop
extern int g_OGL_inited;  // 1 once the OpenGL context exists (alerts may draw windows)
extern int g_NET_inited, g_OT_inited, g_SOC_inited;

// ---- OpenGL capabilities and extension entry points -------------------------------------------
extern int tex_clamp_avail, add_env_avail, combine_avail, dis_fog_avail, tex_comp_avail,
    vbo_avail, pbuffer_avail, var_avail;

// libGL exports functions of these names, so ours live apart and are untyped until the drawing
// layer resolves them; pointers that stay null mean "not present". Pbuffers are never resolved.
namespace glext {
using gl_proc = void (*)();
extern gl_proc glMultiTexCoord2fARB, glMultiTexCoord2fvARB, glActiveTextureARB,
    glClientActiveTextureARB;
extern gl_proc glBindBufferARB, glDeleteBuffersARB, glGenBuffersARB, glIsBufferARB,
    glBufferDataARB, glBufferSubDataARB, glGetBufferSubDataARB, glMapBufferARB, glUnmapBufferARB,
    glGetBufferParameterivARB, glGetBufferPointervARB;
extern gl_proc wglCreatePbufferARB, wglGetPbufferDCARB, wglReleasePbufferDCARB,
    wglDestroyPbufferARB, wglQueryPbufferARB, wglBindTexImageARB, wglReleaseTexImageARB,
    wglSetPbufferAttribARB;
}  // namespace glext

// Opaque window-system handles.
extern void* active_dc;
extern void* active_inst;
extern int active_windstyle;

// ---- lookup tables and work areas -------------------------------------------------------------
extern float lookup_sin[361], lookup_cos[361];  // one entry per whole degree 0..360
extern float randrat[10000];                    // random ratios 0..0.9999, same in every run
extern unsigned char win_gamma[256];
extern float col_rgb[94][3];

extern unsigned char scratch_array_storage[IMAGE_AREA_STORAGE];
extern unsigned char* scratch_array;  // 16-byte aligned inside the storage, set at start-up
extern int scratch_dx, scratch_dy;
// Cockpit panel images; only the simulator aligns and uses them.
extern unsigned char cockpit_array_storage[COCKPIT_IMAGES][IMAGE_AREA_STORAGE];
extern unsigned char* cockpit_array[COCKPIT_IMAGES];

// ---- text and file-name buffers ---------------------------------------------------------------
extern std::string stl_s;
extern char C_s[TEXT_MAX];
extern char C_s_input[TEXT_MAX];
extern std::string g_file[FILE_LIST_MAX], g_path[FILE_LIST_MAX];
extern int g_file_type[FILE_LIST_MAX];

// ---- folder paths (':' separators; set_dir_chars converts them where a file is opened) -----------
extern std::string app_path, wrk_path, gen_path, res_path, afl_path, wpn_path, acf_path, sit_path,
    mov_path, log_path, fms_path, gam_path, tra_path, car_path, spa_path, reg_path, wav_path,
    bmp_path, pla_path, cus_path, def_path, scn_path, ear_path, mar_path, men_path, txt_path,
    key_path, obj_path;
extern std::vector<std::string> scenery_packages;

// ---- program files and logs: one input and one output file at a time ---------------------------
extern plat_ifstream_class inf[2];
extern int inf_is_bin[2];
extern int inf_use;
extern int rev_inf_bin;  // 1 when the open binary input file has the other byte order
extern plat_ofstream_class ouf;
extern int ouf_is_bin;
extern std::ofstream xer;  // "Error.out"
extern std::ofstream cyc;  // "Aviorna.out", simulator only
extern std::ofstream dat;  // "Data.out"
extern int extra_char_eoln;
// Free text after the version of the last airport and navaid data file read; written back when
// those files are saved, so a read and a write keep it.
extern std::string copyright_apt, copyright_nav;

// ---- interface and panel state ----------------------------------------------------------------
extern int return_hit, plot_init_lights, active_popup_code, select_popup_code, popup_menu_select;
extern int ins_index, ins_type;
extern float ins_size;
extern int ins_copi01, ins_emer01, ins_esys, ins_avio, ins_ac;
extern float tex_dx_vis[4], tex_dy_vis[4], tex_dx_tot[4], tex_dy_tot[4];
extern float lgt_xyz[3];
extern int num_units;  // texture units the drawing state last enabled
extern float r_manual_lighting, g_manual_lighting, b_manual_lighting;

// Region lists: indices into the world vectors of what lies in the loaded region.
extern int apt_lcl_to_wrl[300], apt_lcl_max;
extern int ndb_lcl_to_wrl[300], ndb_lcl_max;
extern int vor_lcl_to_wrl[300], vor_lcl_max;
extern int fix_lcl_to_wrl[1200], fix_lcl_max;
extern int loa_lcl_to_wrl[400], loa_lcl_max;
extern int hia_lcl_to_wrl[200], hia_lcl_max;

// Airport identifier (four characters as one 32-bit value) to index in vec_apt; navaids alike.
extern std::unordered_map<long, long> apt_hash;
extern std::unordered_multimap<long, long> nav_hash;
