// Random and armed equipment failures of the user's aircraft.
#include "sim/failures.h"

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "platform/random.h"
#include "sim/stg_struct.h"

namespace {

constexpr int FAIL_ENGINE_FIRST = 374;  // first per-engine item: 22 blocks of one item per engine
constexpr int FAIL_ENGINE_END = 550;    // items from here on never fail at random
constexpr int FAIL_ENGINES_PER_BLOCK = 8;
constexpr float FAIL_RAND_MAX = 32767.0f;

enum fail_state_enum : char {
  FAIL_RANDOM_GLOBAL = 0,
  FAIL_RANDOM_OWN = 1,
  FAIL_TIMER = 2,
  FAIL_SPEED = 3,
  FAIL_ALTITUDE = 4,
  FAIL_COMMAND = 5,
};

// r * k / 32767 in single precision: an integer division would round every draw below 1 to 0
// and double the chances the mean times promise.
float fail_draw(float k) { return static_cast<float>(PLAT_rand()) * k / FAIL_RAND_MAX; }

// The three stages of a state-0 item: about 1/60 each for the first two, then one in
// mtbf_hours, so an eligible item fails once per mtbf_hours hours of one-second checks.
bool fail_global_draws_pass(float mtbf_hours) {
  if (!(fail_draw(60.0f) <= 1.0f)) return false;
  if (!(fail_draw(60.0f) <= 1.0f)) return false;
  return fail_draw(mtbf_hours) <= 1.0f;
}

}  // namespace

bool FAIL_random_eligible(int item, int num_engines) {
  if (item < 0 || item >= FAIL_ENGINE_END) return false;
  if (item < FAIL_ENGINE_FIRST) return true;
  return (item - FAIL_ENGINE_FIRST) % FAIL_ENGINES_PER_BLOCK < num_engines;
}

void FAIL_count_down(flt_struct& f, float prd_FM) {
  const float minutes = prd_FM / 60.0f;
  for (int i = 0; i < FLT_FAIL_ITEMS; ++i)
    if (f.fail_stat[i] == FAIL_TIMER) f.fail_tm_v[i] -= minutes;
}

void FAIL_check(flt_struct& f, const fail_check_in_struct& in) {
  const double alt_ft = in.mtrstoft * f.dob_ele;
  for (int i = 0; i < FLT_FAIL_ITEMS; ++i) {
    bool fails = false;
    switch (f.fail_stat[i]) {
      case FAIL_RANDOM_GLOBAL:
        // The draws are made whatever the eligibility, so an absent engine's items take their
        // share of the sequence like any other.
        fails = fail_global_draws_pass(in.mtbf_hours) && FAIL_random_eligible(i, in.num_engines);
        break;
      case FAIL_RANDOM_OWN:
        fails = fail_draw(60.0f * f.fail_tm_v[i]) < 1.0f && FAIL_random_eligible(i, in.num_engines);
        break;
      case FAIL_TIMER: fails = f.fail_tm_v[i] < 0.0f; break;
      case FAIL_SPEED: fails = f.ind_v_kts[0] > f.fail_tm_v[i]; break;
      case FAIL_ALTITUDE: fails = alt_ft > f.fail_tm_v[i]; break;
      case FAIL_COMMAND: fails = in.fail_key_hit != 0; break;
      default: break;
    }
    if (fails) f.fail_stat[i] = FLT_FAILED;
  }
}

void FAIL_timers() { FAIL_count_down(flt[0], mnw.prd_FM); }

void FAIL_pulse_check() {
  if (!mnw.puff1) return;
  fail_check_in_struct in;
  in.num_engines = veh[0].num_engines;
  in.mtbf_hours = stg.real_MTBF_hours;
  in.mtrstoft = con.mtrstoft;
  in.fail_key_hit = stg.fail_key_hit;
  FAIL_check(flt[0], in);
  stg.fail_key_hit = 0;
}
