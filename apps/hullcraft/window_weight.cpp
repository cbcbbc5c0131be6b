// The weight window (620): centre of gravity and its limits, masses, buoyancy, tanks, the
// jettisonable load and the radii of gyration.
#include <string>
#include <vector>

#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/labels.h"
#include "core/acf_struct.h"
#include "shell/btn_widgets.h"

namespace {

// The rocket fuel shown beside the masses: recomputed every frame, never stored.
float g_wgt_m_jato = 0.0f;

}  // namespace

// Keeps cgZ_fwd <= cgZ <= cgZ_aft by moving the limits, never the centre of gravity itself. With
// cgZ at 10 and cgZ_fwd at 12, the forward limit drops to 10; limits already on their own side
// stay as they are.
void weight_cg_limits(veh_struct& v) {
  if (v.cgZ_fwd > v.cgZ) v.cgZ_fwd = v.cgZ;
  if (v.cgZ_aft < v.cgZ) v.cgZ_aft = v.cgZ;
}

// Thrust times burn time times specific consumption, with 3600 turning an hourly rate into one per
// second. A thrust of 1000 for 30 s at a consumption of 12 gives 100.
float weight_jato_mass(const veh_struct& v) {
  return v.jato_thrust * v.jato_dur * v.jato_sfc / 3600.0f;
}

// Builds the whole window as a list of fields that point into v and at m_jato, so both must
// outlive the list. The shown flags are worked out here from the current switches and do not
// follow later changes; WEIGHT_update rebuilds the list for that reason.
std::vector<hc_field_struct> weight_fields(veh_struct& v, float* m_jato) {
  std::vector<hc_field_struct> f = {
      HC_num("cgZ_fwd", &v.cgZ_fwd, 90, 565, 5, 2, 1, xyz_name(HC_text(192), 'z')),
      HC_num("cgZ", &v.cgZ, 160, 565, 5, 2, 1, xyz_name(HC_text(599), 'z')),
      HC_num("cgZ_aft", &v.cgZ_aft, 230, 565, 5, 2, 1, xyz_name(HC_text(193), 'z')),
      HC_num("cgY", &v.cgY, 100, 515, 5, 2, 1, xyz_name(HC_text(194), 'y')),
      HC_range("m_empty", &v.m_empty, 100, 415, 9, 1, 0.1f, 100000000.0f, HC_text(195)),
      HC_num("m_fuel_tot", &v.m_fuel_tot, 100, 365, 9, 1, 0, HC_text(196)),
      HC_num("m_jato", m_jato, 100, 315, 9, 1, 0, HC_text(197)),
      HC_num("m_jettison", &v.m_jettison, 100, 265, 9, 1, 0, HC_text(198)),
      HC_range("m_max", &v.m_max, 100, 215, 9, 1, 0.1f, 100000000.0f, HC_text(199)),
      HC_num("m_displaced", &v.m_displaced, 100, 115, 9, 1, 0, HC_text(200)),
      HC_num("disp_rat", &v.disp_rat, 300, 115, 3, 2, 0,
             "|displacement adjust ratio { This is the fraction of the total weight of the "
             "aircraft that the bouyancy of the craft can scale across. For example, if the "
             "bouyancy control can take you from 80% to 120% of the weight of the craft, then "
             "enter 0.20 here."),
      HC_num("m_displaced_Y", &v.m_displaced_Y, 140, 65, 5, 2, 1, xyz_name(HC_text(503), 'y')),
      HC_box("jett_is_slung", &v.jett_is_slung, 260, 285, HC_text(201)),
      HC_box("jett_is_water", &v.jett_is_water, 260, 265, HC_text(343)),
      HC_box("jett_is_acf", &v.jett_is_acf, 260, 245, HC_text(646)),
      HC_whole("num_tanks", &v.num_tanks, 480, 565, 1, 0, 3, HC_text(202)),
  };
  // This must run while the three jettison boxes are the only boxes in the list. The
  // manual_rad_gyr box is added further down and so stays untagged; with the tag, a click on it
  // would clear the jettison kinds.
  for (hc_field_struct& x : f)
    if (x.kind == HCF_BOX) x.tag = HC_WGT_TAG_JETT;
  // One row per tank: screen positions first, then the label numbers for z, x and y. The first
  // tank has its own labels, while the second and third share theirs.
  static const struct {
    float rat_x, rat_y, z_y, x_y, y_y;
    int tz, tx, ty;
  } kTanks[3] = {{470, 515, 565, 515, 465, 203, 204, 205},
                 {470, 340, 390, 340, 290, 206, 207, 208},
                 {470, 165, 215, 165, 115, 206, 207, 208}};
  for (int t = 0; t < 3; ++t) {
    const auto& k = kTanks[t];
    std::vector<hc_field_struct> tank = {
        HC_range("tank_rat", &v.tank_rat[t], k.rat_x, k.rat_y, 4, 3, 0, 1, HC_text(317)),
        HC_num("tank_z", &v.tank_xyz[t][2], 640, k.z_y, 5, 2, 1, xyz_name(HC_text(k.tz), 'z')),
        HC_num("tank_x", &v.tank_xyz[t][0], 640, k.x_y, 5, 2, 1, xyz_name(HC_text(k.tx), 'x')),
        HC_num("tank_y", &v.tank_xyz[t][1], 640, k.y_y, 5, 2, 1, xyz_name(HC_text(k.ty), 'y')),
    };
    // Tanks beyond the count are hidden, not left out, so the list keeps its length and their
    // values stay stored. A num_tanks of 2 shows tanks 0 and 1.
    for (hc_field_struct& x : tank) x.shown = v.num_tanks > t;
    f.insert(f.end(), tank.begin(), tank.end());
  }
  const bool jett = v.jett_is_slung || v.jett_is_water || v.jett_is_acf;
  std::vector<hc_field_struct> load = {
      HC_num("jett_xyz[2]", &v.jett_xyz[2], 920, 565, 5, 2, 1, xyz_name(HC_text(209), 'z')),
      HC_num("jett_xyz[0]", &v.jett_xyz[0], 920, 515, 5, 2, 1, xyz_name(HC_text(210), 'x')),
      HC_num("jett_xyz[1]", &v.jett_xyz[1], 920, 465, 5, 2, 1, xyz_name(HC_text(211), 'y')),
  };
  for (hc_field_struct& x : load) x.shown = jett;
  f.insert(f.end(), load.begin(), load.end());
  hc_field_struct sling = HC_num("jett_len", &v.jett_len, 920, 365, 5, 2, 1, HC_text(344));
  // The length matters for a slung load alone, so it has a narrower condition than the load's
  // location.
  sling.shown = v.jett_is_slung != 0;
  f.push_back(sling);
  f.push_back(HC_box(
      "manual_rad_gyr", &v.manual_rad_gyr, 785, 215,
      "|use your own radii of gyration { If you check this, then Aviorna will use your radii of "
      "gyration (for everything except fuel) for it's flight model. Otherwise, it will predict "
      "the radius of gyration itself. In either case, the radius of gyration of the fuel load is "
      "continuously updated during flight, based on the tank locations to the left. See the file "
      "'Aviorna.out' after flying the plane with this option turned OFF to see what radii of "
      "gyration Aviorna guesses for your aircraft."));
  std::vector<hc_field_struct> gyr = {
      HC_num("Jxx_unitmass", &v.Jxx_unitmass, 920, 165, 5, 2, 1,
             "radius of gyration in pitch|(ft)"),
      HC_num("Jyy_unitmass", &v.Jyy_unitmass, 920, 115, 5, 2, 1, "radius of gyration in yaw|(ft)"),
      HC_num("Jzz_unitmass", &v.Jzz_unitmass, 920, 65, 5, 2, 1, "radius of gyration in roll|(ft)"),
  };
  for (hc_field_struct& x : gyr) x.shown = v.manual_rad_gyr != 0;
  f.insert(f.end(), gyr.begin(), gyr.end());
  return f;
}

void WEIGHT_update() {
  veh_struct& v = veh[0];
  float x1 = 0.0f, y1 = 0.0f, y2 = 0.0f, y3 = 0.0f, x2 = 0.0f, x3 = 0.0f, yy = 0.0f;
  // The calls run in this order because each passes on an edge: y1 and y2 from the left column
  // start the pane that follows, and x1 and x2 start the next columns.
  BTN_subwin(0, 13, -1, -1, 400, 150, HC_text(429), x1, y1);
  BTN_subwin(0, 13, -1, y1, 400, 290, HC_text(428), x1, y2);
  BTN_subwin(0, 13, -1, y2, 400, -1, HC_text(427), x1, y3);
  BTN_subwin(0, 13, x1, -1, 320, -1, HC_text(430), x2, yy);
  BTN_subwin(0, 13, x2, -1, -1, 250, "Radii of Gyration", x3, y2);
  BTN_subwin(0, 13, x2, y2, -1, -1, HC_text(431), x3, yy);

  // The list keeps a pointer to this number, which is why it lives at file scope. Being recomputed
  // on each call, it overwrites anything typed into its field.
  g_wgt_m_jato = weight_jato_mass(v);
  // Runs before the fields are drawn, so a limit or centre of gravity edited in this call is
  // brought into line on the next.
  weight_cg_limits(v);
  std::vector<hc_field_struct> f = weight_fields(v, &g_wgt_m_jato);
  // An index is used because the body replaces f, which would invalidate iterators. The rebuilt
  // list has the same length and order, so k goes on with the next field.
  for (size_t k = 0; k < f.size(); ++k) {
    if (!HC_draw_field(f[k]) || f[k].tag != HC_WGT_TAG_JETT) continue;
    // The three jettison kinds exclude one another.
    int* kinds[3] = {&v.jett_is_slung, &v.jett_is_water, &v.jett_is_acf};
    // The clicked box is recognised by its address and keeps its new value, so switching one off
    // leaves all three at zero.
    for (int* s : kinds)
      if (s != f[k].i) *s = 0;
    // The load's location and sling length come later in the list, so rebuilding now shows or
    // hides them within this same pass.
    f = weight_fields(v, &g_wgt_m_jato);
  }
}
