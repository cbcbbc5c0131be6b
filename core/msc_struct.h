// The miscellaneous run record: the user's local airport and runway, the AI options, the
// stability tests, the crash damping, the radio-chatter pacing, the checklist position, the
// local-airport visibility grid and the pilot logbook.
//
// One global instance, `msc` (defined with the other globals). Zero at load; start-up clears it
// with memset, the general initialisation sets the default airport and the logbook name, the
// preferences and situations restore the saved part, and start-up reads the logbook. Main
// thread only.
#pragma once
#include <type_traits>

inline constexpr int MSC_APT_ID_CHARS = 5;         // identifier of up to 4 characters
inline constexpr int MSC_BUCKET_CELLS = 1000;      // visibility grid over the local airport
inline constexpr int MSC_LOG_ENTRIES = 5000;
inline constexpr int MSC_LOG_PILOT_CHARS = 40;     // pilot name, also the logbook file name
inline constexpr int MSC_LOG_TAIL_CHARS = 7;
inline constexpr int MSC_LOG_ACFT_CHARS = 40;

struct msc_struct {
  // The user's airport and runway.
  char apt_id_str[MSC_APT_ID_CHARS];
  int loc_apt_wrl;                 // local airport, index into the airport vector
  int lcl_rwy_ram;                 // runway of that airport
  int backwards;                   // start from the runway's other end
  int plt_apt_wrl;                 // airport the airport window points at
  float loc_apt_min_x, loc_apt_max_x, loc_apt_min_z, loc_apt_max_z;  // its box, local metres
  unsigned char bucket_code[MSC_BUCKET_CELLS][MSC_BUCKET_CELLS];      // 0 not yet worked out

  // AI options and the AI's chosen airport.
  int ai_flys, ai_views, ai_opens;
  int ai_apt_wrl_use, ai_rwy_wrl_use, ai_directn_use;

  // Flight-model tests and crash damping.
  int stab_ptch_test, stab_hdng_test;  // 2 kick once, 1 report
  float crash_damp_timeout;        // totl_time until which rates are damped

  // Panel, radio and checklist.
  int show_hotspots;               // outline every click box of the panel
  float radio_busy_fac;            // 0..1
  int checklist_max, checklist_now;

  // Pilot logbook; entries 0..log_index are in use.
  int log_index;                   // -1 when empty
  char log_pilot[MSC_LOG_PILOT_CHARS];
  int log_date[MSC_LOG_ENTRIES];   // YYMMDD, year - 2000
  char log_tail[MSC_LOG_ENTRIES][MSC_LOG_TAIL_CHARS];
  char log_acft[MSC_LOG_ENTRIES][MSC_LOG_ACFT_CHARS];
  char log_depa[MSC_LOG_ENTRIES][MSC_APT_ID_CHARS];
  char log_dest[MSC_LOG_ENTRIES][MSC_APT_ID_CHARS];
  int log_numb_land[MSC_LOG_ENTRIES];
  float log_flit_time[MSC_LOG_ENTRIES], log_nigt_time[MSC_LOG_ENTRIES];  // hours
  float log_inst_time[MSC_LOG_ENTRIES], log_xcnt_time[MSC_LOG_ENTRIES];
};

static_assert(std::is_trivially_copyable_v<msc_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern msc_struct msc;
