// The aircraft kit's building blocks, shared by the trainer and the special-start aircraft: the
// same surfaces, bodies, gear rule and writer for every aircraft the generator makes. File units
// (feet, pounds, knots, degrees).
#pragma once
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

struct veh_struct;
struct veh_part_struct;
struct datagen_file_struct;

// Right-hand surface w at (x, y, z) with its span and end chords, present, not mirrored.
void DATAGEN_acf_surface(veh_struct& v, int w, float x, float y, float z, float semilen,
                         float croot, float ctip);
// The left member of a mirrored pair from its right one.
void DATAGEN_acf_mirror(veh_struct& v, int left, int right);
// A control's element flags from element `from` to `to`, with its root and tip ends.
void DATAGEN_acf_control(int* flags, float* elR, float* elT, int from, int to);
// Station s of a body: a ring of that radius at z.
void DATAGEN_acf_ring(veh_part_struct* part, int s, float z, float radius);
// The simulator's loader gives a divisor of zero a default and logs the repair: the aircraft
// carries its own values instead, also for the gear and surfaces it does not have, so it loads
// unrepaired. Run once the aircraft is filled.
void DATAGEN_acf_no_zero_divisors(veh_struct& v);
// While it lives, every line written to "Error.out" and to the aircraft reader's log lands in
// text() instead: what the simulator's loader would tell a user about an aircraft it loads.
class datagen_load_lines_class {
 public:
  datagen_load_lines_class();
  ~datagen_load_lines_class();
  datagen_load_lines_class(const datagen_load_lines_class&) = delete;
  datagen_load_lines_class& operator=(const datagen_load_lines_class&) = delete;
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  std::streambuf* error_out_was_ = nullptr;
  std::ostream* log_was_ = nullptr;
};
// Works out the springs and resting attitude of slot p's gear from nothing with the contact
// rule, repeated until it settles; false when it does not.
bool DATAGEN_acf_settle_contact(int p);
// Writes slot p below `folder` under the table path `rel`, that path stored in the file. 0 when
// the write failed.
int DATAGEN_acf_write(int p, const std::string& folder, const std::string& rel);
// Creates the folder of a table file below the tree; "" or what went wrong.
std::string DATAGEN_acf_parent(const std::string& tree, const datagen_file_struct& file);
// Faults of the reference values the engine, propeller and wind sounds are pitched by: each must
// be above 0 (and engine 0's propeller gearing too), or that sound is never heard.
void DATAGEN_acf_check_sound_refs(const veh_struct& v, const std::string& where,
                                  std::vector<std::string>* faults);
