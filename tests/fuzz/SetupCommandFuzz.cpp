// The printer properties an administrator sets for the package, made into
// Setup.exe's unattended command line and read back as Setup.exe reads it.
#include "FuzzInput.h"
#include "app/CommandLine.h"
#include "SetupCommand.h"

namespace {

bool Fits(const std::wstring& value, std::size_t room, bool spacesAllowed) {
  return value.size() <= room && value.find(L'"') == std::wstring::npos &&
         (spacesAllowed || value.find(L' ') == std::wstring::npos);
}

// What Setup.exe reads as it stands: model and queue named, no quote
// anywhere, no space in type or port, every value within its room.
bool Acceptable(const PrinterProperties& printer) {
  return !printer.Model.empty() && !printer.Queue.empty() && Fits(printer.Type, kTypeOptionMax, false) &&
         Fits(printer.Model, kModelOptionMax, true) && Fits(printer.Queue, kNameOptionMax, true) &&
         Fits(printer.Port, kPortOptionMax, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  PrinterProperties printer{input.Line(), input.Line(), input.Line(), input.Line()};
  // An installer property never holds a NUL.
  for (std::wstring* value : {&printer.Type, &printer.Model, &printer.Queue, &printer.Port}) std::erase(*value, L'\0');

  const SetupCommand command = MakeSetupCommand(printer);
  FuzzCheck(command.Arguments.empty() != command.Problem.empty(), "either a command line or the reason for none");
  FuzzCheck(command.Problem.empty() == Acceptable(printer), "refused exactly what Setup.exe would misread");
  if (!command.Problem.empty()) return 0;

  // As the custom action starts it, and as Setup.exe's entry point hands it on.
  const std::wstring commandLine = L"\"C:\\Program Files\\Tessaly\\Setup.exe\" " + command.Arguments;
  const CommandLineOptions options = ParseCommandLine(ArgumentsAfterProgramName(commandLine.c_str()));
  FuzzCheck(options.FourOptions && !options.ValueTooLong && options.PortGiven, "an unattended run with four options");
  FuzzCheck(options.Type == printer.Type && options.Model == printer.Model && options.Name == printer.Queue &&
                options.Port == printer.Port,
            "Setup.exe reads the values as they were set");
  return 0;
}
