#pragma once
// One factory per port kind; MakePort picks one by the kind a name chose. A
// kind's unit defines its factory (PortSerial.cpp defines MakePortSerial, ...).
// A factory that returns null means the library has no such kind: the open
// fails and the kind lists nothing.
#include <memory>

#include "CPort.h"
#include "PortKind.h"

std::unique_ptr<CPort> MakePortSerial();
std::unique_ptr<CPort> MakePortParallel();
std::unique_ptr<CPort> MakePortUSB();
std::unique_ptr<CPort> MakePortFile();
std::unique_ptr<CPort> MakePortEthernet();

std::unique_ptr<CPort> MakePort(PortChoice choice);
