/*
 * Maps a native processor-architecture value to one of three installer codes, otherwise -1.
 */
#include "app/Architecture.h"

int ArchitectureCode(unsigned nativeArchitecture) {
  switch (nativeArchitecture) {
    case 0: return 0;  // PROCESSOR_ARCHITECTURE_INTEL
    case 9: return 1;  // PROCESSOR_ARCHITECTURE_AMD64
    case 6: return 2;  // PROCESSOR_ARCHITECTURE_IA64
    default: return -1;
  }
}
