#pragma once

// Puts the x87 unit into the state the calculation is written for: 64-bit significand,
// round to nearest (ties to even). The state belongs to the thread: the program calls this once
// at start-up on the one thread that calculates, and a thread of its own would need it too, since
// Windows starts every thread at a 53-bit significand.
void PrepareFloatingPoint();

// Whether the calling thread's unit is in that state.
bool ExtendedPrecisionInEffect();
