#pragma once
// USB printer detection and test print through the port library.
#include "detect/DetectionList.h"

// Asks every USB printer of the first device kind for its identity, or lists
// those of the second kind unasked. Returns 0 when no USB printer was found
// (or the port library is missing), 1 when the last printer opened did not
// answer (the list is then to be ignored), 2 when list holds the detection
// list of at least one printer. list is always left a terminated text.
int ProbeUsbPrinters(char (&list)[kDetectionListBytes]);

// Prints the test page on USB port portNumber; does nothing when the printer
// does not open or the port library is missing.
void PrintUsbTestPage(int portNumber);
