/*
 * Turns a serial port name into a line request, then into the texts and flags used to open and set
 * up the device. ParseSerialName splits the name into at least six fields and reads each one.
 * SerialDevicePath and SerialDefinition build the open path and the definition text, and refuse
 * either once it passes 49 characters. FlowFlagsFor gives the flow-control flags for the chosen
 * letter.
 */
#include "SerialLine.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

namespace {

constexpr std::size_t kTextRoom = 50;
constexpr std::size_t kFieldCount = 6;

// Each ':' or ',' starts a new field, so "COM1:9600,N,8,1,N" gives six fields; padding to six lets
// the parser read fields 0 to 5 without checks, and extra fields are kept but unread.
std::vector<std::wstring> SplitFields(const std::wstring& name) {
  std::vector<std::wstring> fields(1);
  for (wchar_t c : name) {
    if (c == L':' || c == L',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  fields.resize(std::max(fields.size(), kFieldCount));
  return fields;
}

// Leading decimal digits as the C runtime's conversion reads them; 0 without any.
std::int32_t DecimalField(const std::wstring& field) {
  const long value = std::wcstol(field.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<std::int32_t>(value);
}

wchar_t FirstCharacter(const std::wstring& field) { return field.empty() ? L'\0' : field[0]; }

FlowControl FlowFromLetter(wchar_t letter) {
  if (letter == L'H') return FlowControl::Hardware;
  if (letter == L'S') return FlowControl::Software;
  return FlowControl::None;
}

std::optional<std::wstring> Fitting(std::wstring text) {
  // The text plus its terminator must fit in 50, so 49 characters is the longest accepted.
  if (text.size() + 1 > kTextRoom) return std::nullopt;
  return text;
}

}  // namespace

std::optional<SerialLineRequest> ParseSerialName(const std::wstring& name) {
  if (name.size() < kSerialNameMinimum) return std::nullopt;
  const std::vector<std::wstring> fields = SplitFields(name);
  SerialLineRequest line;
  line.Port = fields[0];
  line.Baud = DecimalField(fields[1]);
  line.Parity = FirstCharacter(fields[2]);
  line.DataBits = DecimalField(fields[3]);
  line.StopBits = DecimalField(fields[4]);
  line.Flow = FlowFromLetter(FirstCharacter(fields[5]));
  return line;
}

std::optional<std::wstring> SerialDevicePath(const SerialLineRequest& line) {
  return Fitting(L"\\\\.\\" + line.Port);
}

std::optional<std::wstring> SerialDefinition(const SerialLineRequest& line) {
  // Appending a parity of 0 would put a null character inside the text; such a line gets no
  // definition.
  if (line.Parity == L'\0') return std::nullopt;
  // Parity N, baud 9600, 8 data bits and 1 stop bit give "baud=9600 parity=N data=8 stop=1".
  return Fitting(L"baud=" + std::to_wstring(line.Baud) + L" parity=" + line.Parity +
                 L" data=" + std::to_wstring(line.DataBits) + L" stop=" + std::to_wstring(line.StopBits));
}

FlowFlags FlowFlagsFor(FlowControl flow) {
  switch (flow) {
    case FlowControl::Hardware:
      return {true, false, false, 2};
    case FlowControl::Software:
      return {false, true, true, 0};
    case FlowControl::None:
      break;
  }
  return {false, false, false, 0};
}
