#pragma once
// The model that the unattended command line names.
#include <cstddef>
#include <string>

#include "catalog/PrinterCatalog.h"

// Catalogue group of a -T value: 'P' anywhere gives receipt printers (0), else
// 'L' anywhere label printers (1), else dot-matrix printers (2).
std::size_t GroupForTypeOption(const std::wstring& type);

// The model of that group whose name is exactly the -D value; null when none.
const ModelEntry* ModelForOptions(const PrintObjectArray& catalog, const std::wstring& type,
                                  const std::wstring& model);
