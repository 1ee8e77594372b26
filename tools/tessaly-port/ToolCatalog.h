#pragma once
// The installer's catalogue from drivers.ini beside this program: the tool
// ships in the installer's package folder.
#include "catalog/PrinterCatalog.h"

PrintObjectArray LoadToolCatalog();
