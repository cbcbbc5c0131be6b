// The terrain definition reader.
#include "scenery/formats/terrain_def.h"

#include "core/alert.h"
#include "core/file_io.h"
#include "core/mem_map.h"
#include "core/ren_struct.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"

namespace {

// Texture manager codes: an ordinary image, a dynamic reference shared per path, a colour
// texture with mipmaps, an alpha-only mask with mipmaps.
constexpr int kLoadImage = -100;
constexpr int kDynamicRef = 1844;
constexpr int kFilterColour = -114;
constexpr int kFilterAlpha = -112;

const int kTerrainVersions[] = {800, 0};

// Values from an earlier read must not survive in a file that omits their keywords. The projection
// is saved first because assigning a fresh struct would zero it.
void ter_reset(terrain_info_struct& t) {
  const ogl_proj_struct keep = t.projection;
  t = terrain_info_struct();
  t.projection = keep;
}

// Finds and loads one image the definition names; its reference, or 0 after an alert that
// returned.
int ter_load_image(const std::string& folder, const std::string& tex, int filter) {
  std::string tex_path;
  SCN_res().locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_TERRAIN, folder, tex, true, tex_path);
  if (tex_path.empty()) {
    __MACIBM_alert(0, "Error, could not locate image for terrain", "", folder, tex, ALERT_FATAL,
                   __FILE__, __LINE__);
    return 0;
  }
  // The leading 1 makes the image required, so the texture manager raises its own fatal alert; the
  // test for 0 covers a door that still returns.
  const int ref = SCN_res().load_texture(1, kLoadImage, kDynamicRef, filter, tex_path);
  if (ref == 0)
    __MACIBM_alert(0, "Error, could not load image for terrain", folder, tex, tex_path,
                   ALERT_FATAL, __FILE__, __LINE__);
  return ref;
}

}  // namespace

bool io_read_terrain_bytes(const unsigned char* data, size_t size, const std::string& inPath,
                           terrain_info_struct& terrain) {
  // Comes before every check, so each false return below leaves the starting values.
  ter_reset(terrain);
  std::string path = inPath;
  set_dir_chars(&path);
  strip_to_path(&path);

  int c_use = 0, c_max = 0;
  // The cursor and limit are ints, so a size above 0x7FFFFFFF could not be represented in them.
  if (!data || size == 0 || size > 0x7FFFFFFF) return false;
  if (!MAP_check_bytes_text_typed(data, static_cast<long>(size), &c_use, &c_max, kTerrainVersions,
                                  "TERRAIN", nullptr))
    return false;

  // Pairs a keyword with the member that receives its reference, so one loop serves all image
  // keywords and a new one needs only a row.
  struct image_key_struct {
    const char* word;
    int terrain_info_struct::*field;
    int filter;
  };
  static const image_key_struct kImages[] = {
      {"BASE_TEX", &terrain_info_struct::plane_tex_ref, kFilterColour},
      {"COMPOSITE_TEX", &terrain_info_struct::compo_tex_ref, kFilterColour},
      {"LIT_TEX", &terrain_info_struct::night_tex_ref, kFilterColour},
      {"BORDER_TEX", &terrain_info_struct::plane_bor_ref, kFilterAlpha},
  };

  // Each pass handles one keyword, in any order; a repeated keyword overwrites the earlier value.
  // Every branch has to advance c_use, or the loop would not end.
  while (TXT_MAP_continue(data, c_use, c_max)) {
    bool done = false;
    for (const image_key_struct& k : kImages) {
      if (!TXT_MAP_str_match_space(data, &c_use, c_max, k.word, 0)) continue;
      std::string tex;
      TXT_MAP_str_scan_space(data, &c_use, c_max, &tex);
      terrain.*k.field = ter_load_image(path, tex, k.filter);
      done = true;
      break;
    }
    // The break above leaves only the inner loop, so this flag keeps an image line from also being
    // tried against the keywords below.
    if (done) continue;
    if (TXT_MAP_str_match_space(data, &c_use, c_max, "PROJECTED", 0)) {
      // Whole numbers, x before y: "PROJECTED 50 100" stores 50.0 and 100.0.
      terrain.projection.x_tex_size_m = static_cast<float>(TXT_MAP_int_scan(data, &c_use, c_max));
      terrain.projection.y_tex_size_m = static_cast<float>(TXT_MAP_int_scan(data, &c_use, c_max));
      terrain.projected = 1;
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "NO_ALPHA", 1)) {
      terrain.zap_alpha = 1;
      TXT_MAP_str_scan_eoln(data, &c_use, c_max, nullptr);
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "WET", 1)) {
      terrain.is_water = 1;
      TXT_MAP_str_scan_eoln(data, &c_use, c_max, nullptr);
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "BUMPY", 0)) {
      terrain.bump_freq1 = TXT_MAP_flt_scan(data, &c_use, c_max);
      terrain.bump_amp1 = TXT_MAP_flt_scan(data, &c_use, c_max);
      terrain.bump_freq2 = TXT_MAP_flt_scan(data, &c_use, c_max);
      terrain.bump_amp2 = TXT_MAP_flt_scan(data, &c_use, c_max);
    } else {
      TXT_MAP_str_scan_eoln(data, &c_use, c_max, nullptr);
    }
  }

  // Also reached when BASE_TEX was present but its image gave 0. If the alert returns, the read
  // still ends with true.
  if (terrain.plane_tex_ref == 0)
    __MACIBM_alert(0, "Error, never got base texture,", "", "", inPath, ALERT_FATAL, __FILE__,
                   __LINE__);

  // Two texture units cannot draw base, composite and border at once: the composite goes and the
  // base is drawn without its alpha. The composite image stays loaded.
  if (ren.num_tex_units <= 2 && terrain.compo_tex_ref != 0 && terrain.plane_bor_ref != 0) {
    terrain.compo_tex_ref = 0;
    terrain.zap_alpha = 1;
  }
  return true;
}

bool io_read_terrain(const std::string& inPath, terrain_info_struct& terrain) {
  std::string file = inPath;
  set_dir_chars(&file);
  unsigned char* add = nullptr;
  // The mapping must outlive the parse below, since add points into it.
  XMappedFile map(file, &add);
  if (!add) {
    ter_reset(terrain);
    return false;
  }
  return io_read_terrain_bytes(add, static_cast<size_t>(map.size()), inPath, terrain);
}
