#pragma once

// Puts the x87 unit into the state the calculation is written for: 64-bit significand,
// round to nearest (ties to even). Called once at start-up, before anything is computed.
void PrepareFloatingPoint();
