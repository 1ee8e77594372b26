#include "app/Selection.h"

std::wstring OfferedQueueName(const std::wstring& modelName, const std::function<bool(const std::wstring&)>& taken) {
  if (modelName.empty() || !taken(modelName)) return modelName;
  // The spooler holds far fewer printers than this; past it the plain name
  // lets the installation say that the name is taken.
  constexpr int kLastNumber = 999;
  for (int number = 2; number <= kLastNumber; ++number) {
    std::wstring name = modelName + L" (" + std::to_wstring(number) + L")";
    if (!taken(name)) return name;
  }
  return modelName;
}
