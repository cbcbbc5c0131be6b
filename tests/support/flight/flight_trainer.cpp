// The trainer variants.
#include "tests/support/flight/flight_trainer.h"

#include <filesystem>

#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "tests/support/flight/acf_fixture.h"
#include "tests/support/flight/fixture_gliders.h"
#include "tools/datagen/datagen.h"

// Builds a trainer in the last aircraft slot, lets the caller change it and saves it from there.
// The folder and the airfoils come first, and a failure in either returns before the trainer is
// filled in.
bool FLIGHT_write_trainer(const std::string& rel, const std::function<void(veh_struct&)>& edit) {
  constexpr int work = ACF_SLOTS - 1;
  std::string path = rel;
  for (char& c : path)
    if (c == ':') c = '/';
  if (!acf_fixture::make_installation(std::filesystem::path(path).parent_path().string()))
    return false;
  for (const datagen_foil_struct& foil : DATAGEN_default_foils())
    if (!FIXTURE_write_foil(foil, foil.name)) return false;
  DATAGEN_fill_trainer(work);
  if (edit) edit(veh[work]);
  const bool written = acf_fixture::write_record(work, app_path + path);
  // Runs after a failed write too, so the slot is cleared either way.
  clear_acf(work);
  return written;
}
