#pragma once
// The window thread's random numbers.

// A whole number from low to high, both included.
int RandomInteger(int low, int high);
// Seeds the generator from a fine clock, so that two seedings a few
// milliseconds apart give different numbers.
void ReseedRandom();
