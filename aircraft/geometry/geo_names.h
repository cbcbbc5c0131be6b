// The fixed image names and texture slots of an aircraft's drawing: the one table both the
// texture loading and the default-data generator read, so the two cannot drift apart.
//
// Names are ':' paths below the bitmaps folder; the aircraft's own images are its path without
// ".acf" plus a suffix.
#pragma once
#include "core/tex_refs.h"

inline constexpr int GEO_FLAMES = 4;
inline constexpr int GEO_LEGACY_LAYERS = 7;
// The first four legacy sheets hold the legacy fonts (the nearest and linear sheets and their lit
// twins).
inline constexpr int GEO_LEGACY_FONT_SHEETS = 4;

// Plain white stand-in of every missing paint or weapon image.
inline constexpr const char* GEO_BLANK_IMAGE = "blank.png";
inline constexpr const char* GEO_PROP_DISC_IMAGE = "world:overlays:prop_disc.png";
// Burner fast, burner slow, liquid rocket, solid rocket: slots GEO_REF_FLAME + k.
inline constexpr const char* GEO_FLAME_IMAGES[GEO_FLAMES] = {
    "world:fire:flame_burner_fast.png", "world:fire:flame_burner_slow.png",
    "world:fire:flame_rocket_liq.png", "world:fire:flame_rocket_sol.png"};

// The legacy panel sheets: the aircraft's own suffix and the default of each slot
// GEO_REF_LEGACY + k. Entries 1 and 3 are the lit layers of 0 and 2.
struct geo_legacy_layer_struct {
  const char* suffix;
  const char* fallback;
};
inline constexpr geo_legacy_layer_struct GEO_LEGACY_IMAGES[GEO_LEGACY_LAYERS] = {
    {"_test_nearest.png", "legacy custom panels:panel_test_nearest.png"},
    {"_test_nearest_LIT.png", "legacy custom panels:panel_test_nearest_LIT.png"},
    {"_test_linear.png", "legacy custom panels:panel_test_linear.png"},
    {"_test_linear_LIT.png", "legacy custom panels:panel_test_linear_LIT.png"},
    {"_blend_linear.png", "legacy custom panels:panel_blend_linear.png"},
    {"_compass_rose.png", "legacy custom panels:panel_compass_rose.png"},
    {"_HSI_rose.png", "legacy custom panels:panel_HSI_rose.png"}};

// Suffixes of the aircraft's own images.
inline constexpr const char* GEO_PAINT_SUFFIX[2] = {"_paint.png", "_paint2.png"};
inline constexpr const char* GEO_PAINT_LIT_SUFFIX[2] = {"_paint_LIT.png", "_paint2_LIT.png"};
inline constexpr const char* GEO_PROP_SUFFIX = "_prop.png";
inline constexpr const char* GEO_FLAME_SUFFIX = "_flame.png";

// Texture slots: GEO_REF_* in core/tex_refs.h.
// The path that tells the texture manager to take the pixels already in the scratch image.
inline constexpr const char* GEO_SHADOW_SOURCE = "scratch_array-t_shadow0";
