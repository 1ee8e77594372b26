#pragma once
// Detection as the wizard and the unattended installation use it: the probe's
// list read into printers, and the catalogue choice for a detected printer.
#include <string>

#include "detect/DetectionList.h"
#include "detect/DeviceChange.h"
#include "detect/MultiPortList.h"

// Probes the USB printers and reads the list (ANSI code page) into printers.
Detection RunUsbDetection();

// Sets CurrentModel to the catalogue model for a model text; keeps it when the
// catalogue has no model at that position.
void SelectDetectedModel(const std::wstring& name);

// Makes a detected printer the selection: its own model and its port.
void SelectDetectedPrinter(const DetectedPrinter& printer);

// -1 no USB printer, 0 a silent printer, 1 one printer (now selected), n >= 2
// printers (appended to multiPortList).
int DetectUsbPrinters(MultiPortList& multiPortList);

// The detection part of the main dialog's handling of DBT_DEVNODES_CHANGED.
DeviceChangeOutcome DetectAfterDevicesChanged(bool installFinished, MultiPortList& multiPortList);
