// The radio altimeters (543 round, 544 tape, 545 digital): the height above the terrain, the
// decision-height bug (nav.radalt_bug_ft) with its knob, the minimums callout when the aircraft
// descends through the decision height, and the decision-height lamp, which blinks after a
// descent through 2,500 ft until pressed and glows below the decision height. The lamp and
// callout state is shared by every radio altimeter and lives for the program's life; the blink
// phase turns at most once a frame, so several radio altimeters blink together. Main thread,
// inside the panel pass.
#pragma once

// Types 543-545: draws and works the current slot.
void update_radalt();

// ---- pure pieces ------------------------------------------------------------------------------

// The shared state, with its program-start values: nothing sounds until the aircraft has been
// above the decision height once, and a powered lamp blinks until pressed.
struct radalt_state_struct {
  int below_dh = 1;
  int below_2500 = 1;
  int flash_2500 = 1;
  int tog = 0;
};

// The round dial's angle (degrees) for v feet: 500 ft at 165, then 74 degrees per 1,500 ft.
float RADALT_scale(float v);

// One frame's decision-height logic for height h and decision height dh (feet) with avionics
// power `avio`: returns 1 when the minimums callout starts; keeps the below flags and sets the
// blink after a descent through 2,500 ft. A height that is not finite changes nothing.
int RADALT_logic(radalt_state_struct* s, float h, float dh, int avio);

// The lamp: off without avionics power; on below the decision height, and while blinking in the
// lit half of the blink phase.
int RADALT_lamp(const radalt_state_struct& s, int avio);
