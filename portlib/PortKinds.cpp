#include "PortKinds.h"

// Dispatches to the per-kind factory. Any of these may return null when the library lacks that
// kind.
std::unique_ptr<CPort> MakePort(PortChoice choice) {
  switch (choice) {
    case PortChoice::Serial:
      return MakePortSerial();
    case PortChoice::Parallel:
      return MakePortParallel();
    case PortChoice::USB:
      return MakePortUSB();
    case PortChoice::File:
      return MakePortFile();
    case PortChoice::Ethernet:
      return MakePortEthernet();
  }
  // This is reached only for a value outside the enumerators, which gives no port.
  return nullptr;
}
