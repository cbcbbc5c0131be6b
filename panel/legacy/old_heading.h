// The legacy heading and navigation indicators.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Until these indicators are built each handler only notes its call and arguments
// (STANDIN_note under its own name) and draws nothing. Main thread, inside the panel pass.
#pragma once

// The heading-bug knob (129).
void OLD_update_heading_bug();
// Directional gyros and HSIs 554-569.
void OLD_update_DG_HSI();
// Course indicators of NAV1 (0) and NAV2 (1).
void OLD_update_VOR_GS(int receiver);
// ADFs and RMIs 593-613.
void OLD_update_RMI_ADF();
