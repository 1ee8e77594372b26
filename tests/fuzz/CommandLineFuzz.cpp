// The unattended command line, as any caller of Setup.exe may write it.
#include <algorithm>
#include <cwchar>

#include "FuzzInput.h"
#include "app/CommandLine.h"
#include "app/UnattendedChoice.h"

namespace {

bool Terminated(std::span<const wchar_t> buffer) {
  return std::find(buffer.begin(), buffer.end(), L'\0') != buffer.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::wstring commandLine = input.Rest();
  const wchar_t* arguments = ArgumentsAfterProgramName(commandLine.c_str());
  FuzzCheck(arguments >= commandLine.c_str() && arguments <= commandLine.c_str() + commandLine.size(),
            "arguments lie inside the command line");

  // The option buffers of the installer, with a guard behind each.
  wchar_t type[64 + 1] = {}, model[256 + 1] = {}, name[256 + 1] = {}, port[64 + 1] = {};
  const OptionBuffers options{{type, 64}, {model, 256}, {name, 256}, {port, 64}};
  bool tooLong = false;
  const bool four = ParseCommandLine(arguments, options, tooLong);
  for (const std::span<wchar_t> buffer : {options.Type, options.Model, options.Name, options.Port}) {
    FuzzCheck(Terminated(buffer), "every option value keeps its terminator");
    FuzzCheck(buffer.data()[buffer.size()] == L'\0', "nothing is written past a buffer");
  }
  if (four && !tooLong) FuzzCheck(GroupForTypeOption(type) <= 2, "a -T value names one of three groups");
  return 0;
}
