// Sub-records of an aircraft definition: engines, wings, parts, gear, doors and weapon attachments.
//
// Each record's bytes are its layout in the aircraft file, where the arrays follow the main image
// one element after another (attachments before doors and speed brakes). Every numeric field is a
// 4-byte int or float on a 4-byte boundary, so natural alignment gives the file layout; the only
// gap is the wing's three bytes after `rev_con`, kept as a named field so that a raw write never
// emits indeterminate bytes. The part record also serves as a weapon's body.
#pragma once
#include <cstddef>
#include <type_traits>

// Element counts of the aircraft definition's arrays; the file stores the first seven in full.
inline constexpr int ACF_ENGINES = 8;
inline constexpr int ACF_WINGS = 56;   // surfaces 0-7 are propeller blades, 8-55 wings
inline constexpr int ACF_PARTS = 95;   // 0-55 the surfaces' roots, 56-94 bodies
inline constexpr int ACF_GEAR = 10;
inline constexpr int ACF_WATTS = 24;   // weapon attachments
inline constexpr int ACF_DOORS = 20;
inline constexpr int ACF_SBRKS = 4;    // speed brakes, stored as door records
inline constexpr int ACF_AFLS = 56;    // airfoil records, parallel to the wings
inline constexpr int ACF_WPNS = 25;    // weapon slots; slot i is named by attachment i

// Fixed sizes inside the records.
inline constexpr int ACF_WING_ELS = 10;                      // elements along a wing or blade
inline constexpr int ACF_WING_STATIONS = 2 * ACF_WING_ELS;   // both ends of every element
inline constexpr int ACF_PART_STATIONS = 20;                 // body stations, nose to tail
inline constexpr int ACF_PART_POINTS = 18;                   // points round each station
inline constexpr int ACF_DOOR_GRID = 4;                      // door surface points per side

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the file layouts need 4-byte int and float");

struct veh_engn_struct {
  int   engn_type;                 // engine kind 0-8
  int   prop_type;                 // propeller kind 0-7
  float SFC_idle;                  // specific fuel consumption at idle
  float prop_dir;                  // sign gives the rotation sense
  int   is_ducted;
  float num_blades;
  int   prop_clutch_EQ;            // clutch between engine and disc
  float prop_gear_rat;             // engine speed per disc speed
  float vert_init;                 // initial vector angle, deg
  float side_init;                 // side cant, deg
  float min_pitch;                 // blade pitch limits, deg
  float max_pitch;
  float des_rpm_prp;
  float des_kts_prp;
  float des_kts_acf;
  float engn_mass;                 // kg
  float prop_mass;                 // all blades, kg
  float mi_prop_rpm;               // disc rotating inertia, kg m2
  float mi_engn_rpm;               // engine rotating inertia, kg m2
  float discarea;                  // m2
  float ringarea[ACF_WING_ELS];    // annulus area of each element ring, m2
  float bladesweep[ACF_WING_ELS];  // per element, deg
};

struct veh_wing_struct {
  int   is_left;
  float lat_sign;                   // -1 or +1, the side of the aircraft
  int   manual_mac;
  char  Rafl0[40];  // airfoil file names: root and tip, each at the two Reynolds numbers
  char  Rafl1[40];
  char  Tafl0[40];
  char  Tafl1[40];
  int   els;                        // elements in use, at most ACF_WING_ELS
  float Croot;                      // m
  float Ctip;                       // m
  float semilen_SEG;                // m (a blade: the disc radius)
  float semilen_JND;                // m
  float average_MAC;                // m
  float element_len;                // m
  float chord_piv;
  float dihed1;                     // variable-geometry end points and switches, deg
  float dihed2;
  float dihednow;                   // deg
  int   vardihed;
  float sweep1;
  float sweep2;
  float sweepnow;                   // deg
  int   varsweep;
  float inc2;
  float incnow;                     // deg
  int   varinc;
  float e;                          // span efficiency (Oswald) factor
  float AR;                         // aspect ratio
  float TR;
  float al_D_al0;                   // finite-wing over section ratios
  float cl_D_cl0;
  float cm_D_cm0;
  float delta_fac;                  // 0..1
  float alpha_max;                  // stall angle, deg
  float slat_effect;                // lift and stall-angle factor of a fully extended slat
  float spec_wash;
  char  rev_con;                    // 1: elevator and rudder sense reversed
  char  rev_con_unused[3];          // the file keeps 3 unused bytes here
  float el_s[ACF_WING_ELS];         // m2
  float mac[ACF_WING_ELS];          // mean chord of each element, m
  float incidence[ACF_WING_ELS];    // deg
  int   inc_ail1[ACF_WING_ELS];     // per element: pivots with that control
  int   inc_ail2[ACF_WING_ELS];
  int   inc_elev[ACF_WING_ELS];
  int   inc_rud1[ACF_WING_ELS];
  int   inc_rud2[ACF_WING_ELS];
  int   inc_vect[ACF_WING_ELS];
  int   inc_trim[ACF_WING_ELS];
  int   ail1[ACF_WING_ELS];         // per element: nonzero where the surface covers it
  float ail1_elR;  // root and tip ends of the surface, in elements from the wing root
  float ail1_elT;
  int   ail2[ACF_WING_ELS];
  float ail2_elR;
  float ail2_elT;
  int   spo1[ACF_WING_ELS];
  float spo1_elR;
  float spo1_elT;
  int   spo2[ACF_WING_ELS];
  float spo2_elR;
  float spo2_elT;
  int   yawb[ACF_WING_ELS];
  float yawb_elR;
  float yawb_elT;
  int   elev[ACF_WING_ELS];
  float elev_elR;
  float elev_elT;
  int   rud1[ACF_WING_ELS];
  float rud1_elR;
  float rud1_elT;
  int   rud2[ACF_WING_ELS];
  float rud2_elR;
  float rud2_elT;
  int   fla1[ACF_WING_ELS];
  float fla1_elR;
  float fla1_elT;
  int   fla2[ACF_WING_ELS];
  float fla2_elR;
  float fla2_elT;
  int   slat[ACF_WING_ELS];         // per element: nonzero where a slat is fitted
  int   sbrk[ACF_WING_ELS];
  float sbrk_elR;
  float sbrk_elT;
  float ca_xyz[ACF_WING_STATIONS][3];  // hinge axis of element e in entry 2e
  float co_xyz[ACF_WING_STATIONS][3];  // hinge point per mesh station, m
};

struct veh_part_struct {
  int   part_eq;                    // part present
  float part_x;                     // m
  float part_psi;                   // deg
  float aero_x_os;                  // m
  float area_frnt;                  // m2
  int   patt_prt;
  float part_y;                     // m
  float part_the;                   // deg
  float aero_y_os;                  // m
  float area_side;                  // m2
  int   patt_con;
  float part_z;                     // m
  float part_phi;                   // deg
  float aero_z_os;                  // m
  float area_nrml;                  // m2
  float patt_rat;
  float cd;
  float scon;
  float damp;
  int   part_tex;                   // paint texture 0 or 1
  // texture rectangles of the top and bottom halves of the points, fractions of the texture
  float top_s1;
  float bot_s1;
  float top_t1;
  float bot_t1;
  float top_s2;
  float bot_s2;
  float top_t2;
  float bot_t2;
  float part_r;
  int   s_dim;
  int   r_dim;
  float geo_xyz[ACF_PART_STATIONS][ACF_PART_POINTS][3];  // m
  float nrm_xyz[ACF_PART_STATIONS][ACF_PART_POINTS][3];  // unit normals
  float st[ACF_PART_STATIONS][ACF_PART_POINTS][2];  // texture coordinates s, t
  char  locked[ACF_PART_STATIONS][ACF_PART_POINTS];
};

struct veh_gear_struct {
  int   gear_type;    // 0 none, 1 skid, 2-7
  int   steers;
  float scon;
  float damp;
  float leg_len;      // m
  float cyc_time;     // s
  float dep_rat;      // deployed ratio 0..1
  float stat_def;     // static deflection
  float strut_comp;   // shortening when retracting
  float tire_radius;  // m
  float tire_swidth;
  float tire_mi;
  float gear_x;
  float latE;
  float lonE;
  float axiE;
  float x_nodef;      // m
  float gear_y;
  float latR;
  float lonR;
  float axiR;
  float y_nodef;      // m
  float gear_z;
  float latN;         // current leg angles, between retracted (R) and extended (E)
  float lonN;
  float axiN;
  float z_nodef;      // m
};

// Doors and speed brakes.
struct veh_door_struct {
  int   type;                       // 1 opens early, 2 follows, 3 opens and closes
  float area;
  float xyz[3];
  float geo[ACF_DOOR_GRID][ACF_DOOR_GRID][3];
  float nrm[ACF_DOOR_GRID][ACF_DOOR_GRID][3];
  float axi_rot;                    // deg, 0..360
  float inn_s1;
  float out_s1;
  float ext_ang;                    // deg
  float inn_t1;
  float out_t1;
  float ret_ang;                    // deg
  float inn_s2;
  float out_s2;
  float ang_now;                    // deg
  float inn_t2;
  float out_t2;
};

struct veh_watt_struct {
  char  watt_name[40];  // weapon file of weapon slot i; empty: no weapon
  int   watt_prt;
  int   watt_con;
  float watt_x;         // m
  float watt_psi;
  float watt_y;         // m
  float watt_the;
  float watt_z;         // m
  float watt_phi;
};

static_assert(std::is_trivially_copyable_v<veh_engn_struct>);
static_assert(std::is_trivially_copyable_v<veh_wing_struct>);
static_assert(std::is_trivially_copyable_v<veh_part_struct>);
static_assert(std::is_trivially_copyable_v<veh_gear_struct>);
static_assert(std::is_trivially_copyable_v<veh_door_struct>);
static_assert(std::is_trivially_copyable_v<veh_watt_struct>);

static_assert(sizeof(veh_engn_struct) == 160);
static_assert(offsetof(veh_engn_struct, ringarea) == 80);
static_assert(offsetof(veh_engn_struct, bladesweep) == 120);

static_assert(sizeof(veh_wing_struct) == 1740);
static_assert(offsetof(veh_wing_struct, els) == 172);
static_assert(offsetof(veh_wing_struct, rev_con) == 288);
static_assert(offsetof(veh_wing_struct, rev_con_unused) == 289);
static_assert(offsetof(veh_wing_struct, el_s) == 292);
static_assert(offsetof(veh_wing_struct, co_xyz) == 1500);

static_assert(sizeof(veh_part_struct) == 12004);
static_assert(offsetof(veh_part_struct, geo_xyz) == 124);
static_assert(offsetof(veh_part_struct, nrm_xyz) == 4444);
static_assert(offsetof(veh_part_struct, st) == 8764);
static_assert(offsetof(veh_part_struct, locked) == 11644);

static_assert(sizeof(veh_gear_struct) == 108);
static_assert(offsetof(veh_gear_struct, z_nodef) == 104);

static_assert(sizeof(veh_door_struct) == 452);
static_assert(offsetof(veh_door_struct, nrm) == 212);
static_assert(offsetof(veh_door_struct, axi_rot) == 404);

static_assert(sizeof(veh_watt_struct) == 72);
static_assert(offsetof(veh_watt_struct, watt_prt) == 40);
