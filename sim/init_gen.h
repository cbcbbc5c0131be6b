// The start-up defaults: the working state a fresh run of the simulator has before any aircraft,
// scenery or main preferences are loaded.
//
// Three layers of start-up values meet here. The shell's start-up has read the resolution
// preferences and set the paths and unit factors; init_gen then fills the radio-chatter sounds,
// the key table and the defaults of every setting; the world-rendering start-up reads the main
// preferences file afterwards, so every field that file stores replaces its default here, and
// the fields it does not store (the local time, thermal tops, weather seed, audio selector,
// marker audio, the four brightness values, the custom start's height, speed and power and the
// three default-aircraft texts) hold these values at every start.
//
// Every failure here is fatal (type 3): the keys file and the chatter folder are installation
// files. Random draws come from the project generator in this order: the chatter picks, the
// wind layers, the weather seed. Main thread, once per run.
#pragma once

// The whole routine: the steps below in this order.
void init_gen();

// The steps, each callable alone.

// Lists the radio-chatter folder (wav_path + "radio chatter:", which becomes wrk_path in the
// platform's form and stays so) and fills the 50 chatter sound slots with its WAV files, drawing
// a listing index per slot and drawing again while the pick is a sub-folder; a listing of one
// WAV file fills every slot without a draw. A missing or empty folder is the fatal "Could not
// find ATC chatter files!" naming the folder; a folder with sub-folders only is the fatal "Could
// not find WAV files for radio chatter..." naming wav_path, at once.
void INITGEN_chatter();

// Reads the keys file (key_path + "Aviorna.txt") into mnw.key. A file that cannot be opened or
// does not start with "I" or "A" is the fatal "Cannot open the keys file!"; one of another
// version the program files' wrong-version alert; one that ends before the line end of its 97th
// key line "File-scanning error!".
void INITGEN_keys();

// The default airport and aircraft (the trainer at KSBD, veh[0] pointed at it), the throttle
// calibration of the cockpit hardware, the five special-start aircraft paths joined to app_path,
// the three custom situations "not yet selected", and the speeds, altitudes and headings of the
// refuelling, drop and formation starts. A joined path of 500 characters or more is the fatal
// "String too long!" before the field is written.
void INITGEN_start_aircraft();

// Earth, visibility, the two cloud layers (a thin layer of no thickness at 8500 ft, none above),
// the three wind-layer altitudes and their random winds (five draws a layer), date and time,
// joystick axes, radio chatter on, waves, meteors, runway condition, thermals, the random weather
// seed, the aurora and the downloaded-weather settings.
void INITGEN_world();

// The wind of layers 0..2, five draws each in the order direction (0..60), shear direction
// (10..20), speed (0..10 kt), shear speed (0..5 kt), turbulence (0..1).
void INITGEN_wind_layers();

// The sound, drawing, warning, custom-start and failure options, the radios, transponder and
// GPS, the multiplayer probe's address digits, the cockpit brightness and the logbook name.
void INITGEN_options();
