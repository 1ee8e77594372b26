#pragma once

// Installer code of a native processor architecture value: 0 x86, 1 x64,
// 2 Itanium, -1 anything else.
int ArchitectureCode(unsigned nativeArchitecture);
