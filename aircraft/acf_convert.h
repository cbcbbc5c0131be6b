// The loader's conversion of a read aircraft from the file's English units (feet, pounds,
// horsepower, rpm, knots, psi) to SI units, with every location re-referred to the centre of
// gravity, and the single values derived from the converted record.
//
// Each stage works in place on veh[p] and must run once per read, in the order below: a second
// run would convert twice. The centre of gravity itself is converted last, since every other
// location subtracts it. Divisors taken from the file are guarded: a zero range, red line, gear
// ratio or tyre radius leaves a finite value rather than an infinite one.
#pragma once

// Engine data: powers, speeds, thrusts, areas, then trq_max_eng (0 without a red line above 0),
// des_rpm_prp and the fuel consumptions per second.
void ACF_convert_engines(int p);
// Record fields (masses, lengths, areas, speeds, pressures) and the re-referred single points.
void ACF_convert_record(int p);
// Every wing record: chords and spans to metres, angles wrapped into -180..180, element areas
// and chords; then each existing surface's four airfoils, with equal Reynolds pairs spread to
// 0 and 99.9.
void ACF_convert_wings(int p);
// Parts, gear, attachments, doors, speed brakes, the remaining single locations, the centre of
// gravity, and the centre-of-gravity limits at least 0.01 m either side of it.
void ACF_convert_parts(int p);
// Landing-light centre, reference speed, vectoring rate, pressure ratio, idle ratio, tyre
// contact area.
void ACF_derive_singles(int p);
// Boost limits from the critical altitudes.
void ACF_boost_limits(int p);
