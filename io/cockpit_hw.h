// The cockpit hardware's exchange on the cockpit port (io/serial_ports.h). The units send two-byte
// messages, an address byte (0x80 or above) choosing the control and a value byte; with no
// framing, every byte is tried as an address. Once a frame at most 200 waiting bytes are read and
// decoded; the rest waits for the next frame, and a last byte that could be an address is kept
// to pair with the next frame's first byte rather than decoded with a made-up value.
//
// Decoded here: the nine analog channels (throttle-quadrant levers 0x85 0x89 0x84 0x88 0x83 0x87,
// yoke roll 0x80 and pitch 0x81, rudder 0x82), the yoke's buttons, pitch-trim switch and mode
// button, the toe brakes and the throttle quadrant's lever configurations 1 to 11; and, with the
// switch panel fitted, its switches, radio heads, knobs and autopilot buttons (CHW_panel_read).
//
// Sent back (io/cockpit_hw_out.cpp), at most 20 times a second while the centre console or the
// switch panel is fitted: the radio heads' windows, the marker, autopilot, transponder and gear
// lamps, as four-byte groups (address, three data bytes, 0xFF a filler that is not sent), only
// the groups whose bytes changed since the refresh before. Main thread only.
#pragma once

// The frame's exchange on an open cockpit port; update_hardware_out calls it on the frames
// without a half-second tick.
void UTIL_cirrus_update();

// Decodes one message: address byte lodat, value byte hidat.
void UTIL_cirrus_read(unsigned char lodat, unsigned char hidat);

// Decodes the bytes of one frame as the receive step does, the byte kept from the frame before
// first; keeps the last one when it could be an address. At most CHW_FRAME_BYTES are taken.
inline constexpr int CHW_FRAME_BYTES = 200;
void CHW_decode_frame(const unsigned char* bytes, int n);

// What the decoding keeps from message to message.
struct cockpit_in_struct {
  float flt_dat[9] = {};      // channel readings; levers 0..5 normalised to 0..1 once decoded
  int trimming_dn = 0, trimming_up = 0;  // the pitch-trim switch
  float prev_time = 0.0f;     // totl_time of the yoke group's previous message
  int carry = -1;             // a last byte kept for the next frame, -1 none
};
cockpit_in_struct& CHW_state();

// The displays' own state and the last frames built.
inline constexpr int CHW_OUT_BYTES = 150;
struct cockpit_out_struct {
  int panel_needs_reset = 1;   // the next refresh darkens every display
  int show_rad1 = 0, show_rad2 = 0;  // NAV standby windows show the radial
  int adf_ant = 1, adf_bfo = 0;      // the ADF receiver's modes
  int adf_timer_running = 0, adf_timer_showing = 0;
  float adf_timer_sec = 0.0f;        // 0..99999
  int flash = 0;                     // the autopilot annunciator flasher
  float last_flash_time = 0.0f;
  unsigned char ser_new[CHW_OUT_BYTES] = {};  // the frame being built
  unsigned char ser_old[CHW_OUT_BYTES] = {};  // the frame before, compared by position
};
cockpit_out_struct& CHW_display();
// The output step of one call: the ADF clock, then a refresh on a twentieth-second frame.
void CHW_output_step();
// Appends one group at *num; past 146 bytes the fatal "UTIL_cirrus_build4 overflow!" (the frame
// is the program's own, so that is a fault of this code).
void UTIL_cirrus_build4(int* num, unsigned char d1, unsigned char d2, unsigned char d3,
                        unsigned char d4);
// Sends the changed groups of the first num bytes in one write, then keeps the frame.
void UTIL_cirrus_send(int num);

// The switch panel group of one message (run by UTIL_cirrus_read while the switch panel is
// fitted). Buttons marked so are debounced: one press in 0.15 s of real time, of any kind.
void CHW_panel_read(unsigned char lodat, unsigned char hidat);
struct cockpit_panel_struct {
  int old_panel_powered = 0;       // battery and avionics both on at the last message
  int lft_sel = 1, rgt_sel = 2;    // fuel selectors, coded 0, 1, 4 or 2
  float off_time = 0.0f;           // totl_time until which a held park-brake switch holds
  int but_testing = 0, up_trimming = 0, dn_trimming = 0;  // held autopilot panel buttons
  int old_auto_throt = 0;          // the autothrottle switch at the last 0x9C
  int call = 0;                    // messages, 0..10000
  float debounce_time = -1.0e9f;   // real time of the last accepted debounced press
};
cockpit_panel_struct& CHW_panel();

// Back to the start values (tests).
void CHW_reset_for_tests();
