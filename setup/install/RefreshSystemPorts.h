#pragma once
#include "install/SystemPort.h"

// Rebuilds the list from the spooler's ports (level 2), in the spooler's order.
void RefreshSystemPorts(SystemPortList& ports);
