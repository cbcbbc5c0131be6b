// Making a read aircraft or weapon safe to use: what every program does to a record a file filled.
//
// The reading step runs after every successful read in every program. It terminates each text
// field at its last byte, holds every count to the array it counts into (wing elements, engines,
// thrust points, tanks, body grid sizes, flap detents), turns panel instrument types outside the
// table into empty slots and an unknown cockpit kind into 0, and turns every NaN or infinite
// float into 0 (reserved areas excepted). The simulator step then gives the zero divisors that
// have a conversion default that default (values in file units). Both change memory only.
#pragma once
#include <string>

struct veh_struct;
struct wpn_struct;

// Collects what a step changed, as "field" or "field(count)" entries.
class fix_list_class {
 public:
  void note(const char* field);
  int changed() const { return total_; }
  // "tailnum, els(3), Vne_kts"; empty when nothing changed.
  std::string text() const;

 private:
  struct entry_struct {
    const char* field;
    int count;
  };
  entry_struct entries_[64] = {};
  int used_ = 0;
  int total_ = 0;
  int dropped_ = 0;
};

// The reading step on slot record `v` (image and its seven stored arrays, which must hold their
// full element counts). Returns the number of values changed.
int ACF_sanitise_read(veh_struct& v, fix_list_class* fixes);

// The reading step on one weapon record: texts, the body's grid size and non-finite floats.
int WPN_sanitise_read(wpn_struct& w, fix_list_class* fixes);

// The simulator step: zero divisors get their repair defaults, and on an aircraft with tuning of
// its own the autopilot's divisors at or below 0 their default tuning (acf_autopilot_tuning.h).
// Returns the number changed.
int ACF_sanitise_sim(veh_struct& v, fix_list_class* fixes);
