// The ZAD load's definition callbacks: each terrain, object and polygon definition a tile names
// is resolved to files, loaded, and given its slot in the load state, in table order, so the
// tile's later commands find it by number. They act in pass 0 only.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/tex_refs.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "scenery/formats/terrain_def.h"

namespace {

// All 32 bits set. encode_surface returns it for any wet terrain, and ZAD_AcceptTerrainDef starts
// from it, so the branches that compute no surface code leave their layers wet.
constexpr unsigned int kWetSurface = 0xFFFFFFFFu;

constexpr int kLoadImage = -100;
constexpr int kDynamicRef = 1844;
constexpr int kFilterColour = -114;
constexpr int kFilterClamped = -115;  // colour with alpha and mipmaps, edges clamped

// Case-sensitive, unlike the variant below. The length test comes first because s.size() - n is
// unsigned and would wrap for a string shorter than the tail.
bool ends_with(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Accepts "a.FOR" for ".for". The casts to unsigned char matter: tolower is undefined for a
// negative char, which a non-ASCII byte can be.
bool ends_with_nocase(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) !=
        std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  return true;
}

// The line comes from the caller, since __LINE__ used in here would be the same for every alert.
// Callers return straight after it and do not rely on the alert ending the program.
void zad_def_alert(const char* what, const std::string& l2, const std::string& l3,
                   const std::string& l4, int line) {
  __MACIBM_alert(0, what, l2, l3, l4, ALERT_FATAL, __FILE__, line);
}

// The low byte of v truncated toward zero; values a 64-bit integer cannot hold give 0.
unsigned int low_byte(double v) {
  // Written as a negated less-than so that NaN, which fails every comparison, also gives 0. The
  // bound lies just under 2^63, about 9.22e18, so the cast below is always defined.
  if (!(std::fabs(v) < 9.0e18)) return 0;
  // Going through the signed type first keeps negative values defined: -1.5 truncates to -1 and
  // gives 255, while 300 gives 44.
  return static_cast<unsigned int>(static_cast<uint64_t>(static_cast<int64_t>(v)) & 0xFFu);
}

// A path the locators found, relative to the program folder; empty when it does not lie inside
// it (the locators build every candidate from the program folder, so that means a fault).
std::string relative_to_app(const std::string& found) {
  std::string app = app_path;
  set_dir_chars(&app);
  if (found.compare(0, app.size(), app) != 0) return std::string();
  return found.substr(app.size());
}

// The twelve key fields in which terrain definitions can differ. The other two, before_airports
// and two_sided, are fixed at 1 and 0 in find_layer.
struct layer_keys_struct {
  int plane = 0, compo = 0, night = 0, border = 0;
  unsigned char on_sectional = 0, alpha = 0, project = 0, composite = 0, night_lite = 0,
                border_mask = 0, zap = 0;
  int poly_offset = 0;
};

// Definitions with equal keys get the same layer. The null last argument means the caller is not
// told whether the layer is new, and no draw-list group is attached here.
xlay_struct* find_layer(xdeg_struct& d, const layer_keys_struct& k) {
  return UTIL_find_build_layer(d, k.plane, k.compo, k.night, k.border, k.on_sectional, 1, k.alpha,
                               0, k.poly_offset, k.project, k.composite, k.night_lite,
                               k.border_mask, k.zap, nullptr);
}

}  // namespace

// Packs four bytes from the top down: freq1, amp1, freq2, amp2. Frequencies lose their fraction;
// amplitudes count in 1/256 steps, so 0.5 becomes 128 and 1.0 wraps to 0.
unsigned int encode_surface(int is_wet, float freq1, float amp1, float freq2, float amp2) {
  if (is_wet) return kWetSurface;
  return (low_byte(freq1) << 24) | (low_byte(static_cast<double>(amp1) * 256.0) << 16) |
         (low_byte(freq2) << 8) | low_byte(static_cast<double>(amp2) * 256.0);
}

// Called for every definition, but shows a message only when the kind differs from the last one
// recorded in def_step. A kind outside the table is still recorded and shows nothing.
void ZAD_DefinitionStep(ZAD_LoadState& ls, int kind) {
  if (ls.def_step == kind) return;
  ls.def_step = kind;
  static const char* const kLines[] = {"Will read terrain definitions", "Will read object definitions",
                                       "Will read facade and forest definitions",
                                       "Will read road definitions"};
  if (kind >= 0 && kind < static_cast<int>(std::size(kLines))) ZAD_ShowStep(kLines[kind]);
}

// Each successful definition appends two entries to shared_layer_mapping, base then overlay. With
// lists that start empty and no failures, definition 3 therefore owns entries 6 and 7. A failure
// raises a fatal alert and appends no layers.
void ZAD_AcceptTerrainDef(const char* hard_path, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.pass != 0 || ls.refused) return;
  ZAD_DefinitionStep(ls, ZAD_DEFS_TERRAIN);
  std::string name = hard_path;
  if (name == "unknown token") name = "lib/terrain/rock_gray.ter";
  // Two zeroed counters in each list, matching the base and overlay entries pushed at the end.
  ls.layer_sizes_i.insert(ls.layer_sizes_i.end(), 2, 0);
  ls.layer_sizes_g.insert(ls.layer_sizes_g.end(), 2, 0);
  xdeg_struct& deg = *ls.degree;

  layer_keys_struct base, over;
  unsigned int surface = kWetSurface;
  bool set_proj = false;
  ogl_proj_struct proj = {};

  if (name == "water" || name == "terrain_Water") {
    base.plane = WTEX_REF_SEA;
    base.on_sectional = 1;
    base.project = 1;
    // The offset is part of the layer key, so this one difference is enough to make the overlay a
    // separate layer.
    over = base;
    over.poly_offset = 1;
  } else if (name == "terrain_VirtualOrtho00" || name == "terrain_VirtualOrtho01" ||
             name == "terrain_VirtualOrtho10" || name == "terrain_VirtualOrtho11") {
    // All four names produce identical keys, and the overlay equals the base. Both lookups
    // therefore return one shared layer, which is entered twice to keep two entries per
    // definition.
    base.poly_offset = -1;
    base.project = 1;
    over = base;
  } else if (ends_with(name, ".ter")) {
    std::string found;
    ZAD_LocateResourcePrimary(ZAD_RES_TERRAIN, name, ls.custom_package, true, found);
    if (found.empty()) {
      zad_def_alert("Unable to locate terrain definition", "", "", name, __LINE__);
      return;
    }
    terrain_info_struct ter;
    if (!io_read_terrain(found, ter)) {
      zad_def_alert("Unable to load terrain definition", "", "", name, __LINE__);
      return;
    }
    // A border texture forces blending whatever the base texture holds; otherwise the base
    // texture's own alpha decides. The overlay inherits the result through the copy below.
    const unsigned char alpha =
        ter.plane_bor_ref != 0 ? 1 : (SCN_res().has_alpha(ter.plane_tex_ref) ? 1 : 0);
    base.plane = ter.plane_tex_ref;
    base.compo = ter.compo_tex_ref;
    base.night = ter.night_tex_ref;
    base.on_sectional = 1;
    base.alpha = alpha;
    base.project = ter.projected ? 1 : 0;
    base.composite = ter.compo_tex_ref ? 1 : 0;
    base.night_lite = ter.night_tex_ref ? 1 : 0;
    base.zap = ter.zap_alpha ? 1 : 0;
    // The border goes to the overlay only. Without one, the overlay is still a distinct layer,
    // because its offset and on_sectional differ from the base's.
    over = base;
    over.border = ter.plane_bor_ref;
    over.on_sectional = 0;
    over.poly_offset = 1;
    over.border_mask = ter.plane_bor_ref ? 1 : 0;
    surface = encode_surface(ter.is_water, ter.bump_freq1, ter.bump_amp1, ter.bump_freq2,
                             ter.bump_amp2);
    set_proj = true;
    proj = ter.projection;
  } else {
    // A texture, and its lit companion "_LIT.png" beside it when there is one.
    std::string found;
    ZAD_LocateResourcePrimary(ZAD_RES_TEXTURE, name, ls.custom_package, true, found);
    if (found.empty()) {
      zad_def_alert("Unable to locate terrain definition", "", "", name, __LINE__);
      return;
    }
    const int tex = SCN_res().load_texture(1, kLoadImage, kDynamicRef, kFilterClamped, found);
    if (tex == 0) {
      zad_def_alert("Could not load the texture!", "", "", name, __LINE__);
      return;
    }
    // Replaces the last four characters, so "grass.png" looks for "grass_LIT.png". A companion
    // that is absent or fails to load is no error: lit stays 0 and the layer has no night
    // lighting.
    int lit = 0;
    if (name.size() >= 4) {
      std::string lit_found;
      ZAD_LocateResourcePrimary(ZAD_RES_TEXTURE, name.substr(0, name.size() - 4) + "_LIT.png",
                                ls.custom_package, false, lit_found);
      if (!lit_found.empty())
        lit = SCN_res().load_texture(1, kLoadImage, kDynamicRef, kFilterClamped, lit_found);
    }
    base.plane = tex;
    base.night = lit;
    base.on_sectional = 1;
    base.alpha = SCN_res().has_alpha(tex) ? 1 : 0;
    base.night_lite = lit ? 1 : 0;
    over = base;
    over.poly_offset = 1;
    // Fixed values for a bare texture, which has no definition to read them from: 0.025 * 256 =
    // 6.4 truncates to 6, giving 0x01060406.
    surface = encode_surface(0, 1.0f, 0.025f, 4.0f, 0.025f);
  }

  // The second lookup may append a layer, yet b stays valid because tex_layers is a std::list.
  xlay_struct* b = find_layer(deg, base);
  xlay_struct* o = find_layer(deg, over);
  // Neither value set here belongs to the key, so when several definitions share a layer the last
  // one's values stand. The projection is written only for a ".ter" definition.
  for (xlay_struct* l : {b, o}) {
    l->layer_surface = surface;
    if (set_proj) l->cus_proj = proj;
  }
  ls.shared_layer_mapping.push_back(b);
  ls.shared_layer_mapping.push_back(o);
}

// One definition can resolve to several files. Its slot in ZAD_to_SIM lists the model index of
// each, in the order the locator returned them.
void ZAD_AcceptObjectDef(const char* hard_path, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.pass != 0 || ls.refused) return;
  ZAD_DefinitionStep(ls, ZAD_DEFS_OBJECT);
  std::vector<std::string> paths;
  ZAD_LocateResourcePrimaryMultiple(ZAD_RES_OBJECT, hard_path, ls.custom_package, true, paths);
  if (paths.empty()) {
    zad_def_alert("Unable to locate object definition", "", "", hard_path, __LINE__);
    return;
  }
  ls.ZAD_to_SIM.emplace_back();
  for (const std::string& p : paths) {
    const std::string rel = relative_to_app(p);
    // A path outside the program folder skips the load and takes the same failure exit as a bad
    // index. The range check must precede the vec_mod access below.
    const int m = rel.empty() ? -1 : SCN_res().build_obs(rel, 1, 0);
    if (m < 0 || m >= static_cast<int>(vec_mod.size())) {
      zad_def_alert("Unable to load object", "", "", rel.empty() ? p : rel, __LINE__);
      return;
    }
    const vec_mod_struct& mod = vec_mod[static_cast<size_t>(m)];
    // Keyed by the first texture reference, so a later model with the same one replaces the
    // pairing.
    ls.tex_refs[mod.tex_ref_1] = mod.tex_ref_2;
    ls.ZAD_to_SIM.back().push_back(m);
  }
}

// Five parallel lists grow by one before anything can fail, so one definition number indexes them
// all. Of facade_defs and forest_defs, the one that does not apply keeps an empty slot.
void ZAD_AcceptPolygonDef(const char* hard_path, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.pass != 0 || ls.refused) return;
  ZAD_DefinitionStep(ls, ZAD_DEFS_POLYGON);
  const std::string name = hard_path;
  ls.facade_defs.emplace_back();
  ls.forest_defs.emplace_back();
  ls.facade_forest_tex_refs.emplace_back();
  ls.facade_forest_lit_refs.emplace_back();
  const bool forest = ends_with_nocase(name, ".for");
  ls.is_forest.push_back(forest ? 1 : 0);

  std::vector<std::string> paths;
  ZAD_LocateResourcePrimaryMultiple(forest ? ZAD_RES_FOREST : ZAD_RES_FACADE, name,
                                    ls.custom_package, true, paths);
  if (paths.empty()) {
    zad_def_alert("Could not locate facade", "", "", name, __LINE__);
    return;
  }
  // These references stay valid through the loop because only the inner lists grow from here on.
  std::vector<int>& texes = ls.facade_forest_tex_refs.back();
  std::vector<int>& lits = ls.facade_forest_lit_refs.back();
  for (std::string& p : paths) {
    if (forest) {
      ls.forest_defs.back().emplace_back();
      forest_info_struct& f = ls.forest_defs.back().back();
      if (!io_read_forest(p, f)) {
        zad_def_alert("Could not load forest!", p, "", "", __LINE__);
        return;
      }
      texes.push_back(f.tex_ref);
      // Forests have no lit texture; the 0 keeps both texture lists aligned with the files.
      lits.push_back(0);
      continue;
    }
    ls.facade_defs.back().emplace_back();
    FacadeObj_t& fac = ls.facade_defs.back().back();
    if (!ReadFacadeObjFile(p.c_str(), fac)) {
      zad_def_alert("Could not load facade!", p, "", "", __LINE__);
      return;
    }
    // Changes p in place, so it must follow the read, which needs the full file path. Both texture
    // lookups below start from the shortened path.
    strip_to_path(&p);
    std::string tex_path;
    SCN_res().locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_FACADE, p, fac.texture, true, tex_path);
    if (tex_path.empty()) {
      zad_def_alert("Unable to locate facade texture", "", p, fac.texture, __LINE__);
      return;
    }
    const int tex = SCN_res().load_texture(1, kLoadImage, kDynamicRef, kFilterColour, tex_path);
    if (tex == 0) {
      zad_def_alert("Unable to load polygon tex", "", "", tex_path, __LINE__);
      return;
    }
    texes.push_back(tex);
    // Naming no lit texture is normal and stores 0. One that is named but cannot be found or
    // loaded is fatal, unlike a terrain texture's companion.
    if (fac.texture_lit.empty()) {
      lits.push_back(0);
      continue;
    }
    // An empty result is the sign of "not found", so the base texture's path must not linger here.
    tex_path.clear();
    SCN_res().locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_FACADE, p, fac.texture_lit, true,
                               tex_path);
    if (tex_path.empty()) {
      zad_def_alert("Unable to locate facade lit texture", "", p, fac.texture_lit, __LINE__);
      return;
    }
    const int lit = SCN_res().load_texture(1, kLoadImage, kDynamicRef, kFilterColour, tex_path);
    if (lit == 0) {
      zad_def_alert("Unable to load polygon tex", "", "", tex_path, __LINE__);
      return;
    }
    lits.push_back(lit);
  }
}
