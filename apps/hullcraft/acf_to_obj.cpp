// The OBJ export and the paint outline and touch-up commands.
#include "apps/hullcraft/acf_to_obj.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/geometry/presence.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/data_fields.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "platform/files.h"

namespace {

// Builds an aircraft's wings and bodies as object text, saves that text, and runs two paint
// commands that show a notice before rebuilding the geometry. acf_to_obj takes the texture word
// from the aircraft's file name, checks it, and has acf_obj_text build the whole text in memory
// before any file is opened, so a refused export writes nothing. Both checks report through one
// fault string, where empty means no fault.
constexpr int OBJ_FUSELAGE = 56;

void obj_vertex(std::string* out, const float xyz[3], const float st[2]) {
  char line[128];
  std::snprintf(line, sizeof(line), "%6.2f %6.2f %6.2f %6.4f %6.4f\n", xyz[0], xyz[1], xyz[2],
                st[0], st[1]);
  *out += line;
}

}  // namespace

std::string partname(int en) { return HC_text(1200 + en); }

// "plane.acf" gives "plane_paint"; a name of four characters or fewer is kept whole, since cutting
// it would leave no stem.
std::string acf_obj_texture(const std::string& acf_name) {
  const std::string stem = acf_name.size() > 4 ? acf_name.substr(0, acf_name.size() - 4) : acf_name;
  return stem + "_paint";
}

std::string acf_obj_texture_fault(const std::string& texture) {
  for (char c : texture) {
    // Where char is signed, bytes above 127 are negative and would pass the "below 32" test, so
    // without the cast accented names would be refused.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t' || c == ',' || u < 32 || u == 127)
      return "The object's texture name may not hold blanks, tabs, commas or control characters.";
  }
  return "";
}

// On success *fault is left as it was, so a caller that tests it must pass it in empty.
bool acf_obj_text(int p, std::string* out, std::string* fault) {
  out->clear();
  if (p < 0 || p >= ACF_SLOTS) {
    *fault = "No such aircraft.";
    return false;
  }
  const veh_struct& v = veh[p];
  // The length is bounded because the name may fill its array with no terminator.
  const std::string name(v.name, strnlen(v.name, sizeof(v.name)));
  *out += "A\n700\t// file version, leave this alone.\n";
  *out += "OBJ\t// indicate this is an object file. leave this alone.\n\n";
  *out += acf_obj_texture(name) + "   // texture. this texture is used for the entire object.\n\n";
  const float ft = con.fttomtrs;
  // The part list may be shorter than ACF_PARTS, so its size also ends the loop.
  for (int en = ACF_ENGINES; en < ACF_PARTS && static_cast<size_t>(en) < v.part.size(); ++en) {
    if (!has_this_part(p, en)) continue;
    const veh_part_struct& part = v.part[static_cast<size_t>(en)];
    // Both counts are held to the array sizes, as they index geo_xyz and st below. A part with
    // fewer than two stations writes no strip.
    const int sdim = part.s_dim < 0                   ? 0
                     : part.s_dim > ACF_PART_STATIONS ? ACF_PART_STATIONS
                                                      : part.s_dim;
    const int rdim = part.r_dim < 0                 ? 0
                     : part.r_dim > ACF_PART_POINTS ? ACF_PART_POINTS
                                                    : part.r_dim;
    const bool wing = en < ACF_WINGS;
    // Wings are placed by their elements, not by the part location.
    const float base[3] = {wing ? 0.0f : part.part_x, wing ? 0.0f : part.part_y,
                           wing ? 0.0f : part.part_z};
    // A wing with positive lat_sign has its station order swapped, which reverses the winding of
    // its triangles.
    const bool right = wing && v.wing[static_cast<size_t>(en)].lat_sign > 0.0f;
    // The second pass repeats the fuselage strips with the stations swapped, so its skin exists in
    // both windings and faces inward as well as outward.
    const int passes = en == OBJ_FUSELAGE ? 2 : 1;
    const std::string label = partname(en);
    for (int sid = 0; sid < passes; ++sid) {
      // Five stations of 18 points give four strips of 36 vertices each.
      for (int s = 0; s + 1 < sdim; ++s) {
        *out += "tri_strip\t" + std::to_string(2 * rdim) +
                " // verts following are a tristrip for " + label + " station " +
                std::to_string(s) + "\n";
        int s0 = sid == 0 ? s + 1 : s, s1 = sid == 0 ? s : s + 1;
        if (right) std::swap(s0, s1);
        for (int r = 0; r < rdim; ++r) {
          // The two stations alternate at each point. On the first pass with s 0, unswapped, the
          // order is station 1 point 0, station 0 point 0, station 1 point 1, and so on.
          for (int k : {s0, s1}) {
            float xyz[3];
            for (int a = 0; a < 3; ++a) xyz[a] = (base[a] + part.geo_xyz[k][r][a]) * ft;
            const float* st = part.st[k][r];
            // Tested after the scaling, so a product that overflows is caught too.
            if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]) ||
                !std::isfinite(st[0]) || !std::isfinite(st[1])) {
              *fault = label + " holds a point that is not a number.";
              // Drops the parts already written, so a failure never hands back half an object.
              out->clear();
              return false;
            }
            obj_vertex(out, xyz, st);
          }
        }
        *out += "\n";
      }
    }
  }
  *out += "end\n\n";
  return true;
}

int acf_to_obj(int p) {
  if (p < 0 || p >= ACF_SLOTS) return 0;
  const std::string name(veh[p].name, strnlen(veh[p].name, sizeof(veh[p].name)));
  const std::string texture = acf_obj_texture(name);
  std::string fault = acf_obj_texture_fault(texture);
  std::string text;
  if (fault.empty()) acf_obj_text(p, &text, &fault);
  if (!fault.empty()) {
    __MACIBM_alert(mnw.top_win, "I could not export this aircraft as an object:", fault,
                   "The texture name is \"" + texture + "\"; rename the aircraft file to fix it.",
                   "Nothing was written.", ALERT_WARN, "acf_to_obj", __LINE__);
    return 0;
  }
  const std::string path = app_path + "aircraft.obj";
  plat_ofstream_class out;
  // Binary mode keeps the line ends exactly as they were built.
  out.open(path, std::ios::out | std::ios::binary);
  if (out.is_open()) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Only a successful commit counts as saved; a file that did not open skips the commit and takes
  // the same failure branch.
  if (!out.is_open() || !out.commit()) {
    out.discard();
    OUF_save_alert(path);
    return 0;
  }
  return 1;
}

void HC_paint_outlines() {
  __MACIBM_alert(mnw.top_win,
                 "I shall now create a bitmap in the same folder as this airplane which will "
                 "contain outlines of the various parts of this airplane.",
                 "You can use these outlines as a nice starting point for the paint job for your "
                 "airplane. Edit this bitmap in any graphics program!",
                 "The name of the bitmap will be 'aircraft_name_paint.bmp', which Aviorna will use "
                 "for the paint scheme for the airplane.",
                 "Just remember, if you change the aircraft geometry, then you will need to change "
                 "your textures to fit the new shape of the plane!",
                 ALERT_WARN, "acf_to_obj", __LINE__);
  // The two paint commands differ here only in the second and third arguments: outlines set the
  // second, touch-up sets the third.
  load_plane_geo(0, 1, 0, 0);
}

void HC_touch_up_textures() {
  __MACIBM_alert(mnw.top_win, "I shall now touch up the aircraft textures for this aircraft.",
                 "I will put the control-surface lines on your existing textures at the perfect "
                 "places!",
                 "I will trim the edges of your current airplane textures perfectly, too.",
                 "Re-do this whenever you change your aircraft geometry or control-surface "
                 "locations or sizes!",
                 ALERT_WARN, "acf_to_obj", __LINE__);
  load_plane_geo(0, 0, 1, 0);
}
