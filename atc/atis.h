// The automatic weather broadcast of one airport (ATIS for towered fields, AWOS for the others:
// the same broadcast), read out through the speech service. The weather is the simulation's
// atmosphere or, with real weather on, the report nearest the airport. Main thread only.
#pragma once

// Builds and speaks the broadcast of airport apt_wrl_use (index in vec_apt). An index outside the
// list speaks nothing; an airport without runways leaves out the runway sentence.
void get_ATIS(int apt_wrl_use);
