// Object files of the default tree and the check that reads every one back: the lamp post the
// road network's highway places along its edge, with its texture, in the default package beside
// the network definition. The check reads an object through the programs' own reader and finds
// its day texture beside it as the loader would.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/alert.h"
#include "core/mem_map.h"
#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "scenery/formats/io_locate.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/raster.h"

namespace {

const char kLampTexture[] = "lamp_post.png";
const int kLampTexSide = 64;

// The texture: a galvanised pole in the left half, the lamp's housing top right, its lit glass
// bottom right.
raster_canvas_class paint_lamp() {
  raster_canvas_class c(kLampTexSide, kLampTexSide, RGBA(150, 152, 150));
  c.noise({0, 0, kLampTexSide / 2, kLampTexSide}, 61, 10);
  c.fill({kLampTexSide / 2, kLampTexSide / 2, kLampTexSide, kLampTexSide}, RGBA(70, 72, 76));
  c.fill({kLampTexSide / 2, 0, kLampTexSide, kLampTexSide / 2}, RGBA(236, 228, 196));
  return c;
}


// A box side from (x0, z0) to (x1, z1) between heights y0 and y1, s from s0 to s1, t t0 to t1.
std::string side(float x0, float z0, float x1, float z1, float y0, float y1, float s0, float s1,
                 float t0, float t1) {
  return DATAGEN_obj_quad({{x0, y0, z0, s0, t0}, {x0, y1, z0, s0, t1}, {x1, y1, z1, s1, t1},
               {x1, y0, z1, s1, t0}});
}

// Where the fault message of an alert read goes: the four lines joined.
struct object_alert_struct {
  std::string text;
};

}  // namespace

std::string DATAGEN_obj_vertex(std::initializer_list<float> v) {
  std::string out;
  char b[32];
  for (float f : v) {
    std::snprintf(b, sizeof(b), "%s%g", out.empty() ? "" : " ", static_cast<double>(f));
    out += b;
  }
  return out + "\n";
}

std::string DATAGEN_obj_quad(std::initializer_list<std::initializer_list<float>> corners) {
  std::string out = "quad\n";
  for (const auto& c : corners) out += DATAGEN_obj_vertex(c);
  return out;
}

std::vector<std::string> DATAGEN_object_files() { return {DATAGEN_LAMP_POST_OBJ, kLampTexture}; }

std::string DATAGEN_lamp_post_bytes() {
  const float r = 0.08f, h = 8.0f, arm = 1.6f;
  std::string out = "A\n700 version\nOBJ the default lamp post\nlamp_post  // texture\n";
  // The pole: four sides, the texture's left half.
  out += side(-r, -r, r, -r, 0, h, 0.0f, 0.5f, 0.0f, 1.0f);
  out += side(r, -r, r, r, 0, h, 0.0f, 0.5f, 0.0f, 1.0f);
  out += side(r, r, -r, r, 0, h, 0.0f, 0.5f, 0.0f, 1.0f);
  out += side(-r, r, -r, -r, 0, h, 0.0f, 0.5f, 0.0f, 1.0f);
  // The arm and the head: a flat housing over the road (x), its glass underneath, two sides.
  out += DATAGEN_obj_quad({{-r, h, -0.2f, 0.5f, 0.5f}, {arm, h, -0.2f, 1.0f, 0.5f}, {arm, h, 0.2f, 1.0f, 1.0f},
               {-r, h, 0.2f, 0.5f, 1.0f}});
  out += DATAGEN_obj_quad({{arm - 0.6f, h - 0.15f, 0.2f, 0.5f, 0.0f}, {arm, h - 0.15f, 0.2f, 1.0f, 0.0f},
               {arm, h - 0.15f, -0.2f, 1.0f, 0.5f}, {arm - 0.6f, h - 0.15f, -0.2f, 0.5f, 0.5f}});
  out += side(-r, -0.2f, arm, -0.2f, h - 0.15f, h, 0.5f, 1.0f, 0.5f, 0.6f);
  out += side(arm, 0.2f, -r, 0.2f, h - 0.15f, h, 0.5f, 1.0f, 0.5f, 0.6f);
  // The lamp: a warm white light just under the glass (colours 0..10).
  out += "light\n" + DATAGEN_obj_vertex({arm - 0.3f, h - 0.25f, 0.0f, 10.0f, 9.5f, 8.0f});
  return out + "end\n";
}

std::string DATAGEN_make_object_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const size_t cut = file.path.rfind(':');
  const std::string name = cut == std::string::npos ? file.path : file.path.substr(cut + 1);
  if (name == DATAGEN_LAMP_POST_OBJ) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << DATAGEN_lamp_post_bytes();
    out.close();
    return out ? "" : "cannot write " + path;
  }
  if (name == kLampTexture) return RASTER_write_png(paint_lamp(), path);
  return "no object file " + name;
}

void DATAGEN_verify_object(const std::string& tree, const datagen_file_struct& file,
                           std::vector<std::string>* faults, bool read_texture) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string folder = path;
  folder.erase(folder.rfind('/') + 1);

  // A fatal alert of the reader is this file's fault, not the end of the run: on a worker thread
  // it arrives as an exception, on the main thread through a display that throws.
  const alert_display_fn previous = MACIBM_set_alert_display([](const alert_report_struct& r) {
    if (r.type == ALERT_FATAL)
      throw object_alert_struct{r.lines[0] + " / " + r.lines[1] + " / " + r.lines[2] + " / " +
                                r.lines[3]};
  });
  const size_t models = vec_mod.size();
  std::string tex_word;
  int M = -1;
  std::string alert;
  try {
    M = OBJ_read_bytes(bytes.data(), bytes.size(), file.path, 1.0f, &tex_word);
  } catch (const object_alert_struct& a) {
    in_alert = 0;
    alert = a.text;
  } catch (const XException& e) {
    alert = e.c1_ + " / " + e.c2_ + " / " + e.c3_ + " / " + e.c4_;
  }
  MACIBM_set_alert_display(previous);
  bool sphere_ok = true;
  size_t levels = 0;
  if (M >= 0) {
    const vec_mod_struct& m = vec_mod[M];
    levels = m.vec_lod.size();
    sphere_ok = std::isfinite(m.cull_radius) && std::isfinite(m.cull_center_xyz[0]) &&
                std::isfinite(m.cull_center_xyz[1]) && std::isfinite(m.cull_center_xyz[2]);
  }
  // The check leaves the model list as it found it.
  if (vec_mod.size() > models) vec_mod.resize(models);
  for (auto it = vec_mod_index.begin(); it != vec_mod_index.end();)
    it = it->second >= static_cast<int>(models) ? vec_mod_index.erase(it) : std::next(it);

  if (!alert.empty()) return fault("the object reader stopped: " + alert);
  if (M < 0) return fault("not an object file of version 700 or 2");
  if (levels == 0) fault("no level of detail");
  if (!sphere_ok) fault("the culling sphere is not finite");
  std::string found;
  ZAD_LocateResourceSecondary(ZAD_RES_TEXTURE, ZAD_RES_OBJECT, folder, tex_word + ".png", false,
                              found);
  if (found.empty()) return fault("its texture " + tex_word + ".png is not beside it");
  if (!read_texture) return;
  const std::string png = DATAGEN_check_png(found, true);
  if (!png.empty()) fault("its texture: " + png);
}
