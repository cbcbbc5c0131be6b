// The texture references that more than one file names: one name each. A reference is a slot of
// the texture manager's table (tman.ref_dat); the world art's start-up table
// (scenery/draw/world_tex_table.h) fills 0..304, the aircraft, panels and sky the slots above.
// Constants only.
#pragma once

// ---- the world art's start-up table ------------------------------------------------------------
inline constexpr int WTEX_REF_NUMBER_BASE = 21;   // runway number N on asphalt: 21 + 2N; concrete
                                                  // one more
inline constexpr int WTEX_REF_SKIDS = 127;        // tyre skid marks on the runways
inline constexpr int WTEX_REF_SEA = 128;          // sea state t, frame w: 128 + 16(t-1) + (w-1);
                                                  // also the first water texture, the water mark
inline constexpr int WTEX_REF_SEA_LAST = 239;     // the last sea frame (state 7, frame 16)
inline constexpr int WTEX_REF_TAXILINE = 241;
inline constexpr int WTEX_REF_MOON_BASE = 254;    // phase n: 254 + n
inline constexpr int WTEX_REF_AURORA_BASE = 287;  // aurora k: 287 + k
inline constexpr int WTEX_REF_CIRRUS = 296;       // the cloud sheets: cirrus, stratus, overcast
inline constexpr int WTEX_REF_STRATUS = 297;
inline constexpr int WTEX_REF_OVERCAST = 298;
inline constexpr int WTEX_REF_SURFACES = 307;  // the ships' and platforms' surfaces, the slung load
inline constexpr int WTEX_REF_DECK = 308;      // the carriers' deck
inline constexpr int WTEX_REF_SUN_GLOW = 324;

// ---- the aircraft's art -------------------------------------------------------------------------
inline constexpr int GEO_REF_SHADOW = 278;  // + aircraft slot
inline constexpr int GEO_REF_FLAME = 303;   // 303..306, shared by every aircraft
inline constexpr int GEO_REF_PROP = 315;    // shared by every aircraft
inline constexpr int GEO_REF_LEGACY = 350;  // 350..356, the user's aircraft only
inline constexpr int GEO_REF_PAINT = 357;   // tex_p_en: 357 + lit + 2 t + 4 p
inline constexpr int GEO_REF_WEAPON = 401;  // + 24 p + weapon

// ---- lights, interface, panels and sky ---------------------------------------------------------
inline constexpr int TEX_REF_LIGHTS = 318;         // "world:lites:lights.png", every light sprite
inline constexpr int TEX_REF_LANDING_LIGHT = 319;  // the landing light's splash on the ground
inline constexpr int UI_TEXTURE_REF = 325;         // the interface image
inline constexpr int TEX_REF_TWO_BYTE_GLYPHS = 326;  // the two-byte (Korean) glyph sheet
inline constexpr int TEX_REF_EDITOR_PANEL = 339;   // the panel editor's panel image
inline constexpr int TEX_REF_PANEL_COPY = 341;     // the panel copied for the 3-D cockpit (colour)
inline constexpr int TEX_REF_COCKPIT_MASK = 342;   // the 3-D cockpit panel's mask
inline constexpr int TEX_REF_CIRRUS_SHADOW = 345;  // the cirrus layer's shadow on the ground
inline constexpr int TEX_REF_BACKGROUND = 347;     // the background image behind the windows
inline constexpr int TEX_REF_SKY_DOME = 348;       // the sky dome's colour texture

// ---- instrument art ----------------------------------------------------------------------------
// Art layer L (0..3) of panel slot n (0..299) is TEX_REF_INS_FIRST + TEX_REF_INS_LAYER_STEP L + n:
// INS_layer_ref. The size and wrapping rules of instrument art cover TEX_REF_INS_FIRST to
// TEX_REF_INS_LAST, both included.
inline constexpr int TEX_REF_INS_FIRST = 642;
inline constexpr int TEX_REF_INS_LAYER_STEP = 300;  // one reference per panel slot
inline constexpr int TEX_REF_INS_LAYERS = 4;
inline constexpr int TEX_REF_INS_LAST =
    TEX_REF_INS_FIRST + TEX_REF_INS_LAYERS * TEX_REF_INS_LAYER_STEP;
inline constexpr int INS_layer_ref(int layer, int slot) {
  return TEX_REF_INS_FIRST + TEX_REF_INS_LAYER_STEP * layer + slot;
}
// Hullcraft's standard-instrument art: type t in TEX_REF_HULLCRAFT_STD_ART_FIRST + t. Hullcraft
// loads no panel art layers, so the range it shares with layer 1 is its own there.
inline constexpr int TEX_REF_HULLCRAFT_STD_ART_FIRST = 942;
