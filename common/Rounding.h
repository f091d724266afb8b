#pragma once

// Rounding of computed values to whole numbers: to the nearest integer, halves to the
// even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// RoundHalfEven, clamped to low..high before it becomes an int; NaN gives low.
int RoundHalfEvenToInt(double value, int low, int high);
// The same with an explicit result for NaN.
int RoundHalfEvenToInt(double value, int low, int high, int whenNaN);

// Drops the fraction (towards zero), clamped to low..high before it becomes an int;
// NaN gives low.
int TruncateToInt(double value, int low, int high);
