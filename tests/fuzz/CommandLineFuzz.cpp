// The unattended command line, as any caller of Setup.exe may write it.
#include "FuzzInput.h"
#include "app/CommandLine.h"
#include "app/UnattendedChoice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // The whole remaining input is the command line, line ends included.
  const std::wstring commandLine = input.Rest();
  const wchar_t* arguments = ArgumentsAfterProgramName(commandLine.c_str());
  // The returned pointer must lie inside the same string, anywhere from its first character up to
  // and including its terminator.
  FuzzCheck(arguments >= commandLine.c_str() && arguments <= commandLine.c_str() + commandLine.size(),
            "arguments lie inside the command line");

  const CommandLineOptions options = ParseCommandLine(arguments);
  FuzzCheck(options.Type.size() <= kTypeOptionMax && options.Model.size() <= kModelOptionMax &&
                options.Name.size() <= kNameOptionMax && options.Port.size() <= kPortOptionMax,
            "no value is longer than its limit");
  FuzzCheck(options.Port.empty() || options.PortGiven, "a port comes only from -P");
  // The -T value must map to a group index of at most 2, but only when FourOptions is set and no
  // value was too long.
  if (options.FourOptions && !options.ValueTooLong)
    FuzzCheck(GroupForTypeOption(options.Type) <= 2, "a -T value names one of three groups");
  return 0;
}
