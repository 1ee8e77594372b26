/*
 * Checks the printer properties against what Setup.exe can take and builds its unattended command
 * line. Model and queue are required, and no value may hold a double quote. Type and port may not
 * hold a space, and each value must fit its buffer. The first problem found is returned as text in
 * place of the arguments.
 */
#include "SetupCommand.h"

namespace {

// Room of Setup.exe's option buffers, terminator excluded.
constexpr std::size_t kShortRoom = 63;  // -T, -P
constexpr std::size_t kLongRoom = 255;  // -D, -N

// Empty when the value passes; e.g. a 64-character type exceeds kShortRoom and reports being
// longer than 63 characters.
std::wstring CheckValue(const wchar_t* property, const std::wstring& value, std::size_t room, bool spacesAllowed) {
  const std::wstring name(property);
  if (value.find(L'"') != std::wstring::npos) return name + L" must not contain a double quote";
  if (!spacesAllowed && value.find(L' ') != std::wstring::npos) return name + L" must not contain a space";
  if (value.size() > room) return name + L" is longer than " + std::to_wstring(room) + L" characters";
  return {};
}

std::wstring FirstProblem(const PrinterProperties& printer) {
  if (printer.Model.empty()) return L"QUEUE_NAME is set but PRINTER_MODEL is empty";
  if (printer.Queue.empty()) return L"PRINTER_MODEL is set but QUEUE_NAME is empty";
  for (const std::wstring& problem : {CheckValue(L"PRINTER_TYPE", printer.Type, kShortRoom, false),
                                      CheckValue(L"PRINTER_MODEL", printer.Model, kLongRoom, true),
                                      CheckValue(L"QUEUE_NAME", printer.Queue, kLongRoom, true),
                                      CheckValue(L"PORT", printer.Port, kShortRoom, false)})
    if (!problem.empty()) return problem;
  return {};
}

}  // namespace

SetupCommand MakeSetupCommand(const PrinterProperties& printer) {
  std::wstring problem = FirstProblem(printer);
  if (!problem.empty()) return {{}, std::move(problem)};
  // -P takes its value bare: in quotes Setup.exe reads it as empty.
  const std::wstring port = printer.Port.empty() ? L"\"\"" : printer.Port;
  // An empty type is passed as a pair of quotes so that -T still has an argument.
  const std::wstring type = printer.Type.empty() ? L"\"\"" : printer.Type;
  // Model and queue are quoted because they may hold spaces; type and port go bare, which is why
  // spaces are refused in them.
  return {L"-T " + type + L" -D \"" + printer.Model + L"\" -N \"" + printer.Queue + L"\" -P " + port, {}};
}
