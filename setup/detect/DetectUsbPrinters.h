#pragma once
// Detection as the wizard and the unattended installation use it: the probe's
// list read into printers, and the catalogue choice for a detected printer.
#include <string>

#include "app/Selection.h"
#include "detect/DetectionList.h"
#include "detect/MultiPortList.h"

// Probes the USB printers and reads the list (ANSI code page) into printers.
Detection RunUsbDetection();

// Reads a probe's result and narrow list, converted from codePage.
Detection ReadProbeList(int probeResult, const char* list, unsigned codePage);

// Makes a detected printer the selection: its port, and the catalogue model
// for its model text (the model stays when the catalogue has none there).
void SelectDetectedPrinter(Selection& selection, const DetectedPrinter& printer);

// Applies a detection at start: one printer becomes the selection, several
// are appended to multiPortList. Returns the detection's result: -1 no USB
// printer, 0 a silent printer, n >= 1 printers.
int ApplyStartDetection(const Detection& detection, Selection& selection, MultiPortList& multiPortList);
