#pragma once

// A number box's value as a whole number: rounded as every amount of the program is (ties to
// even) and held within minst..hoyst, so that no typed value can overflow an int.
int AvrundTilHeltall(double verdi, int minst, int hoyst);
