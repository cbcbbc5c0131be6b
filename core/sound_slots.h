// The sound slots as data: which default file each slot loads, from which folder, whether it
// loops and which channel decides when a one-shot may start again. The loader, the sound engine
// and the default-data generator all read these tables, so the names in code and data agree.
#pragma once

inline constexpr int SND_SLOTS = 223;
inline constexpr int SND_CHANNELS = 44;

// First and last slot of the sounds named at run time by a path below the installation folder
// (network sounds and recorder sounds).
inline constexpr int SND_FIRST_PATH_SLOT = 121;
inline constexpr int SND_LAST_PATH_SLOT = 221;

// The folder of the radio chatter below the sounds folder.
inline constexpr const char* SND_CHATTER_FOLDER = "radio chatter:";
inline constexpr const char* SND_ENGINE_FOLDER = "engine:";

struct snd_slot_file_struct {
  int slot;
  const char* folder;  // below the sounds folder, with its trailing ':'
  const char* file;
};

// The slots every aircraft loads beside its engines, in the loader's order: 24 to 70 and 222.
inline constexpr snd_slot_file_struct SND_FIXED_SOUNDS[] = {
    {24, "engine:", "AFTERBURNER.WAV"}, {25, "engine:", "REVERSE_THRUST.WAV"},
    {63, "alert:", "10ft.wav"},         {62, "alert:", "20ft.wav"},
    {61, "alert:", "30ft.wav"},         {60, "alert:", "40ft.wav"},
    {59, "alert:", "50ft.wav"},         {58, "alert:", "100ft.wav"},
    {57, "alert:", "200ft.wav"},        {56, "alert:", "300ft.wav"},
    {55, "alert:", "400ft.wav"},        {54, "alert:", "500ft.wav"},
    {53, "alert:", "1000ft.wav"},       {52, "alert:", "caut.wav"},
    {49, "alert:", "glid.wav"},         {48, "alert:", "gwrn.wav"},
    {50, "alert:", "mini.wav"},         {47, "alert:", "pull.wav"},
    {46, "alert:", "sink.wav"},         {70, "alert:", "tcas.wav"},
    {51, "alert:", "wshr.wav"},         {41, "contact:", "BOOM1.WAV"},
    {42, "contact:", "BOOM2.WAV"},      {43, "contact:", "BOOM3.WAV"},
    {44, "contact:", "BOOM4.WAV"},      {40, "contact:", "LAND_WATER.WAV"},
    {31, "contact:", "ROLL_GROUND.WAV"}, {30, "contact:", "ROLL_RUNWAY.WAV"},
    {32, "contact:", "skid_dry.wav"},   {33, "contact:", "skid_wet.wav"},
    {38, "systems:", "climb.wav"},      {37, "systems:", "descend.wav"},
    {68, "systems:", "dash_MIDDLE.WAV"}, {66, "systems:", "dash_OUTER.WAV"},
    {69, "systems:", "dot_INNER.WAV"},  {67, "systems:", "dot_MIDDLE.WAV"},
    {64, "systems:", "mdot.wav"},       {65, "systems:", "mdas.wav"},
    {34, "systems:", "stall.wav"},      {35, "systems:", "gear_warn.wav"},
    {36, "systems:", "flap.wav"},       {39, "systems:", "gear.wav"},
    {222, "systems:", "click.wav"},     {45, "weather:", "hail_impact.wav"},
    {28, "weather:", "hail.wav"},       {27, "weather:", "rain.wav"},
    {29, "weather:", "thunder.wav"},    {26, "weather:", "wind.wav"}};

// The default files of the engine slots (0 to 7), propeller slots (8 to 15) and starter slots
// (16 to 23), in the "engine:" folder.
inline constexpr const char* SND_ENGINE_FILES[] = {
    "ENGINE_RECIPROCATING.wav", "ENGINE_TURBOPROP.wav",     "ENGINE_ELECTRIC.wav",
    "ENGINE_LO_BYPASS_JET.wav", "ENGINE_HI_BYPASS_JET.wav", "ENGINE_ROCKET.wav"};
inline constexpr const char* SND_PROP_FILES[] = {"PROPELLER_OF_AIRPLANE.wav",
                                                 "PROPELLER_OF_GYRO.wav",
                                                 "PROPELLER_OF_LIFTFAN.wav",
                                                 "PROPELLER_OF_HELO.wav"};
inline constexpr const char* SND_STARTER_FILES[] = {"STARTER_RECIP.WAV", "STARTER_TURBOPROP.WAV",
                                                    "STARTER_JET.WAV"};

// The engine file of an engine type, or null when the type has none.
inline const char* SND_engine_file(int type) {
  switch (type) {
    case 0: case 1: return SND_ENGINE_FILES[0];
    case 2: case 8: return SND_ENGINE_FILES[1];
    case 3: return SND_ENGINE_FILES[2];
    case 4: return SND_ENGINE_FILES[3];
    case 5: return SND_ENGINE_FILES[4];
    case 6: case 7: return SND_ENGINE_FILES[5];
    default: return nullptr;
  }
}

// The starter file of an engine type; electric engines and rockets have none.
inline const char* SND_starter_file(int type) {
  switch (type) {
    case 0: case 1: return SND_STARTER_FILES[0];
    case 2: case 8: return SND_STARTER_FILES[1];
    case 4: case 5: return SND_STARTER_FILES[2];
    default: return nullptr;
  }
}

// The propeller file of a propeller type, or null.
inline const char* SND_prop_file(int type) {
  switch (type) {
    case 0: case 1: case 2: case 4: case 5: return SND_PROP_FILES[0];
    case 3: return SND_PROP_FILES[1];
    case 6: return SND_PROP_FILES[2];
    case 7: return SND_PROP_FILES[3];
    default: return nullptr;
  }
}

// Engines, propellers and the continuous sounds loop; everything else plays once.
inline constexpr bool SND_slot_loops(int slot) {
  return (slot >= 0 && slot <= 15) || (slot >= 24 && slot <= 28) || (slot >= 30 && slot <= 38);
}

// The channel of a slot in 0..222: slots 0 to 38 have their own, the rest share by kind.
inline constexpr int SND_channel_of(int slot) {
  if (slot <= 38) return slot;
  if (slot <= 45) return 39;
  if (slot <= 70) return 40;
  if (slot <= 120) return 41;
  if (slot <= 221) return 42;
  return 43;
}
