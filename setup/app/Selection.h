#pragma once
// What the user has chosen so far. The main dialog owns one and hands it by
// reference to the pages that show or change it; detection and the
// several-printers choice change it only through the main dialog.
#include <functional>
#include <string>

#include "catalog/PrinterCatalog.h"

struct Selection {
  const ModelEntry* Model = nullptr;  // into the catalogue, not owned
  std::wstring Port;
  // The queue name as the user typed it; until then the summary offers a free
  // name made from the model's.
  std::wstring QueueName;
  bool QueueNameEdited = false;
  bool SetAsDefault = true;
  bool InstallMonitor = false;
};

// The queue name the summary offers: the model's name, or the first of
// "name (2)", "name (3)" ... that no printer has yet.
std::wstring OfferedQueueName(const std::wstring& modelName, const std::function<bool(const std::wstring&)>& taken);
