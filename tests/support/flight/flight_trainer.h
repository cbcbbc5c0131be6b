// Variants of the default trainer for the flights: the generator's trainer, changed by a test,
// written with its airfoils into the current installation (APP_set_paths) through the aircraft
// writer, so the real loader reads it as it reads the generated one.
#pragma once
#include <functional>
#include <string>

struct veh_struct;

// Writes the trainer, after `edit` has changed it (file units, as the generator leaves it), to
// `rel` (':' or '/' separators, under the installation) and the default airfoils into the
// airfoil folder. Uses the last aircraft slot as its work slot and leaves it cleared; false when
// a write failed.
bool FLIGHT_write_trainer(const std::string& rel,
                          const std::function<void(veh_struct&)>& edit = {});
