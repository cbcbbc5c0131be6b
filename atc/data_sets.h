// The catalogue of data sets 0..112: for each set its label text, input mask, availability rule,
// input flag and eight value positions, the vocabulary that every data output and every received
// data row goes through (atc/data_router.h routes them).
//
// The fixed part of each set (label text number, mask, rule, flag, and the label's own words the
// generator writes into the language files) is the table DATA_SET_TABLE below, linked by the
// program and the generator alike. The value positions are read at each call (DATA_describe):
// call-time factors (1 / prd_FM, 1 / lcl_a, ...), indices (ins_emer01, the steered gear, the DME
// receiver, the guided weapon) and temporaries (frame rate, wind, weapon values) are taken afresh,
// so a change shows in the next row. Main thread only.
#pragma once
#include <climits>

#include "core/data_struct.h"
#include "core/inet_struct.h"

inline constexpr int DATA_POSITIONS = 8;    // values per set
inline constexpr int DATA_HEAD_CHARS = 5;   // characters of one heading line

// Availability rules: which of a set's eight positions exist on the user's aircraft.
enum data_use_enum {
  DATA_USE_ENGINE = 0,
  DATA_USE_PROP_ENGINE = 1,
  DATA_USE_RECIP_ENGINE = 2,
  DATA_USE_JET_ENGINE = 3,
  DATA_USE_ROCKET_ENGINE = 4,
  DATA_USE_THRUST_POINT = 5,
  DATA_USE_PROP_POINT = 6,
  DATA_USE_GEAR = 7,
  DATA_USE_ALWAYS = 8,
  DATA_USE_WING_8_15 = 9,
  DATA_USE_PARTS_16_19 = 10,
};

// The fixed part of one set. `columns` holds the eight column headings as the generator writes
// them: entries separated by ';', each "line 1,line 2" of at most DATA_HEAD_CHARS characters, an
// empty entry for a position the set leaves empty.
struct data_set_fixed_struct {
  int text;                      // label text number in stl.text
  const char* mask;              // 8 characters, 'x' = the value takes control of the simulator
  int use_type;                  // data_use_enum
  int inet_struct::*flag;        // input flag of `net` raised by an 'x' position, or null
  const char* description;       // the label's description (before its '|')
  const char* columns;
};

inline constexpr const char* DATA_MASK_NONE = "........";

// clang-format off
inline constexpr data_set_fixed_struct DATA_SET_TABLE[DATA_SET_COUNT] = {
  {409, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "frame rate", "f-act,/sec;sim,ratio;;rwy,finds;fac,finds;slo,finds;patch,count;objct,count"},
  {410, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "times", "total,secs;timer,secs;local,hours;zulu,hours;;;;pause,0/1"},
  {411, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "speeds", "Vtrue,ktas;Vind,kias;Vtrue,mphas;Vind,mphi;vvi,fpm;;Vgnd,kts;Vgnd,mph"},
  {412, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "Mach, VVI, G-load", "Mach,ratio;norml,G;axial,G;side,G;;;;"},
  {414, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "atmosphere: weather", "SLprs,inHg;SLtmp,degC;wind,kts;wind,deg;;;;"},
  {415, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "atmosphere: aircraft", "AMprs,inHg;AMtmp,degC;ram,degC;grav,ft/s2;dens,ratio;Q,psf;sound,kts;cloud,ratio"},
  {416, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "system pressures", "baro,inHg;edens,ratio;;vac1,ratio;elec1,ratio;;vac1,spin;elec1,spin"},
  {417, "xxxxx...", DATA_USE_ALWAYS, &inet_struct::getting_rawjoy, "joystick ail/elv/rudder", "elev,yoke;ailrn,yoke;ruddr,yoke;sweep,rqst;vect,rqst;;;"},
  {418, "xxx.....", DATA_USE_ALWAYS, &inet_struct::getting_astab, "artificial stability", "elev,astab;ailrn,astab;ruddr,astab;;;;;"},
  {419, "xxxx....", DATA_USE_ALWAYS, &inet_struct::getting_flightcons, "flight controls", "elev,cntrl;ailrn,cntrl;ruddr,cntrl;nwhel,steer;;;;"},
  {420, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "wing sweep, vectoring", "sweep,ratio;sweep,1deg;sweep,2deg;sweep,3deg;sweep,hdeg;vect,ratio;;"},
  {421, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "trim, flaps, slats, speedbrakes", "elev,trim;ailrn,trim;ruddr,trim;rotr,trim;flap,hndl;flap,postn;slat,ratio;sbrak,ratio"},
  {422, "xxxx....", DATA_USE_ALWAYS, &inet_struct::getting_gearbrake, "gear and brakes", "gear,0/1;wbrak,part;lbrak,add;rbrak,add;;;;"},
  {423, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "angular moments", "M,ftlb;L,ftlb;N,ftlb;;;;;"},
  {424, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "angular accelerations", "Q,d/s2;P,d/s2;R,d/s2;;;;;"},
  {425, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "angular velocities", "Q,d/s;P,d/s;R,d/s;;;;;"},
  {426, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "pitch, roll and headings", "pitch,deg;roll,deg;hding,true;hding,mag;mag,var;hbug,mag;;"},
  {413, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "alpha, beta, paths", "alpha,deg;beta,deg;hpath,deg;vpath,deg;;;;slip,deg"},
  {427, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "lat, lon, altitude", "lat,deg;lon,deg;alt,ftmsl;alt,ftagl;;alt,ind;lat,south;lon,west"},
  {428, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "loc, vel, dist traveled", "x,m;y,m;z,m;;;;dist,ft;dist,nm"},
  {429, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "all planes: latitude", "lat,acf0;lat,acf1;lat,acf2;lat,acf3;lat,acf4;lat,acf5;lat,acf6;lat,acf7"},
  {430, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "all planes: longitude", "lon,acf0;lon,acf1;lon,acf2;lon,acf3;lon,acf4;lon,acf5;lon,acf6;lon,acf7"},
  {431, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "all planes: altitude", "alt,acf0;alt,acf1;alt,acf2;alt,acf3;alt,acf4;alt,acf5;alt,acf6;alt,acf7"},
  {432, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "throttle command", "thro1,part;thro2,part;thro3,part;thro4,part;thro5,part;thro6,part;thro7,part;thro8,part"},
  {433, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "feather, normal, beta, reverse", "prop1,mode;prop2,mode;prop3,mode;prop4,mode;prop5,mode;prop6,mode;prop7,mode;prop8,mode"},
  {434, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "prop setting", "prop1,rpm;prop2,rpm;prop3,rpm;prop4,rpm;prop5,rpm;prop6,rpm;prop7,rpm;prop8,rpm"},
  {435, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "mixture setting", "mixt1,ratio;mixt2,ratio;mixt3,ratio;mixt4,ratio;mixt5,ratio;mixt6,ratio;mixt7,ratio;mixt8,ratio"},
  {436, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "carb heat setting", "heat1,ratio;heat2,ratio;heat3,ratio;heat4,ratio;heat5,ratio;heat6,ratio;heat7,ratio;heat8,ratio"},
  {437, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "ignition setting", "ign1,0-3;ign2,0-3;ign3,0-3;ign4,0-3;ign5,0-3;ign6,0-3;ign7,0-3;ign8,0-3"},
  {438, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "cowl flap setting", "cowl1,ratio;cowl2,ratio;cowl3,ratio;cowl4,ratio;cowl5,ratio;cowl6,ratio;cowl7,ratio;cowl8,ratio"},
  {439, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "engine power", "powr1,hp;powr2,hp;powr3,hp;powr4,hp;powr5,hp;powr6,hp;powr7,hp;powr8,hp"},
  {440, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "engine thrust", "thrs1,lb;thrs2,lb;thrs3,lb;thrs4,lb;thrs5,lb;thrs6,lb;thrs7,lb;thrs8,lb"},
  {441, DATA_MASK_NONE, DATA_USE_PROP_ENGINE, nullptr, "engine torque", "trq1,ftlb;trq2,ftlb;trq3,ftlb;trq4,ftlb;trq5,ftlb;trq6,ftlb;trq7,ftlb;trq8,ftlb"},
  {522, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "engine rpm", "engn1,rpm;engn2,rpm;engn3,rpm;engn4,rpm;engn5,rpm;engn6,rpm;engn7,rpm;engn8,rpm"},
  {442, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "prop rpm", "prop1,rpm;prop2,rpm;prop3,rpm;prop4,rpm;prop5,rpm;prop6,rpm;prop7,rpm;prop8,rpm"},
  {443, DATA_MASK_NONE, DATA_USE_PROP_POINT, &inet_struct::getting_prop, "prop pitch", "ptch1,deg;ptch2,deg;ptch3,deg;ptch4,deg;ptch5,deg;ptch6,deg;ptch7,deg;ptch8,deg"},
  {444, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "propwash or jetwash", "wash1,kts;wash2,kts;wash3,kts;wash4,kts;wash5,kts;wash6,kts;wash7,kts;wash8,kts"},
  {446, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "N1", "N1-1,pcnt;N1-2,pcnt;N1-3,pcnt;N1-4,pcnt;N1-5,pcnt;N1-6,pcnt;N1-7,pcnt;N1-8,pcnt"},
  {9, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "N2", "N2-1,pcnt;N2-2,pcnt;N2-3,pcnt;N2-4,pcnt;N2-5,pcnt;N2-6,pcnt;N2-7,pcnt;N2-8,pcnt"},
  {445, DATA_MASK_NONE, DATA_USE_RECIP_ENGINE, nullptr, "manifold pressure", "MP1,inHg;MP2,inHg;MP3,inHg;MP4,inHg;MP5,inHg;MP6,inHg;MP7,inHg;MP8,inHg"},
  {447, DATA_MASK_NONE, DATA_USE_JET_ENGINE, nullptr, "EPR", "EPR1,ratio;EPR2,ratio;EPR3,ratio;EPR4,ratio;EPR5,ratio;EPR6,ratio;EPR7,ratio;EPR8,ratio"},
  {448, "xxxxxxxx", DATA_USE_ENGINE, &inet_struct::getting_FF, "fuel flow", "FF1,lb/h;FF2,lb/h;FF3,lb/h;FF4,lb/h;FF5,lb/h;FF6,lb/h;FF7,lb/h;FF8,lb/h"},
  {450, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "ITT", "ITT1,degC;ITT2,degC;ITT3,degC;ITT4,degC;ITT5,degC;ITT6,degC;ITT7,degC;ITT8,degC"},
  {449, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "EGT", "EGT1,degF;EGT2,degF;EGT3,degF;EGT4,degF;EGT5,degF;EGT6,degF;EGT7,degF;EGT8,degF"},
  {457, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "CHT", "CHT1,degF;CHT2,degF;CHT3,degF;CHT4,degF;CHT5,degF;CHT6,degF;CHT7,degF;CHT8,degF"},
  {451, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "oil pressure", "oilp1,psi;oilp2,psi;oilp3,psi;oilp4,psi;oilp5,psi;oilp6,psi;oilp7,psi;oilp8,psi"},
  {452, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "oil temperature", "oilt1,degF;oilt2,degF;oilt3,degF;oilt4,degF;oilt5,degF;oilt6,degF;oilt7,degF;oilt8,degF"},
  {519, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "generator amperage", "gen1,amp;gen2,amp;gen3,amp;gen4,amp;gen5,amp;gen6,amp;gen7,amp;gen8,amp"},
  {453, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "battery amperage", "batt1,amp;batt2,amp;batt3,amp;batt4,amp;batt5,amp;batt6,amp;batt7,amp;batt8,amp"},
  {454, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "battery voltage", "batt1,volt;batt2,volt;batt3,volt;batt4,volt;batt5,volt;batt6,volt;batt7,volt;batt8,volt"},
  {455, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "fuel pump on/off", "pump1,0/1;pump2,0/1;pump3,0/1;pump4,0/1;pump5,0/1;pump6,0/1;pump7,0/1;pump8,0/1"},
  {456, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "generator on/off", "gen1,0/1;gen2,0/1;gen3,0/1;gen4,0/1;gen5,0/1;gen6,0/1;gen7,0/1;gen8,0/1"},
  {370, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "idle speed lo/hi", "idle1,0/1;idle2,0/1;idle3,0/1;idle4,0/1;idle5,0/1;idle6,0/1;idle7,0/1;idle8,0/1"},
  {10, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "FADEC on/off", "fadc1,0/1;fadc2,0/1;fadc3,0/1;fadc4,0/1;fadc5,0/1;fadc6,0/1;fadc7,0/1;fadc8,0/1"},
  {458, DATA_MASK_NONE, DATA_USE_ENGINE, nullptr, "starter timeout", "strt1,secs;strt2,secs;strt3,secs;strt4,secs;strt5,secs;strt6,secs;strt7,secs;strt8,secs"},
  {476, "xxxxx...", DATA_USE_ALWAYS, nullptr, "payload weights and CG", "payld,lb;fuel,lb;tank1,lb;tank2,lb;tank3,lb;jetsn,lb;;"},
  {477, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "aircraft weights", "empty,lb;total,lb;max,lb;;cg,ftref;;;"},
  {459, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "aero forces", "lift,lb;drag,lb;side,lb;;;;;"},
  {460, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "engine forces", "norml,lb;axial,lb;side,lb;;;;;"},
  {461, DATA_MASK_NONE, DATA_USE_GEAR, nullptr, "landing gear vertical force", "gear1,lb;gear2,lb;gear3,lb;gear4,lb;gear5,lb;gear6,lb;;"},
  {462, DATA_MASK_NONE, DATA_USE_GEAR, nullptr, "landing gear deployment", "gear1,ft;gear2,ft;gear3,ft;gear4,ft;gear5,ft;gear6,ft;;"},
  {463, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "lift over drag and coefficients", "L/D,ratio;;cl,total;cd,total;;;;"},
  {464, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "prop efficiency", "prop1,eff;prop2,eff;prop3,eff;prop4,eff;prop5,eff;prop6,eff;prop7,eff;prop8,eff"},
  {465, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "aileron deflections 1", "wing1,ail1;wing2,ail1;wing3,ail1;wing4,ail1;wing5,ail1;wing6,ail1;wing7,ail1;wing8,ail1"},
  {262, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "aileron deflections 2", "wing1,ail2;wing2,ail2;wing3,ail2;wing4,ail2;wing5,ail2;wing6,ail2;wing7,ail2;wing8,ail2"},
  {466, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "roll spoiler deflections 1", "wing1,spo1;wing2,spo1;wing3,spo1;wing4,spo1;wing5,spo1;wing6,spo1;wing7,spo1;wing8,spo1"},
  {40, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "roll spoiler deflections 2", "wing1,spo2;wing2,spo2;wing3,spo2;wing4,spo2;wing5,spo2;wing6,spo2;wing7,spo2;wing8,spo2"},
  {467, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "elevator deflections", "hstb1,elev;hstb2,elev;;;;;;"},
  {468, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "rudder deflections", "vstb1,rud1;vstb2,rud1;vstb1,rud2;vstb2,rud2;;;;"},
  {469, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_indcons, "yaw brake deflections", "wing1,yawb;wing2,yawb;wing3,yawb;wing4,yawb;wing5,yawb;wing6,yawb;wing7,yawb;wing8,yawb"},
  {470, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "vertical disc cyclic", "vert1,deg;vert2,deg;vert3,deg;vert4,deg;vert5,deg;vert6,deg;vert7,deg;vert8,deg"},
  {471, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "side disc cyclic", "side1,deg;side2,deg;side3,deg;side4,deg;side5,deg;side6,deg;side7,deg;side8,deg"},
  {472, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "cyclic elevator disc tilt", "tilt1,deg;tilt2,deg;tilt3,deg;tilt4,deg;tilt5,deg;tilt6,deg;tilt7,deg;tilt8,deg"},
  {473, DATA_MASK_NONE, DATA_USE_THRUST_POINT, nullptr, "cyclic aileron disc tilt", "tilt1,deg;tilt2,deg;tilt3,deg;tilt4,deg;tilt5,deg;tilt6,deg;tilt7,deg;tilt8,deg"},
  {474, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "cyclic elevator blade pitch", "blad1,deg;blad2,deg;blad3,deg;blad4,deg;blad5,deg;blad6,deg;blad7,deg;blad8,deg"},
  {475, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "cyclic aileron blade pitch", "blad1,deg;blad2,deg;blad3,deg;blad4,deg;blad5,deg;blad6,deg;blad7,deg;blad8,deg"},
  {478, DATA_MASK_NONE, DATA_USE_WING_8_15, nullptr, "ground effect lift, wings", "wing1,lift;wing2,lift;wing3,lift;wing4,lift;wing5,lift;wing6,lift;wing7,lift;wing8,lift"},
  {479, DATA_MASK_NONE, DATA_USE_WING_8_15, nullptr, "ground effect drag, wings", "wing1,drag;wing2,drag;wing3,drag;wing4,drag;wing5,drag;wing6,drag;wing7,drag;wing8,drag"},
  {480, DATA_MASK_NONE, DATA_USE_PARTS_16_19, nullptr, "ground effect lift, stabs", "hstb1,lift;hstb2,lift;vstb1,lift;vstb2,lift;;;;"},
  {481, DATA_MASK_NONE, DATA_USE_PARTS_16_19, nullptr, "ground effect drag, stabs", "hstb1,drag;hstb2,drag;vstb1,drag;vstb2,drag;;;;"},
  {482, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "ground effect lift, props", "prop1,lift;prop2,lift;prop3,lift;prop4,lift;prop5,lift;prop6,lift;prop7,lift;prop8,lift"},
  {483, DATA_MASK_NONE, DATA_USE_PROP_POINT, nullptr, "ground effect drag, props", "prop1,drag;prop2,drag;prop3,drag;prop4,drag;prop5,drag;prop6,drag;prop7,drag;prop8,drag"},
  {484, DATA_MASK_NONE, DATA_USE_WING_8_15, nullptr, "wing lift", "wing1,lb;wing2,lb;wing3,lb;wing4,lb;wing5,lb;wing6,lb;wing7,lb;wing8,lb"},
  {485, DATA_MASK_NONE, DATA_USE_WING_8_15, nullptr, "wing drag", "wing1,lb;wing2,lb;wing3,lb;wing4,lb;wing5,lb;wing6,lb;wing7,lb;wing8,lb"},
  {486, DATA_MASK_NONE, DATA_USE_PARTS_16_19, nullptr, "stab lift", "hstb1,lb;hstb2,lb;vstb1,lb;vstb2,lb;;;;"},
  {487, DATA_MASK_NONE, DATA_USE_PARTS_16_19, nullptr, "stab drag", "hstb1,lb;hstb2,lb;vstb1,lb;vstb2,lb;;;;"},
  {488, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "COM 1 and 2 frequencies", "com1,freq;com1,stby;com2,freq;com2,stby;;;;"},
  {489, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "NAV 1 and 2 frequencies", "nav1,freq;nav1,stby;nav2,freq;nav2,stby;nav1,type;nav2,type;nav1,crs;nav2,crs"},
  {490, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "NAV 1 and 2 OBS", "nav1,obs;nav1,flag;nav2,obs;nav2,flag;;;;"},
  {491, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_nav_NC, "NAV 1 and 2 deflections", "nav1,h-def;nav1,v-def;nav1,rel;nav1,dme;nav2,h-def;nav2,v-def;nav2,rel;nav2,dme"},
  {492, "..xxxxx.", DATA_USE_ALWAYS, &inet_struct::getting_nav_ADF, "ADF 1 and 2 status", "adf1,freq;adf1,card;adf1,rel;;adf2,freq;adf2,card;adf2,rel;"},
  {493, ".xxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_nav_DME, "DME status", "dme,mode;dme,nm;dme,kts;dme,min;dme,has;dme,rcvr;dme3,freq;dme3,has"},
  {494, "..xxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_nav_GPS, "GPS status", "gps,type;gps,index;gps,nm;gps,obs;gps,crs;gps,h-def;gps,flag;gps,rel"},
  {495, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "transponder status", "xpdr,mode;xpdr,code;xpdr,ID;xpdr,light;;;;"},
  {498, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "marker status", "outer,lit;middl,lit;inner,lit;mark,audio;;;;"},
  {499, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "switches 1: electrical", "batt,0/1;avio,0/1;nav,light;bcn,light;strob,light;land,light;HUD,0/1;HUD,brt"},
  {500, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "switches 2: EFIS", "pitot,heat;ice,all;auto,brake;taxi,light;yaw,dampr;astab,0/1;efis1,sel;efis2,sel"},
  {501, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "switches 3: AP/FD/HUD", "prop,sync;arrst,gear;ecam,page;radlt,bug;prrot,0/1;prrot,level;fuel,tank;fethr,mode"},
  {497, ".xx.....", DATA_USE_ALWAYS, &inet_struct::getting_FD, "flight director and selectors", "fd,mode;fd,pitch;fd,roll;HSI,sel;RMI,sel;audio,sel;map,range;"},
  {506, "xxxxxxx.", DATA_USE_ALWAYS, &inet_struct::getting_annuns, "annunciators 1", "ann1,code;ann2,code;ann3,code;ann4,code;ann5,code;ann6,code;ann7,code;prop,test"},
  {507, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_annuns, "annunciators 2", "ann8,code;ann9,code;ann10,code;ann11,code;ann12,code;ann13,code;ann14,code;ann15,code"},
  {496, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_auto_mode, "autopilot modes", "thro,mode;hdng,mode;alt,mode;hnav,mode;vnav,mode;back,crs;;"},
  {201, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "autopilot values", "spd,hold;hdg,hold;vvi,hold;alt,dial;alt,hold;pitch,hold;;"},
  {503, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "weapon status", "hdng,delta;ptch,delta;R,rad/s;Q,rad/s;ruddr,ratio;elev,ratio;V,m/s;dist,m"},
  {502, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "pressurization status", "cabin,alt;cabin,vvi;cabin,altac;cabin,vviac;test,secs;bleed,mode;;"},
  {505, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "warning status", "annun,test;mastr,accpt;mastr,cautn;gear,warn;stall,warn;rotor,warn;;"},
  {524, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "failures", "fail,word1;fail,word2;fail,word3;fail,word4;fail,word5;fail,word6;;"},
  {579, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "ice status", "pitot,lice;pitot,rice;AOA,ice;prop,ice;inlet,ice;windw,ice;frame,ice;"},
  {508, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "speed limits", "Vso,kts;Vs,kts;Vfe,kts;Vle,kts;Vno,kts;Vne,kts;Mmo,Mach;"},
  {509, DATA_MASK_NONE, DATA_USE_ALWAYS, nullptr, "control hardware", "pedal,nobrk;pedal,brake;pfc,yoke;pfc,pedal;pfc,throt;pfc,cntr;pfc,swtch;pfc,togl"},
  {504, "xxxxxxx.", DATA_USE_ALWAYS, &inet_struct::getting_camera, "camera location", "x,m;y,m;z,m;pitch,deg;hding,deg;roll,deg;;"},
  {7, "xxxxx...", DATA_USE_ALWAYS, &inet_struct::getting_terrain, "ground location", "x,m;y,m;z,m;nrm,x;nrm,z;;;"},
  {14, "xxxxxxxx", DATA_USE_ALWAYS, &inet_struct::getting_avidyne, "primary flight display", "left,hilit;right,hilit;alt,hilit;src1,sel;src2,sel;src3,sel;hsi,mode;map,range"},
};
// clang-format on

// ---- the values a received row may hold ---------------------------------------------------------

// The values one position of a received row may hold, in the row's units (the set's factor
// already applied, as the row travels): what the field behind it can physically hold. A value
// outside, or one that is not a finite number, is refused and not applied; for an int position the
// whole number is tested. Senders of other labels check their values against the same named
// ranges.
struct data_range_struct {
  float lo, hi;
};

namespace data_range {
inline constexpr float kLimit = 9.9e9f;  // what any value of a row may reach (the output limit)
// Generic.
inline constexpr data_range_struct ANY{-kLimit, kLimit};   // nothing lasting is stored there
inline constexpr data_range_struct POS{0.0f, kLimit};      // a size or a distance
inline constexpr data_range_struct RATIO{0.0f, 1.0f};
inline constexpr data_range_struct SIGNED{-1.0f, 1.0f};    // a control from one stop to the other
inline constexpr data_range_struct SWITCH{0.0f, 1.0f};
inline constexpr data_range_struct INT{-2147483648.0f, 2147483520.0f};  // bit words
inline constexpr data_range_struct COUNT{0.0f, 1.0e7f};
inline constexpr data_range_struct CODE{0.0f, 1.0e6f};     // frequencies and annunciator codes
// Time.
inline constexpr data_range_struct SECS{0.0f, 1.0e9f};
inline constexpr data_range_struct HOURS{0.0f, 24.0f};     // a time of day
inline constexpr data_range_struct SIM_RATE{0.0f, 100.0f};
// Position and attitude, degrees.
inline constexpr data_range_struct LAT{-90.0f, 90.0f};
inline constexpr data_range_struct LON{-180.0f, 180.0f};
inline constexpr data_range_struct PITCH{-90.0f, 90.0f};
inline constexpr data_range_struct ANGLE{-180.0f, 180.0f};  // roll, flow angles, deflections
inline constexpr data_range_struct HEADING{-360.0f, 360.0f};
inline constexpr data_range_struct DEG_S{-36000.0f, 36000.0f};
inline constexpr data_range_struct DEG_S2{-1.0e6f, 1.0e6f};
inline constexpr data_range_struct ALT_FT{-50000.0f, 1.2e8f};  // from the deepest sea to far orbit
inline constexpr data_range_struct LOCAL_M{-1.0e9f, 1.0e9f};   // the local frame's coordinates
inline constexpr data_range_struct NM{0.0f, 1.0e6f};
inline constexpr data_range_struct DOTS{-100.0f, 100.0f};
// Speeds and loads.
inline constexpr data_range_struct KTS{0.0f, 30000.0f};    // beyond orbital speed
inline constexpr data_range_struct MPH{0.0f, 35000.0f};
inline constexpr data_range_struct KTS_SIGNED{-30000.0f, 30000.0f};
inline constexpr data_range_struct FPM{-1.0e6f, 1.0e6f};
inline constexpr data_range_struct MACH{0.0f, 50.0f};
inline constexpr data_range_struct G{-100.0f, 100.0f};
// Air and engines.
inline constexpr data_range_struct INHG{0.0f, 60.0f};
inline constexpr data_range_struct CEL{-273.15f, 5000.0f};
inline constexpr data_range_struct DEGF{-459.67f, 10000.0f};
inline constexpr data_range_struct GRAV_FTS2{0.0f, 1000.0f};
inline constexpr data_range_struct DENSITY{0.0f, 100.0f};  // ratios to sea-level density
inline constexpr data_range_struct PSF{0.0f, 1.0e7f};
inline constexpr data_range_struct RPM{-50000.0f, 50000.0f};  // beyond the fastest turbine
inline constexpr data_range_struct PCT{0.0f, 1000.0f};
inline constexpr data_range_struct MP_INHG{0.0f, 200.0f};
inline constexpr data_range_struct EPR{0.0f, 100.0f};
inline constexpr data_range_struct LBH{0.0f, 1.0e7f};
inline constexpr data_range_struct PSI{0.0f, 1.0e4f};
inline constexpr data_range_struct AMP{-1.0e5f, 1.0e5f};
inline constexpr data_range_struct VOLT{0.0f, 1.0e4f};
inline constexpr data_range_struct COEF{-100.0f, 100.0f};  // coefficients, efficiencies, L/D shares
inline constexpr data_range_struct L_OVER_D{-1.0e4f, 1.0e4f};
// Masses, pounds: the aircraft's own masses must stay above zero.
inline constexpr data_range_struct LB{0.0f, 1.0e7f};
inline constexpr data_range_struct LB_AIRCRAFT{1.0f, 1.0e7f};
inline constexpr data_range_struct CG_FT{-1000.0f, 1000.0f};
inline constexpr data_range_struct GEAR_FT{-100.0f, 100.0f};
// Selectors: the values their switches offer.
inline constexpr data_range_struct SEL_0_2{0.0f, 2.0f};
inline constexpr data_range_struct SEL_0_3{0.0f, 3.0f};
inline constexpr data_range_struct SEL_0_4{0.0f, 4.0f};
inline constexpr data_range_struct SEL_0_6{0.0f, 6.0f};
inline constexpr data_range_struct SEL_0_9{0.0f, 9.0f};
inline constexpr data_range_struct SEL_0_10{0.0f, 10.0f};
inline constexpr data_range_struct AUDIO_SEL{0.0f, 11.0f};  // receivers 0..5, the COM radios 10, 11
inline constexpr data_range_struct GPS_TYPE{0.0f, 13.0f};   // 1 airport .. 13 flight plan
inline constexpr data_range_struct NAV_TYPE{0.0f, 21.0f};   // station types, 21 the GPS
inline constexpr data_range_struct NAV_INDEX{-1.0f, 1.0e7f};
inline constexpr data_range_struct SQUAWK{0.0f, 7777.0f};
// The settings a GSET message sets, by its index 0..21: what their windows offer (a colour depth
// is 16 or 32 alone; the screen turns take any whole number).
inline constexpr data_range_struct GSET[] = {
    {0.0f, 5.0f},      {640.0f, 9999.0f}, {480.0f, 9999.0f}, {16.0f, 32.0f},  {0.0f, 1.0f},
    {1.0f, 10.0f},     {0.0f, 4.0f},      {0.0f, 6.0f},      {0.0f, 3.0f},    {0.0f, 1.0f},
    {0.0f, 1.0f},      {0.0f, 1.0f},      {0.0f, 1.0f},      {0.0f, 1.0f},    {0.0f, 1.0f},
    {-180.0f, 180.0f}, {-9.9f, 9.9f},     {-180.0f, 180.0f}, {-9.9f, 9.9f},   {15.0f, 160.0f},
    INT,               INT,
};
// Cloud and wind layer heights of a status message, metres above sea level.
inline constexpr data_range_struct LAYER_M{-1000.0f, 100000.0f};
// Elevations of an aircraft or object message, metres above sea level.
inline constexpr data_range_struct ELE_M{-1000.0f, 1.0e7f};
// Masses of a status message, kilograms.
inline constexpr data_range_struct KG{0.0f, 5.0e6f};

// The ranges of every position of every set, beside the sets' table above.
// clang-format off
inline constexpr data_range_struct TABLE[DATA_SET_COUNT][DATA_POSITIONS] = {
  /*   0 */ {ANY, SIM_RATE, ANY, COUNT, COUNT, COUNT, COUNT, COUNT},
  /*   1 */ {SECS, SECS, HOURS, HOURS, ANY, ANY, ANY, SWITCH},
  /*   2 */ {KTS, KTS, MPH, MPH, FPM, ANY, KTS, MPH},
  /*   3 */ {MACH, G, G, G, ANY, ANY, ANY, ANY},
  /*   4 */ {INHG, CEL, ANY, ANY, ANY, ANY, ANY, ANY},
  /*   5 */ {INHG, CEL, CEL, GRAV_FTS2, DENSITY, PSF, KTS, RATIO},
  /*   6 */ {INHG, DENSITY, ANY, RATIO, RATIO, ANY, RATIO, RATIO},
  /*   7 */ {SIGNED, SIGNED, SIGNED, RATIO, SIGNED, ANY, ANY, ANY},
  /*   8 */ {SIGNED, SIGNED, SIGNED, ANY, ANY, ANY, ANY, ANY},
  /*   9 */ {SIGNED, SIGNED, SIGNED, ANGLE, ANY, ANY, ANY, ANY},
  /*  10 */ {RATIO, ANGLE, ANGLE, ANGLE, ANGLE, SIGNED, ANY, ANY},
  /*  11 */ {SIGNED, SIGNED, SIGNED, SIGNED, RATIO, RATIO, RATIO, {-0.5f, 1.0f}},
  /*  12 */ {SWITCH, RATIO, RATIO, RATIO, ANY, ANY, ANY, ANY},
  /*  13 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  14 */ {DEG_S2, DEG_S2, DEG_S2, ANY, ANY, ANY, ANY, ANY},
  /*  15 */ {DEG_S, DEG_S, DEG_S, ANY, ANY, ANY, ANY, ANY},
  /*  16 */ {PITCH, ANGLE, HEADING, HEADING, ANGLE, HEADING, ANY, ANY},
  /*  17 */ {ANGLE, ANGLE, HEADING, PITCH, ANY, ANY, ANY, ANGLE},
  /*  18 */ {LAT, LON, ALT_FT, ALT_FT, ANY, ALT_FT, LAT, LON},
  /*  19 */ {LOCAL_M, LOCAL_M, LOCAL_M, ANY, ANY, ANY, POS, POS},
  /*  20 */ {LAT, LAT, LAT, LAT, LAT, LAT, LAT, LAT},
  /*  21 */ {LON, LON, LON, LON, LON, LON, LON, LON},
  /*  22 */ {ALT_FT, ALT_FT, ALT_FT, ALT_FT, ALT_FT, ALT_FT, ALT_FT, ALT_FT},
  /*  23 */ {RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO},
  /*  24 */ {SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3},
  /*  25 */ {RPM, RPM, RPM, RPM, RPM, RPM, RPM, RPM},
  /*  26 */ {RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO},
  /*  27 */ {RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO},
  /*  28 */ {SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3, SEL_0_3},
  /*  29 */ {RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO},
  /*  30 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  31 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  32 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  33 */ {RPM, RPM, RPM, RPM, RPM, RPM, RPM, RPM},
  /*  34 */ {RPM, RPM, RPM, RPM, RPM, RPM, RPM, RPM},
  /*  35 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  36 */ {KTS_SIGNED, KTS_SIGNED, KTS_SIGNED, KTS_SIGNED, KTS_SIGNED, KTS_SIGNED, KTS_SIGNED, KTS_SIGNED},
  /*  37 */ {PCT, PCT, PCT, PCT, PCT, PCT, PCT, PCT},
  /*  38 */ {PCT, PCT, PCT, PCT, PCT, PCT, PCT, PCT},
  /*  39 */ {MP_INHG, MP_INHG, MP_INHG, MP_INHG, MP_INHG, MP_INHG, MP_INHG, MP_INHG},
  /*  40 */ {EPR, EPR, EPR, EPR, EPR, EPR, EPR, EPR},
  /*  41 */ {LBH, LBH, LBH, LBH, LBH, LBH, LBH, LBH},
  /*  42 */ {CEL, CEL, CEL, CEL, CEL, CEL, CEL, CEL},
  /*  43 */ {DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF},
  /*  44 */ {DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF},
  /*  45 */ {PSI, PSI, PSI, PSI, PSI, PSI, PSI, PSI},
  /*  46 */ {DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF, DEGF},
  /*  47 */ {AMP, AMP, AMP, AMP, AMP, AMP, AMP, AMP},
  /*  48 */ {AMP, AMP, AMP, AMP, AMP, AMP, AMP, AMP},
  /*  49 */ {VOLT, VOLT, VOLT, VOLT, VOLT, VOLT, VOLT, VOLT},
  /*  50 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH},
  /*  51 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH},
  /*  52 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH},
  /*  53 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH},
  /*  54 */ {SECS, SECS, SECS, SECS, SECS, SECS, SECS, SECS},
  /*  55 */ {LB, LB, LB, LB, LB, LB, ANY, ANY},
  /*  56 */ {LB_AIRCRAFT, LB_AIRCRAFT, LB_AIRCRAFT, ANY, CG_FT, ANY, ANY, ANY},
  /*  57 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  58 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  59 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  60 */ {GEAR_FT, GEAR_FT, GEAR_FT, GEAR_FT, GEAR_FT, GEAR_FT, ANY, ANY},
  /*  61 */ {L_OVER_D, ANY, COEF, COEF, ANY, ANY, ANY, ANY},
  /*  62 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  63 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  64 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  65 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  66 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  67 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  68 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  69 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  70 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  71 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  72 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  73 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  74 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  75 */ {ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE, ANGLE},
  /*  76 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  77 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  78 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  79 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  80 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  81 */ {COEF, COEF, COEF, COEF, COEF, COEF, COEF, COEF},
  /*  82 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  83 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  84 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  85 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /*  86 */ {CODE, CODE, CODE, CODE, ANY, ANY, ANY, ANY},
  /*  87 */ {CODE, CODE, CODE, CODE, NAV_TYPE, NAV_TYPE, HEADING, HEADING},
  /*  88 */ {HEADING, SEL_0_2, HEADING, SEL_0_2, ANY, ANY, ANY, ANY},
  /*  89 */ {DOTS, DOTS, HEADING, NM, DOTS, DOTS, HEADING, NM},
  /*  90 */ {CODE, HEADING, HEADING, ANY, CODE, HEADING, HEADING, ANY},
  /*  91 */ {SEL_0_2, NM, KTS_SIGNED, SECS, SWITCH, SWITCH, CODE, SWITCH},
  /*  92 */ {GPS_TYPE, NAV_INDEX, NM, HEADING, HEADING, DOTS, SEL_0_2, HEADING},
  /*  93 */ {SEL_0_4, SQUAWK, SWITCH, RATIO, ANY, ANY, ANY, ANY},
  /*  94 */ {SWITCH, SWITCH, SWITCH, SWITCH, ANY, ANY, ANY, ANY},
  /*  95 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, RATIO},
  /*  96 */ {SWITCH, SWITCH, SEL_0_10, SWITCH, SWITCH, SWITCH, SEL_0_2, SEL_0_2},
  /*  97 */ {SWITCH, SWITCH, SEL_0_4, ALT_FT, SWITCH, SEL_0_10, SEL_0_4, SEL_0_10},
  /*  98 */ {SEL_0_2, PITCH, ANGLE, SEL_0_2, SEL_0_2, AUDIO_SEL, SEL_0_6, ANY},
  /*  99 */ {CODE, CODE, CODE, CODE, CODE, CODE, CODE, SECS},
  /* 100 */ {CODE, CODE, CODE, CODE, CODE, CODE, CODE, CODE},
  /* 101 */ {SEL_0_9, SEL_0_9, SEL_0_9, SEL_0_9, SEL_0_9, SWITCH, ANY, ANY},
  /* 102 */ {KTS, HEADING, FPM, ALT_FT, ALT_FT, PITCH, ANY, ANY},
  /* 103 */ {ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY},
  /* 104 */ {ALT_FT, FPM, ALT_FT, FPM, SECS, SEL_0_10, ANY, ANY},
  /* 105 */ {SECS, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, ANY, ANY},
  /* 106 */ {INT, INT, INT, INT, INT, INT, ANY, ANY},
  /* 107 */ {RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, RATIO, ANY},
  /* 108 */ {KTS, KTS, KTS, KTS, KTS, KTS, MACH, ANY},
  /* 109 */ {SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH, SWITCH},
  /* 110 */ {LOCAL_M, LOCAL_M, LOCAL_M, PITCH, HEADING, ANGLE, ANY, ANY},
  /* 111 */ {LOCAL_M, LOCAL_M, LOCAL_M, SIGNED, SIGNED, ANY, ANY, ANY},
  /* 112 */ {SEL_0_10, SEL_0_10, SEL_0_10, SEL_0_2, SEL_0_2, SEL_0_2, SEL_0_2, SEL_0_6},
};
// clang-format on
}  // namespace data_range

inline constexpr const auto& DATA_RANGE_TABLE = data_range::TABLE;

// Whether a received value is one position (0..7) of set `index` (0..112) may take: finite and
// within its range; for an int position its whole number.
bool DATA_value_in_range(int index, int position, float value, bool is_int);

// One value position of a set as a call sees it. Exactly one of `f` and `i` is set: a float
// variable read times `factor` and stored divided by it, or an int variable (factor DATA_IS_INT)
// that takes the received whole number. What either may take is DATA_RANGE_TABLE's.
struct data_pos_struct {
  float* f = nullptr;
  int* i = nullptr;
  float factor = 1.0f;
};

// What a call hands to the router: the fixed part and the eight positions of this moment.
struct data_set_struct {
  int index = -1;
  const data_set_fixed_struct* fixed = nullptr;
  int* flag = nullptr;  // the set's input flag, or `temp_flag` for a set without one
  data_pos_struct pos[DATA_POSITIONS];
  // The call's own storage: temporaries (frame rate, wind, weapon values) and the flag of a set
  // without one; received values written here have no lasting effect.
  float temp[DATA_POSITIONS] = {};
  float temp_factor[DATA_POSITIONS] = {};
  int temp_flag = 0;
};

// Fills `out` with set `index` (0..112) as it reads now; false, with `out` untouched, for any
// other number.
bool DATA_describe(int index, data_set_struct* out);
