// The legacy heading and navigation indicators.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Receiver selectors go through panel/nav_source.h, so a plug-in's out-of-range value
// reads NAV1. The course indicators turn their knob through OLD_update_rhe (old_levers.h). Main
// thread.
#pragma once

// The heading-bug knob (129).
void OLD_update_heading_bug();
// Directional gyros and HSIs 554-569.
void OLD_update_DG_HSI();
// The course, deviation, TO/FROM and glideslope overlay of the HSIs (557-568, 219-224, 227, 230,
// 245, 246) under heading psi_mag, and the glass localizer (259) and glideslope (260) elements;
// other types draw nothing. Glass types draw nothing without avionics power or with the display
// failed; mechanical HSIs without avionics power centre their needles. A call notes itself with
// its heading; the HSIs' own overlay (drawn inside OLD_update_DG_HSI) does not.
void OLD_update_loc_gls(float psi_mag);
// Course indicators of NAV1 (0) and NAV2 (1).
void OLD_update_VOR_GS(int receiver);
// ADFs and RMIs 593-613.
void OLD_update_RMI_ADF();
