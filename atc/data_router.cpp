// The data row router: output values, UDP rows, file lines and headings, graph samples, screen
// rows and labels, and the application of received rows.
#include "atc/data_router.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "atc/data_output.h"
#include "core/alert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"

float empty_slot = DATA_EMPTY;
float v1_global_rcv = DATA_EMPTY, v2_global_rcv = DATA_EMPTY, v3_global_rcv = DATA_EMPTY,
      v4_global_rcv = DATA_EMPTY, v5_global_rcv = DATA_EMPTY, v6_global_rcv = DATA_EMPTY,
      v7_global_rcv = DATA_EMPTY, v8_global_rcv = DATA_EMPTY;

float grf_data[DATA_GRAPH_SLOTS][DATA_POSITIONS][DATA_GRAPH_SAMPLES];
float grf_time[DATA_GRAPH_SAMPLES];
float grf_time_start = 0.0f;
int cntr = 0;

namespace {

// Colours and fonts of the data screens.
inline constexpr int kValueColor = 40;
inline constexpr int kDescriptionColor = 37;
inline constexpr int kGraphColors[DATA_POSITIONS] = {53, 58, 44, 43, 65, 45, 48, 63};
inline constexpr int kNumberFont = 101;
inline constexpr int kTextFont = 100;
inline constexpr int kValueDigits = 5;
inline constexpr int kColumnWidth = 12;    // characters of one column of the label block
// A screen column holds a value of kValueDigits digits: the cell of its sign, its digits and the
// room of its point (shell/ogl_text.h), then a cell clear before the next column, so that a minus
// never joins the digits before it.
inline constexpr float kNumberPitch = 6.0f;  // the pitch of kNumberFont
inline constexpr float kValueIndent = kNumberPitch;
inline constexpr float kColumnPitch = kNumberPitch * (kValueDigits + 2) + 2.0f;
// The whole row, from its x0 to the end of its last value's last cell.
inline constexpr float kRowDx = kValueIndent + kColumnPitch * (DATA_POSITIONS - 1) +
                                kNumberPitch * kValueDigits + 3.0f;
inline constexpr int kScreenRowsPerColumn = 8;

// What applying the current row refused, filled by mode 0 for DATA_apply_row.
struct data_apply_note_struct {
  int refused = 0;
  std::string reason;
  bool first_three = false;
};
data_apply_note_struct g_apply;

float* const kReceived[DATA_POSITIONS] = {&v1_global_rcv, &v2_global_rcv, &v3_global_rcv,
                                          &v4_global_rcv, &v5_global_rcv, &v6_global_rcv,
                                          &v7_global_rcv, &v8_global_rcv};

bool near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }
bool is_empty_value(float v) { return near(v, DATA_EMPTY, 0.001f); }

// Where screen row r of the on-screen sets sits: two columns of eight rows, at the screen's left
// and right edges.
void screen_place(int r, float* x0, float* y) {
  if (r < kScreenRowsPerColumn) {
    *x0 = 3.0f - mnw.x_off;
  } else {
    *x0 = mnw.x_off + 1021.0f - kRowDx;
    r -= kScreenRowsPerColumn;
  }
  *y = 725.0f - 38.0f * static_cast<float>(r) + mnw.y_off;
}

// The label with its blank columns: by text, and by the positions the aircraft lacks.
data_label_struct label_for(const data_set_struct& set, const std::string& text) {
  data_label_struct l = DATA_split_label(text);
  for (int k = 0; k < DATA_POSITIONS; ++k)
    if (!use_data(set.fixed->use_type, k)) l.line1[k].clear();
  return l;
}

std::string underscored(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

// A received whole number for an int variable: truncated and held to the int range.
int saturated_int(float r) {
  if (r >= 2147483520.0f) return INT_MAX;  // the largest float below 2^31
  if (r <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(r);
}

void trace_built_row(const data_set_struct& set, int slot, const float (&value)[DATA_POSITIONS]) {
  xer << "OK we are building up our net_data struct, filling net_data[" << slot
      << "] with index=" << set.index << " with variables ";
  for (int k = 0; k < DATA_POSITIONS; ++k) {
    xer << net_data[slot].data[k] << " (input=" << value[k] << ", conv=" << set.pos[k].factor
        << ", use=" << use_data(set.fixed->use_type, k) << (k < DATA_POSITIONS - 1 ? ") " : ")\n");
  }
}

void trace_applied_row(const data_set_struct& set) {
  xer << "We are now recieving UDP data into index #" << set.index << ".\n";
  xer << "The data is (looked at as floats): ";
  for (int k = 0; k < DATA_POSITIONS; ++k) {
    const data_pos_struct& p = set.pos[k];
    xer << (p.i ? static_cast<float>(*p.i) : *p.f) << (k < DATA_POSITIONS - 1 ? " " : "");
  }
  xer << ". (-999.0=do not apply)\n";
  xer << "                       conversion: ";
  for (int k = 0; k < DATA_POSITIONS; ++k)
    xer << set.pos[k].factor << (k < DATA_POSITIONS - 1 ? " " : "");
  xer << ". (-998.0=integer)\n";
  xer << "   Let this input control Aviorna: " << *set.flag
      << ". (0/1 for yes/no if not -990) Data inputs with an 'x' can control the sim, others do "
         "not: "
      << set.fixed->mask << ".\n\n";
}

// Positions that hold where the aircraft is and how it lies, or where the loaded region lies.
// The flight derives them from its own state every step, so storing a received value would only
// shift the world under the aircraft (the region's corner) or be overwritten the next step; an
// aircraft is moved by VEH1 and VEHA, which keep the region with it.
enum data_location_kind { kNotLocation = 0, kLocation, kAttitude, kRegionCorner };

data_location_kind location_kind(int set, int k) {
  switch (set) {
    case 16: return k < 4 ? kAttitude : kNotLocation;      // pitch, roll, true and magnetic heading
    case 18: return k >= 6 ? kRegionCorner : kLocation;    // latitude .. indicated altitude
    case 19: return k < 3 ? kLocation : kNotLocation;      // local x, y, z
    case 20: case 21: case 22: return kLocation;           // every aircraft's position
    default: return kNotLocation;
  }
}

const char* location_reason(data_location_kind kind) {
  switch (kind) {
    case kAttitude: return "is the aircraft's attitude, which its flight keeps";
    case kRegionCorner: return "is the loaded region's corner, which follows the aircraft";
    default: return "is an aircraft's position, which its flight keeps";
  }
}

// Mode 0. Notes in g_apply what it refused and whether any of positions 1..3 was applied (the
// position guard's question).
void apply_received(const data_set_struct& set) {
  for (int k = 0; k < DATA_POSITIONS; ++k) {
    const float r = *kReceived[k];
    if (std::fabs(r - DATA_EMPTY) <= 0.01f) continue;
    const data_pos_struct& p = set.pos[k];
    const bool stored_as_int = p.i != nullptr;
    bool ok = DATA_value_in_range(set.index, k, r, stored_as_int);
    // A value in range whose division by the factor leaves the numbers is refused all the same.
    if (ok && !stored_as_int && p.f != &empty_slot && !std::isfinite(r / p.factor)) ok = false;
    const data_location_kind kind = location_kind(set.index, k);
    if (ok && kind != kNotLocation) {
      if (k < 3) g_apply.first_three = true;
      if (g_apply.refused++ == 0) {
        char why[200];
        std::snprintf(why, sizeof why,
                      "set %d value %d (%g) %s, not applied; VEH1 or VEHA move an aircraft",
                      set.index, k + 1, static_cast<double>(r), location_reason(kind));
        g_apply.reason = why;
      }
      continue;
    }
    if (!ok) {
      if (g_apply.refused++ == 0) {
        const data_range_struct& range = DATA_RANGE_TABLE[set.index][k];
        char why[160];
        std::snprintf(why, sizeof why, "set %d value %d (%g) is outside %g..%g, not applied",
                      set.index, k + 1, static_cast<double>(r), static_cast<double>(range.lo),
                      static_cast<double>(range.hi));
        g_apply.reason = why;
      }
      continue;
    }
    if (stored_as_int) *p.i = saturated_int(r);
    else if (p.f != &empty_slot) *p.f = r / p.factor;
    // An empty position stores nothing, but the set's input still counts as taken.
    if (set.fixed->mask[k] == 'x') *set.flag = 1;
  }
  if (mnw.track_net) trace_applied_row(set);
}

}  // namespace

int use_data(int use_type, int en) {
  if (en < 0 || en >= DATA_POSITIONS) return 0;
  switch (use_type) {
    case DATA_USE_ENGINE: return has_this_engn(0, en, ENGN_ANY);
    case DATA_USE_PROP_ENGINE: return has_this_engn(0, en, ENGN_PROP);
    case DATA_USE_RECIP_ENGINE: return has_this_engn(0, en, ENGN_RECIP);
    case DATA_USE_JET_ENGINE: return has_this_engn(0, en, ENGN_JET);
    case DATA_USE_ROCKET_ENGINE: return has_this_engn(0, en, ENGN_ROCKET);
    case DATA_USE_THRUST_POINT: return has_this_thru(0, en, THRU_POINT);
    case DATA_USE_PROP_POINT: return has_this_thru(0, en, THRU_DISC);
    case DATA_USE_GEAR: return has_this_gear(0, en);
    case DATA_USE_WING_8_15: return has_this_wing(0, 8 + en);
    case DATA_USE_PARTS_16_19: return en < 4 ? has_this_wing(0, 16 + en) : 1;
    default: return 1;
  }
}

data_label_struct DATA_split_label(const std::string& text) {
  data_label_struct l;
  const size_t bar = text.rfind('|');
  if (bar == std::string::npos) {
    l.description = text;
  } else {
    l.description = text.substr(0, bar);
    l.block = text.substr(bar + 1);
  }
  l.block.resize(DATA_LABEL_BLOCK, '\0');
  for (int k = 0; k < DATA_POSITIONS; ++k) {
    const size_t at = static_cast<size_t>(k * kColumnWidth);
    const char fifth = l.block[at + DATA_HEAD_CHARS - 1];
    if (fifth == ' ' || fifth == '\0') continue;
    l.line1[k] = l.block.substr(at, DATA_HEAD_CHARS);
    l.line2[k] = l.block.substr(at + DATA_HEAD_CHARS + 1, DATA_HEAD_CHARS);
    // A heading shorter than its cell was padded with NUL: those never print.
    for (std::string* s : {&l.line1[k], &l.line2[k]})
      if (size_t nul = s->find('\0'); nul != std::string::npos) s->resize(nul);
  }
  return l;
}

float DATA_output_value(const data_set_struct& set, int k) {
  const data_pos_struct& p = set.pos[k];
  float v = p.i ? static_cast<float>(*p.i) : *p.f * p.factor;
  if (!use_data(set.fixed->use_type, k) || std::isnan(v)) return DATA_EMPTY;
  if (v < -DATA_LIMIT) v = -DATA_LIMIT;
  if (v > DATA_LIMIT) v = DATA_LIMIT;
  return v;
}

void sub_out_dat(int out_type, int data, const data_set_struct& set, const std::string& label) {
  if (out_type < 0 || out_type > 8) {
    __MACIBM_alert(0, "Bad argument to sub_out_dat!", "", "", "", ALERT_FATAL, "data_router",
                   __LINE__);
    return;
  }
  float value[DATA_POSITIONS];
  if (out_type == 1 || out_type == 2 || out_type == 4 || out_type == 6)
    for (int k = 0; k < DATA_POSITIONS; ++k) value[k] = DATA_output_value(set, k);

  switch (out_type) {
    case 0:
      apply_received(set);
      break;
    case 1: {
      if (data < 0 || data >= NET_DATA_ROWS) return;
      data_struct& row = net_data[data];
      row.index = set.index;
      for (int k = 0; k < DATA_POSITIONS; ++k) row.data[k] = is_empty_value(value[k]) ? 0.0f : value[k];
      if (mnw.track_net) trace_built_row(set, data, value);
      break;
    }
    case 2: {
      char buf[64];
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        if (is_empty_value(value[k])) continue;
        std::snprintf(buf, sizeof buf, "%13.5f | ", static_cast<double>(value[k]));
        dat << buf;
      }
      break;
    }
    case 3: {
      const data_label_struct l = label_for(set, label);
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        if (l.line1[k].empty()) continue;
        dat << "  " << underscored(l.line1[k]) << "," << underscored(l.line2[k]) << " | ";
      }
      break;
    }
    case 4: {
      const int s = data;
      if (s < 0 || s >= DATA_GRAPH_SLOTS) return;
      if (s == 0) {
        // The next sample index, brought back into 0..1799 whatever cntr held.
        cntr = ((cntr % DATA_GRAPH_SAMPLES) + 1) % DATA_GRAPH_SAMPLES;
        if (cntr < 0) cntr += DATA_GRAPH_SAMPLES;
      }
      grf_time[cntr] = mnw.totl_time - grf_time_start;
      for (int k = 0; k < DATA_POSITIONS; ++k) grf_data[s][k][cntr] = value[k];
      break;
    }
    case 5: {
      const data_label_struct l = label_for(set, label);
      const float x = static_cast<float>(data);
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        if (l.line1[k].empty()) continue;
        const float y = 85.0f - 10.0f * static_cast<float>(k);
        OGL_string(kGraphColors[k], x, y, l.line1[k], OGL_NO_WRAP, kTextFont);
        OGL_string(kGraphColors[k], x + 84.0f, y, l.line2[k], OGL_NO_WRAP, kTextFont);
      }
      break;
    }
    case 6: {
      float x0, y;
      screen_place(data, &x0, &y);
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        if (is_empty_value(value[k])) continue;
        OGL_number(kValueColor, x0 + kValueIndent + kColumnPitch * static_cast<float>(k), y,
                   value[k], kValueDigits, dec_needed(value[k]), kNumberFont);
      }
      break;
    }
    case 7: {
      const data_label_struct l = label_for(set, label);
      float x0, y;
      screen_place(data, &x0, &y);
      OGL_grayrect(x0 - 2.0f, y - 12.0f, x0 + kRowDx + 2.0f, y + 19.0f, 0.5f);
      for (int k = 0; k < DATA_POSITIONS; ++k) {
        if (l.line1[k].empty()) continue;
        const float x = x0 + kValueIndent + kColumnPitch * static_cast<float>(k);
        OGL_string(kValueColor, x, y + 10.0f, l.line1[k], OGL_NO_WRAP, kTextFont);
        OGL_string(kValueColor, x, y - 10.0f, l.line2[k], OGL_NO_WRAP, kTextFont);
      }
      break;
    }
    case 8: {
      const data_label_struct l = DATA_split_label(label);
      OGL_string(kDescriptionColor, static_cast<float>(data / 1000),
                 static_cast<float>(data % 1000), l.description, OGL_NO_WRAP, kTextFont);
      break;
    }
    default:
      break;
  }
}

data_apply_result_struct DATA_apply_row(const data_struct& row) {
  data_apply_result_struct out;
  if (row.index < 0 || row.index >= DATA_SET_COUNT) return out;
  for (int k = 0; k < DATA_POSITIONS; ++k) *kReceived[k] = row.data[k];
  g_apply = data_apply_note_struct{};
  in_out_dat(0, row.index, 0);
  out.refused = g_apply.refused;
  out.reason = g_apply.reason;
  out.sets_location = g_apply.first_three;
  return out;
}
