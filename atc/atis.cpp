// The weather broadcast: information letter, time, sky, visibility, precipitation, temperature,
// wind, altimeter and the runway in use.
#include "atc/atis.h"

#include <string>

#include "atc/atc_phrases.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "shell/sound_entry.h"

namespace {

// Truncated toward zero; NaN gives 0, the ends of the int range hold what lies beyond.
int atis_trunc(double v) {
  // NaN is the one value unequal to itself. It has to leave before the cast below, whose result is
  // undefined for NaN and for values beyond the int range.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

void atis_int(std::string* s, int v) {
  std::string num;
  int_to_str(v, &num, 0, 0);
  *s += num;
}

// A cloud base above the field, in feet: to 50 ft up to 1000 ft, to 100 ft up to 10000 ft and to
// 500 ft above.
int atis_base_ft(int h_ft) {
  // The height picks the step and the quotient is rounded to the nearest whole step. 1234 ft takes
  // step 100, so 12.34 becomes 12 and 1200 is read; 10400 ft takes step 500, so 20.8 becomes 21
  // and 10500 is read.
  const int step = h_ft <= 1000 ? 50 : h_ft <= 10000 ? 100 : 500;
  return intround(static_cast<float>(double(h_ft) / step)) * step;
}

}  // namespace

void get_ATIS(int apt_wrl_use) {
  if (apt_wrl_use < 0 || static_cast<size_t>(apt_wrl_use) >= vec_apt.size()) {
    xer << "ATC: no weather broadcast for airport index " << apt_wrl_use << "\n";
    xer.flush();
    return;
  }
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl_use)];

  const float h_report = apt.ele;
  // These locals start from the simulation's own atmosphere. get_METAR receives their addresses,
  // so real weather replaces the copies and leaves atm and con as they are.
  float wxr_time = mnw.zulu_time;
  int wxr_cld_typ[2] = {atm.cld_type[0], atm.cld_type[1]};
  float wxr_baseMSL[2] = {atm.base_h_MSL[0], atm.base_h_MSL[1]};
  float wxr_topsMSL[2] = {atm.tops_h_MSL[0], atm.tops_h_MSL[1]};
  float wxr_vis = atm.vis_rep;
  int wxr_obsvis = 0, wxr_obsden = 0;
  float wxr_temp_SL = con.sl_T_cel;
  float wxr_dewp_SL = atm.dewp_sea_C;
  float wxr_wnd_dir_mag = atm.set_wind_dir_mag[0];
  float wxr_wndspd = atm.set_wind_spd_kts[0];
  float wxr_shrspd = atm.set_shear_spd_kts[0];
  float wxr_baro = con.sl_P_pas * con.pasto_hg;
  // The report is looked up at the first runway's position, so an airport without runways keeps
  // the simulated values even with real weather on.
  if (atm.use_rwx && !apt.rwy.empty())
    get_METAR(apt.rwy[0].lat, apt.rwy[0].lon, &wxr_time, wxr_cld_typ, wxr_baseMSL, wxr_topsMSL,
              &wxr_vis, &wxr_obsvis, &wxr_obsden, &wxr_temp_SL, &wxr_dewp_SL, &wxr_wnd_dir_mag,
              &wxr_wndspd, &wxr_shrspd, &wxr_baro);
  // Two degrees cooler per 1000 ft of field elevation.
  const double wxr_temp_AF = double(wxr_temp_SL) - double(h_report) * con.mtrstoft * 2.0 * 0.001;

  // Drawn once and kept, because the closing sentence must repeat the letter given at the start.
  std::string phon;
  get_phonetic(code_to_char(int_rand(11, 36)), &phon);

  std::string s = apt.apt_name;
  s += " information ";
  s += phon;
  s += ". ";
  // Seconds of the day become whole hours by integer division: 50000 s gives 13, and the minutes
  // are dropped.
  atis_int(&s, atis_trunc(wxr_time) / 3600);
  s += " hundred zooloo weather. ";

  if (wxr_cld_typ[0] == 0 && wxr_cld_typ[1] == 0) {
    s += "Sky clear ";
  } else {
    s += "Sky conditions ";
    for (int c = 0; c < 2; c++) {
      // An absent lower layer is skipped on its own, so a sky with only the second layer is still
      // read out.
      if (wxr_cld_typ[c] == 0) continue;
      atis_int(&s, atis_base_ft(intround(
                       static_cast<float>((double(wxr_baseMSL[c]) - h_report) * con.mtrstoft))));
      const int t = wxr_cld_typ[c];
      if (t >= 1 && t <= 3) s += " scattered ";
      if (t == 4) s += " broken ";
      if (t == 5) s += " overcast ";
    }
  }

  // Above 0.9 nm whole miles are read, so 0.95 gives 1. At or below it the range is read in feet
  // to the nearest 100: 926 m is 3038 ft and reads 3000.
  const double vis_nm = double(wxr_vis) * con.mtrstonm;
  if (vis_nm > 0.9) {
    s += "visibility ";
    atis_int(&s, intround(static_cast<float>(vis_nm)));
  } else {
    s += "R V R ";
    const int vis_ft = intround(static_cast<float>(double(wxr_vis) * con.mtrstoft));
    atis_int(&s, intround(static_cast<float>(vis_ft / 100.0)) * 100);
  }

  // wxr_obsvis starts at 0 and only get_METAR can raise it. The field temperature chooses the
  // word: 5 degrees at sea level is -3 at a 4000 ft field, which gives snow.
  if (wxr_obsvis <= 0)
    s += ". ";
  else
    s += wxr_temp_AF > 0.0 ? ", rain. " : ", snow. ";

  s += "Temperature ";
  atis_int(&s, atis_trunc(wxr_temp_AF));
  s += " ";
  s += "dewpoint ";
  atis_int(&s, atis_trunc(wxr_dewp_SL));
  s += ". ";

  app_wind_string(&s, atis_trunc(wxr_wnd_dir_mag), atis_trunc(wxr_wndspd), 0,
                  atis_trunc(wxr_shrspd));
  s += ", ";
  app_altimeter_string(&s, wxr_baro);
  s += ". ";

  if (!apt.rwy.empty()) {
    s += "Arriving and departing ";
    app_current_rway_string(&s, apt_wrl_use, 1);
    s += ". ";
  }
  s += "Advise on initial contact you have ";
  s += phon;
  s += ".";
  SPEECH_speakstring(s, 1);
}
