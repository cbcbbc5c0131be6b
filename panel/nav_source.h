// Which navigation receiver an instrument shows: the selector settings of the HSI, RMI and EFIS
// pointers mapped to receiver indices (0 NAV1, 1 NAV2, 2 ADF1, 3 ADF2, 4 the GPS), and whether a
// NAV receiver has a glideslope. Every instrument that follows a selector asks here, so the maps
// live in one place. Selectors are plug-in and network writable: any value outside the documented
// ones maps to a safe receiver (or none), never outside the receiver arrays. Main thread.
#pragma once

// 1 when f (10 kHz units) is an ILS localizer frequency: 108.10..111.95 MHz with an odd tenth.
int NAV_is_ils_frequency(int f);

// 1 when NAV receiver w (0 or 1) receives an ILS with its glideslope and the glideslope receiver
// (failure item 24) works; 0 for any other w.
int NAV_glideslope_received(int w);

// The receiver the HSI of side `side` (0 pilot, 1 copilot) shows: HSIsel 0 NAV1, 1 NAV2, 2 the
// GPS (receiver 4); any other selector value, or a side outside 0..1, NAV1.
int NAV_hsi_receiver(int side);

// The receiver an RMI selector value shows: 0 NAV1, 1 NAV2, 2 the GPS; anything else NAV1.
int NAV_rmi_receiver(int sel);

// The receiver an EFIS pointer selector (EFIS_1_sel, EFIS_2_sel) shows for pointer `which` (0 or
// 1): 0 the ADF (receiver 2 + which), 2 the NAV receiver `which`; 1 (off) and any other value -1,
// no pointer. A `which` outside 0..1 gives -1.
int NAV_pointer_receiver(int sel, int which);
