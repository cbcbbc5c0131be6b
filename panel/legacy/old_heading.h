// The legacy heading and navigation indicators.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot; each call notes itself (STANDIN_note under its own name) for the loop's dispatch checks.
// Receiver selectors go through panel/nav_source.h, so a plug-in's out-of-range value reads NAV1.
// The course indicators turn their knob through OLD_update_rhe (old_levers.h). Main thread.
#pragma once

// The heading-bug knob (129).
void OLD_update_heading_bug();
// Directional gyros and HSIs 554-569.
void OLD_update_DG_HSI();
// Course indicators of NAV1 (0) and NAV2 (1).
void OLD_update_VOR_GS(int receiver);
// ADFs and RMIs 593-613.
void OLD_update_RMI_ADF();
