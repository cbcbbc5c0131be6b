// The shell's part of a test guard (tests/support/global_guard.h): the program hooks, the sound
// calls' bound engine and the texture manager's tables. Included by tests of programs that link the shell.
//
// Textures a test loaded or replaced are given up when its guard goes: the slots it changed are
// unloaded (GL texture names are the references, so a texture left behind would show in a later
// test, and its path may lie in a folder the test has removed), and the slots it left alone keep
// what they held. A slot the test replaced stays empty afterwards, since the image it held before
// is gone from GL.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/hl_types.h"
#include "shell/program_hooks.h"
#include "shell/sound_entry.h"
#include "shell/tman.h"
#include "tests/support/global_guard.h"

namespace global_guard_shell {

inline bool same_slot(const ref_dat_struct& a, const ref_dat_struct& b) {
  return a.hard_path == b.hard_path && a.load_type == b.load_type && a.ogl_num == b.ogl_num &&
         a.tex_dx_tot == b.tex_dx_tot && a.tex_dy_tot == b.tex_dy_tot &&
         a.tex_vram == b.tex_vram && a.tex_mode == b.tex_mode;
}

inline global_guard_class::restore_fn save() {
  return [hooks = MACIBM_program_hooks(), engine = SOUND_bound_engine(), table = tman.ref_dat,
          hash = tex_hash] {
    SOUND_bind_engine(engine);
    const ref_dat_struct empty;
    std::vector<ref_dat_struct> kept = table;
    for (int ref = 0; ref < static_cast<int>(tman.ref_dat.size()); ++ref) {
      const ref_dat_struct& before = ref < static_cast<int>(table.size()) ? table[ref] : empty;
      if (same_slot(tman.ref_dat[ref], before)) continue;
      if (tman.ref_dat[ref].tex_vram != 0 || tman.ref_dat[ref].ogl_num != 0)
        tman.unload_texture(ref);
      if (ref < static_cast<int>(kept.size())) kept[ref] = empty;
    }
    tman.ref_dat = kept;
    tex_hash.clear();
    for (const auto& [path, ref] : hash)
      if (ref < static_cast<int>(kept.size()) && kept[ref].hard_path == path) tex_hash[path] = ref;
    tman.reset_bind();
    MACIBM_set_program_hooks(hooks);
  };
}

inline const bool registered = global_guard_class::add_part(save);

}  // namespace global_guard_shell
