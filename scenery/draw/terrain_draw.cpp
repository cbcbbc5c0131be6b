// Terrain drawing: the layer groups of every loaded tile, with the airports, ships, other
// aircraft and network objects in between.
#include "scenery/draw/terrain_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/atmosphere_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/airports_draw.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/draw/terrain_layers.h"
#include "scenery/draw/terrain_lod.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

// Draws the loaded terrain tiles in layer groups and runs the airports, the movers and the plug-in
// phases between them. A pass first advances the shared water frame, then draws the ground group,
// the airports, the remaining terrain and the object instances. For each group the tiles are
// culled and sorted nearest first, and each terrain layer gets a texture-unit plan, computed
// without GL, which the layer drawing then applies and undoes. Water state and the table of
// replaceable steps live at file level, while the frame's light, shadow and counter values are
// shared through ren.
int water_tex_ref = 128;
// Starts below zero so that a first step at real time 0 is still taken.
float o_time = -1.0f;
float phase = 0.0f;

namespace {

// Texture references of the terrain pass.
constexpr int kPowerLineRef = 349;
// The map window's tab that shows the scenery's own textures.
constexpr int kTexturedMapTab = 4;
// Drawing phases of the plug-in manager around the airports and the other aircraft.
constexpr int kPhaseAirports = 4;
constexpr int kPhaseAfterAirports = 5;
constexpr int kPhaseAirplanes = 10;
constexpr int kPhaseAfterAirplanes = 11;

// Rounds halves away from zero.
int round_away(float v) { return static_cast<int>(v < 0.0f ? v - 0.5f : v + 0.5f); }

// The chart textures of a map style: water, land and night.
void chart_textures(int tab, int& water, int& plane, int& night) {
  // The night texture differs from the land texture only for tab 2. Tabs other than 2 and 3 take
  // the last set.
  if (tab == 2) {
    water = 332;
    plane = 333;
    night = 331;
  } else if (tab == 3) {
    water = 328;
    plane = 327;
    night = 327;
  } else {
    water = 330;
    plane = 329;
    night = 329;
  }
}

// How near a culled tile's ground comes to the eye, for the order of the tiles: the squared
// distance of its nearest cell in view on the first three levels (a finer level only sharpens
// what the order of nearer and farther tiles already shows).
float tile_near_sqr(const XCull<camera_cull_traits>& cull) {
  // Stays infinite when no cell of these levels is in view, which sorts the tile behind those with
  // a known distance.
  float best = INFINITY;
  const size_t levels = std::min<size_t>(cull.mVisible.size(), 3);
  for (size_t l = 0; l < levels; ++l)
    for (size_t i = 0; i < cull.mVisible[l].size(); ++i)
      if (cull.mVisible[l][i] && cull.mDistances[l][i] < best) best = cull.mDistances[l][i];
  return best;
}

// Replaces null entries with a do-nothing function, so the pass can call each step without testing
// it.
terrain_pass_steps_struct filled_steps(terrain_pass_steps_struct s) {
#define TPS_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  TERRAIN_PASS_STEP_ENTRIES(TPS_FILL)
#undef TPS_FILL
  return s;
}

terrain_pass_steps_struct program_steps() {
  terrain_pass_steps_struct s;
  s.plot_airports = plot_airports;
  return filled_steps(s);
}

terrain_pass_steps_struct pass_steps = program_steps();

// Each layer that had to leave stages out is logged once.
bool logged_before(const xlay_struct* layer) {
  // insert reports whether the layer was new, so asking the question also marks the layer as
  // logged.
  static std::set<const xlay_struct*> logged;
  return !logged.insert(layer).second;
}

}  // namespace

water_anim_struct TERRAIN_water_step(float phase_in, float prd_fm, float wind_kts, float wave_m) {
  water_anim_struct w;
  // Half a cycle per second: phase 0.9 with a step of 0.3 s gives 1.05, which wraps to 0.05. A
  // non-finite sum restarts at 0, as it would otherwise be stored and spoil each later step.
  float p = phase_in + prd_fm * 0.5f;
  if (!std::isfinite(p)) p = 0.0f;
  // Into 0..1; a whole number of cycles past 1 stays at 1, as stepping down by ones would.
  if (p > 1.0f) {
    p -= std::floor(p);
    if (p == 0.0f) p = 1.0f;
  } else if (p < 0.0f) {
    p -= std::floor(p);
  }
  w.phase = p;
  // Wind of 10 kts and waves of 0.5 m give 3 x (1 + 0.75) = 5.25, so level 5. The negated test
  // below also turns a NaN into 0, which must happen before the conversion to int.
  float state = 3.0f * (wind_kts * 0.1f + wave_m * 1.5f);
  if (!(state > 0.0f)) state = 0.0f;
  if (state > 6.0f) state = 6.0f;
  w.level = round_away(state);
  // Phase 0.5 gives 7.5, rounded to frame 8. Frames 0 and 15 each cover only half the phase span
  // of the others, because the rounding is centred on whole frames.
  int frame = round_away(15.0f * p);
  w.frame = frame < 0 ? 0 : (frame > 15 ? 15 : frame);
  w.tex_ref = WTEX_REF_SEA + 16 * w.level + w.frame;
  return w;
}

void TERRAIN_animate_water(float real_time, float prd_fm, float wind_kts, float wave_m) {
  // Several terrain passes may share one real time; only the first of them moves the water, so it
  // does not run faster when maps are open. The negated comparison also rejects a NaN time.
  if (!(real_time > o_time + 0.0001f)) return;
  o_time = real_time;
  const water_anim_struct w = TERRAIN_water_step(phase, prd_fm, wind_kts, wave_m);
  phase = w.phase;
  water_tex_ref = w.tex_ref;
}

// Works in three stages: decide which textures the layer wants, drop optional ones until they fit
// the card, then append the remaining steps in unit order. The order of the steps matters because
// each unit combines its texture with the result of the unit before it.
unit_plan_struct TERRAIN_unit_plan(const xlay_struct& layer, const unit_plan_input_struct& in) {
  unit_plan_struct plan;
  // Water is recognised by its base texture reference alone; the animated frame replaces that
  // reference when the step is added.
  const bool has_water = layer.plane_tex_ref == WTEX_REF_SEA;
  const bool untex_map = in.is_map && in.map_tab != kTexturedMapTab;
  const bool has_sect_alt = in.is_map && in.map_tab == 2 && !has_water;
  bool has_shadows = in.shadow_tex != 0 && !in.is_map && !in.is_hits;
  bool has_litemap = in.plot_litemap && !in.is_map && !in.is_hits;
  bool use_night_lit = layer.has_night_lite != 0;
  const bool composite = layer.composite_texes != 0;
  const bool need_third = layer.has_border_mask || composite;
  const bool projected = layer.project_texes != 0;

  // Chart styles show only layers marked for them. The plan returns empty, and the caller must
  // test skip before drawing.
  if (untex_map && !layer.on_sectional) {
    plan.skip = true;
    return plan;
  }
  int water = in.water_tex, plane = layer.plane_tex_ref, night = layer.night_tex_ref;
  if (untex_map) chart_textures(in.map_tab, water, plane, night);

  // A spot of no size projects nothing: its stage is left out.
  if (has_litemap && !in.lite_spot_ok) {
    has_litemap = false;
    plan.dropped |= 1;
  }
  // Optional stages go, landing light first, until the layer fits the units.
  const int limit = in.units < 1 ? 1 : (in.units > 4 ? 4 : in.units);
  // Recounted after each drop. A night-lit composite layer with shadow and landing light wants 6
  // units; with 4 on offer the landing light goes (5), then the shadow (4), and the night texture
  // stays, leaving dropped at 3. The base, composite and border stages are never candidates.
  auto count = [&] {
    return (composite ? 1 : 0) + 1 + (use_night_lit ? 1 : 0) + (need_third ? 1 : 0) +
           (has_shadows ? 1 : 0) + (has_litemap ? 1 : 0);
  };
  if (count() > limit && has_litemap) {
    has_litemap = false;
    plan.dropped |= 1;
  }
  if (count() > limit && has_shadows) {
    has_shadows = false;
    plan.dropped |= 2;
  }
  if (count() > limit && use_night_lit) {
    use_night_lit = false;
    plan.dropped |= 4;
  }
  plan.num_texes = count();
  plan.is_water = has_water && !untex_map;

  // The unit number is the step's index, so units are handed out without gaps, and the unit just
  // used is returned. The fullest combination, two base steps, a third, night, shadow and landing
  // light, exactly fills the six slots.
  auto add = [&plan](int tex, int mode, int proj) {
    plan.steps[plan.count] = {plan.count, tex, mode, proj};
    return plan.count++;
  };
  const int tiling = projected ? PROJ_TILING : PROJ_OFF;
  // The first matching case wins, so water comes before the chart and composite cases. Each
  // composite case adds two steps, even on a chart that needs one picture, to agree with the two
  // units counted above.
  if (has_water) {
    add(water, TERRAIN_MODULATE, projected ? PROJ_WAVES : PROJ_OFF);
  } else if (composite && has_sect_alt) {
    add(plane, TEX_MODE_PREV_X_TEX, PROJ_CHART_TINT);
    add(plane, TEX_MODE_PREV, PROJ_OFF);
  } else if (composite && untex_map) {
    add(plane, TEX_MODE_PREV_OPAQUE, PROJ_OFF);
    add(plane, TEX_MODE_PREV, PROJ_OFF);
  } else if (composite) {
    add(plane, TEX_MODE_TEX_MINUS_PRIM, tiling);
    add(layer.compo_tex_ref, TEX_MODE_FADE_PREV, tiling);
  } else if (has_sect_alt) {
    add(plane, TEX_MODE_PREV_X_TEX, PROJ_CHART_TINT);
  } else if (untex_map) {
    add(plane, TEX_MODE_PREV_OPAQUE, PROJ_OFF);
  } else {
    add(plane, layer.zap_base_alpha ? TEX_MODE_PREV_X_TEX : TERRAIN_MODULATE,
        !projected ? PROJ_OFF : (plane == kPowerLineRef ? PROJ_DEPTH_RAMP : PROJ_TILING));
  }
  // On a composite layer without a border mask the base texture is bound again here, as the third
  // stage.
  if (need_third) {
    if (layer.has_border_mask && composite)
      add(layer.plane_bor_ref, TEX_MODE_PREV_X_PRIM_TA, PROJ_OFF);
    else if (layer.has_border_mask)
      add(layer.plane_bor_ref, TERRAIN_MODULATE, PROJ_OFF);
    else
      add(layer.plane_tex_ref, TEX_MODE_PREV_X_PRIM, PROJ_OFF);
  }
  // The unit is taken whenever the layer has a night texture, lit or not, as the count above
  // assumed. By day it only gets a different mode, so the units after it keep their numbers.
  if (use_night_lit) {
    if (!untex_map && in.use_night_lite)
      add(night, TEX_MODE_ADD, tiling);
    else
      add(night, TEX_MODE_PREV, PROJ_OFF);
  }
  // Shadow and landing light come last so that they act on the finished surface colour, night
  // lights included. Their unit numbers are kept in the plan, and stay -1 when the stage is
  // absent.
  if (has_shadows) plan.shadow_unit = add(in.shadow_tex, TERRAIN_MODULATE, PROJ_CLOUD_SHADOW);
  if (has_litemap)
    plan.lite_unit = add(TEX_REF_LANDING_LIGHT, TERRAIN_MODULATE, PROJ_LANDING_LIGHT);
  return plan;
}

namespace {

// Sets up one terrain layer from its plan, walks its visible buckets and undoes what it set.
void draw_terrain_layer(xdeg_struct& deg, xlay_struct& layer, const unit_plan_struct& plan,
                        int has_fog, float deg_radius) {
  // A layer with a positive polygon offset is drawn without writing depth, so it cannot hide what
  // is drawn later; it is still subject to the depth test.
  set_water_land_color_state(plan.is_water, has_fog, plan.num_texes,
                             static_cast<char>(layer.alpha_blnd ? blend_alpha_test : blend_none),
                             layer.poly_offset > 0 ? depth_write_off : depth_write_on);
  // Remembers which units really received a projection, so that the clean-up at the end touches
  // only those.
  bool projected[6] = {};
  for (int i = 0; i < plan.count; ++i) {
    const unit_step_struct& u = plan.steps[i];
    tman.bind_ref(u.tex, u.unit, u.mode);
    if (u.proj != PROJ_OFF) projected[i] = set_proj_tex(u.proj, u.unit, &layer.cus_proj);
  }
  if (layer.poly_offset != 0) OGL_poly_offset(layer.poly_offset);
  // Culling is switched back on after the walk, so this relies on it being enabled on entry.
  if (layer.two_sided) glDisable(GL_CULL_FACE);
  // A negative value would become a huge level once cast to unsigned.
  const int max_layer = layer.scene_buckets_max_layer < 0 ? 0 : layer.scene_buckets_max_layer;
  // Nearest cells first: the depth test then spares the far ground's many texture units
  // wherever nearer ground already covers it. The depth test alone decides what shows.
  deg.visibles.Iterate(static_cast<unsigned>(max_layer),
                       static_cast<float>(layer.scene_buckets_max_lod), deg_radius,
                       plot_bucket_terrain_layer, &layer, true);
  if (layer.two_sided) glEnable(GL_CULL_FACE);
  if (layer.poly_offset != 0) OGL_poly_offset(0);
  // Every projected unit is cleared, wherever it sits in the plan.
  for (int i = 0; i < plan.count; ++i)
    if (projected[i]) set_proj_tex(PROJ_OFF, plan.steps[i].unit, nullptr);
}

// The world's view draws distant ground coarser: its eye from GL's model-view (the frame the
// patches are in) and a pixel's angle across the viewport's middle, scaled by the detail bias.
void set_world_lod_eye() {
  // The model-view is taken as a rotation R and a translation t, stored by columns, so the eye is
  // minus R transposed times t. This holds only while the matrix carries no scale.
  GLfloat mv[16], proj[16];
  GLint vp[4] = {};
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  float eye[3];
  for (int i = 0; i < 3; ++i)
    eye[i] = -(mv[4 * i] * mv[12] + mv[4 * i + 1] * mv[13] + mv[4 * i + 2] * mv[14]);
  // proj[0] is one over the tangent of half the horizontal field of view. With 90 degrees it is 1,
  // so a 1920-pixel viewport gives 2 / 1920, about 0.00104 radians a pixel before the bias. A
  // projection that is not a perspective one passes 0 instead.
  const float bias = *DRAW_settings().LOD_bias_rat;
  const bool perspective = proj[15] == 0.0f && proj[0] > 0.0f && vp[2] > 0;
  TERRAIN_set_lod_eye(eye, perspective ? bias * 2.0f / (proj[0] * float(vp[2])) : 0.0f);
}

}  // namespace

void plot_group_layers(int group, int is_map, int is_hits, int has_fog) {
  const bool terrain = group != 2;
  const bool world_lite = ren.plot_lan_litemap && !is_map && !is_hits;
  // The landing-light state is settled before any layer is planned. Maps and the is_hits display
  // take the off branch even when the light is wanted in the world view.
  if (terrain) {
    if (world_lite)
      turn_lite_on();
    else
      turn_lite_off(is_map, is_hits);
  }
  ren.num_vis_buckets = 0;
  // Maps and the is_hits display set no eye here, so the distance-based coarsening is confined to
  // the world view.
  if (terrain && !is_map && !is_hits) set_world_lod_eye();

  unit_plan_input_struct in;
  in.is_map = is_map;
  in.is_hits = is_hits;
  in.map_tab = *DRAW_settings().mapW_tab;
  in.shadow_tex = ren.shadow_final_tex;
  in.plot_litemap = ren.plot_lan_litemap;
  // The spot is only computed when the world's landing light is on; otherwise the flag stays true
  // and no plan reports the light as dropped for lack of a size.
  in.lite_spot_ok = !world_lite || TERRAIN_lite_spot(TERRAIN_lite_spot_input()).ok;
  in.units = ren.num_tex_units < 1 ? 1 : ren.num_tex_units;
  in.water_tex = water_tex_ref;

  // The tiles in view, nearest first, as their cells are: the tile under the eye before those
  // beyond it.
  const int planet = env.planet == 1 ? 1 : 0;
  struct tile_struct {
    float near_sqr;
    int lat, lon, n;
  };
  // The array is sized by planet 1's grid, so planet 0's grid must never be the larger one.
  tile_struct tiles[lat_secs[1] * lon_secs[1]];
  int tile_count = 0;
  for (int la = 0; la < lat_secs[planet]; ++la)
    for (int lo = 0; lo < lon_secs[planet]; ++lo) {
      xdeg_struct& deg = xdeg[lo][la];
      // Besides the count, the call leaves the cell visibility and distances in the tile, which
      // the sorting key and the later Iterate calls read. It must therefore run for this view
      // before either.
      const int n = deg.visibles.Cull(&xcam, &deg);
      if (n != 0) tiles[tile_count++] = {tile_near_sqr(deg.visibles), la, lo, n};
    }
  // The stable sort keeps tiles of equal distance in grid order, so their drawing order does not
  // depend on the sort's internals.
  std::stable_sort(tiles, tiles + tile_count, [](const tile_struct& a, const tile_struct& b) {
    return a.near_sqr < b.near_sqr;
  });
  for (int t = 0; t < tile_count; ++t) {
    // These are shared variables, not locals, so code called while the tile is drawn can tell
    // which tile is current.
    ilat = tiles[t].lat;
    ilon = tiles[t].lon;
    xdeg_struct& deg = xdeg[ilon][ilat];
    const int n = tiles[t].n;
    ren.num_vis_buckets += n;
    const float deg_radius = static_cast<float>(std::sqrt(deg.sphere_hash[0].radius_squared));

    if (!terrain) {
      // Chart styles draw no object instances.
      if (is_map && in.map_tab != kTexturedMapTab) continue;
      int k = 0;
      for (xlay_struct& layer : deg.tex_layers) {
        if (layer.objct_buckets.mTotal != 0) {
          layer.use_night_lite = layer.has_night_lite && skyc.any_lites_on(k);
          // One unit for the base texture and a second only while the night texture is lit.
          set_water_land_color_state(0, has_fog, layer.use_night_lite + 1,
                                     static_cast<char>(layer.alpha_blnd ? blend_alpha_test : blend_none),
                                     depth_write_on);
          tman.bind_ref(layer.plane_tex_ref, 0, 0);
          if (layer.use_night_lite) tman.bind_ref(layer.night_tex_ref, 1, TEX_MODE_ADD);
          const int max_layer =
              layer.objct_buckets_max_layer < 0 ? 0 : layer.objct_buckets_max_layer;
          deg.visibles.Iterate(static_cast<unsigned>(max_layer),
                               static_cast<float>(layer.objct_buckets_max_lod), deg_radius,
                               plot_bucket_instances_layer, &layer, true);
        }
        // Advances for layers without instances too, so k stays the layer's position in the tile.
        ++k;
      }
      continue;
    }

    int k = 0;
    for (xlay_struct& layer : deg.tex_layers) {
      // Group 0 takes the layers flagged before_airports and group 1 the rest, so each non-empty
      // layer is drawn in exactly one of the two groups.
      const bool drawn = layer.scene_buckets.mTotal != 0 &&
                         (layer.before_airports != 0) == (group == 0);
      if (drawn) {
        if (layer.has_night_lite) ++k;
        layer.use_night_lite = layer.has_night_lite ? skyc.any_lites_on(k) : 0;
        // The one input that changes from layer to layer; the rest of the record is filled once
        // for the group.
        in.use_night_lite = layer.use_night_lite;
        const unit_plan_struct plan = TERRAIN_unit_plan(layer, in);
        if (!plan.skip) {
          // Bits 1 and 2 of the mask, shadow and night lights, trigger the message. A lost landing
          // light alone does not, since it is also dropped when its spot has no size. The mask is
          // tested first, so a layer is marked as logged only when a message is due.
          if ((plan.dropped & 6) != 0 && !logged_before(&layer))
            xer << "Terrain drawing: a layer needs more texture units than the card offers;"
                << " drawn without" << ((plan.dropped & 1) ? " the landing light" : "")
                << ((plan.dropped & 2) ? " the cloud shadow" : "")
                << ((plan.dropped & 4) ? " the night lights" : "") << "\n";
          draw_terrain_layer(deg, layer, plan, has_fog, deg_radius);
        }
      }
      ++k;
    }
  }
  if (terrain && ren.plot_lan_litemap) turn_lite_off(is_map, is_hits);
  // Clears the eye set for the world view, so it does not carry over into later drawing.
  TERRAIN_set_lod_eye(nullptr, 0.0f);
}

const terrain_pass_steps_struct& TERRAIN_pass_steps() { return pass_steps; }
void TERRAIN_set_pass_steps(const terrain_pass_steps_struct& steps) {
  pass_steps = filled_steps(steps);
}
void TERRAIN_reset_pass_steps() { pass_steps = program_steps(); }

bool TERRAIN_grid_ground(int is_map, int is_hits, int* airports_drawn, void (*ground_done)()) {
  // The statistics start again with each pass and so describe the latest one, be it world or map.
  ren.num_patches = ren.num_objects = 0;
  ren.num_patches_test = ren.num_objects_test = 0;
  ren.num_patch_buckets = ren.num_object_buckets = 0;
  ren.num_xdl_draw = ren.num_tri_draw = ren.num_quad_draw = ren.num_line_draw = 0;
  ren.num_xdl_group_bind = 0;

  TERRAIN_animate_water(mnw.real_time, mnw.prd_FM, atm.set_wind_spd_kts[0], atm.wave_height);

  const terrain_hooks_struct& hooks = TERRAIN_hooks();
  const int has_fog = is_map ? 1 : 0;
  // The ground must be finished before ground_done and the airports, which rely on its depth and
  // lie over it.
  plot_group_layers(0, is_map, is_hits, has_fog);
  if (ground_done) ground_done();
  // The plug-in phase can veto the airports by returning 0. The phase after them is still
  // announced, so plug-ins see both phases either way.
  const int airports = hooks.drawing_hook(kPhaseAirports) ? 1 : 0;
  if (airports) pass_steps.plot_airports(is_map, is_hits);
  if (airports_drawn) *airports_drawn = airports;
  hooks.drawing_hook(kPhaseAfterAirports);
  // Returning false also tells the caller to leave out the movers.
  if (is_hits) return false;
  plot_group_layers(1, is_map, is_hits, has_fog);
  plot_group_layers(2, is_map, is_hits, has_fog);
  return true;
}

void TERRAIN_grid_movers() {
  const terrain_hooks_struct& hooks = TERRAIN_hooks();
  hooks.manage_ships();
  // As with the airports, a veto skips only the aircraft; the closing phase and the network
  // objects still follow.
  if (hooks.drawing_hook(kPhaseAirplanes)) hooks.plot_airplanes();
  hooks.drawing_hook(kPhaseAfterAirplanes);
  hooks.plot_objects();
}

void OGL_terrain_grid(int is_map, int is_hits) { OGL_terrain_grid_then(is_map, is_hits, nullptr); }

void OGL_terrain_grid_then(int is_map, int is_hits, void (*ground_done)()) {
  if (TERRAIN_grid_ground(is_map, is_hits, nullptr, ground_done)) TERRAIN_grid_movers();
}
