// The technician's tool as anyone may call it: its arguments, the address
// range and port names typed into them, and a printer's reply shown back.
#include <algorithm>
#include <vector>

#include "AddressRange.h"
#include "FuzzInput.h"
#include "PortNames.h"
#include "ToolOptions.h"

namespace {

// Matches whole arguments exactly, case included.
bool Contains(const std::vector<std::wstring>& args, const std::wstring& arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

void CheckOptions(const std::vector<std::wstring>& args) {
  const ParsedToolCommandLine parsed = ParseToolCommandLine(args);
  FuzzCheck(parsed.Options.has_value() == parsed.Error.empty(), "either options or the reason for none");
  if (!parsed.Options) return;
  const ToolOptions& options = *parsed.Options;
  // Asking for --help skips the bound checks below, though options and error still had to agree.
  if (Contains(args, L"--help")) return;
  FuzzCheck(!options.Timeout || (*options.Timeout >= 1 && *options.Timeout <= 600000), "a timeout within bounds");
  FuzzCheck(options.Chunk >= 1 && options.Chunk <= (16 << 20), "a chunk within bounds");
  // Only these three receipt widths may come out of parsing.
  FuzzCheck(options.Width == 58 || options.Width == 80 || options.Width == 112, "a receipt width of the printers");
  FuzzCheck(options.PrinterPort >= 1 && options.PrinterPort <= 65535, "a TCP port");
  FuzzCheck(options.From.empty() == options.To.empty(), "both ends of a range or neither");
  // A nonempty Port, File or Queue must equal one argument character for character.
  for (const std::wstring* operand : {&options.Port, &options.File, &options.Queue})
    FuzzCheck(operand->empty() || Contains(args, *operand), "operands are arguments as given");
}

// Four dot-separated parts of one to three digits, each up to 255.
bool IsIPv4(const std::wstring& text) {
  int parts = 0;
  std::size_t at = 0;
  for (;;) {
    // With no further dot, min turns npos into the text's end, so the last part runs there;
    // "1.2.3.4." fails on its empty fifth part.
    const std::size_t end = std::min(text.find(L'.', at), text.size());
    const std::wstring part = text.substr(at, end - at);
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      return false;
    // The part has one to three digits here, so stoi cannot overflow; "256" fails and "007" passes
    // as 7.
    if (std::stoi(part) > 255) return false;
    ++parts;
    // Only the part that ends at the text's end decides the count, so "1.2.3" and "1.2.3.4.5" both
    // fail.
    if (end == text.size()) return parts == 4;
    at = end + 1;
  }
}

void CheckRange(const std::wstring& from, const std::wstring& to, std::uint32_t address) {
  const auto parsed = ParseIPv4(from);
  FuzzCheck(parsed.has_value() == IsIPv4(from), "an address has four parts of 0 to 255");
  if (parsed) FuzzCheck(ParseIPv4(IPv4Text(*parsed)) == parsed, "an address written reads back");
  // Every 32-bit value, not only parsed ones, must survive writing and reading back.
  FuzzCheck(ParseIPv4(IPv4Text(address)) == address, "any address written reads back");
  const ParsedRange range = ParseAddressRange(from, to);
  FuzzCheck(range.Range.has_value() == range.Error.empty(), "either a range or the reason for none");
  if (range.Range)
    FuzzCheck(range.Range->First == *parsed && range.Range->First <= range.Range->Last &&
                  range.Range->Count() <= kMaxRangeAddresses,
              "a range of at most 256 addresses, in order");
  // Each range from LocalRanges, fed the random address and from's address or 0, must count 254
  // addresses and must not start in 127.x.x.x.
  for (const AddressRange& local : LocalRanges({address, parsed.value_or(0)}))
    FuzzCheck(local.Count() == 254 && (local.First >> 24) != 127, "a local /24 without loopback");
}

void CheckPortName(const std::wstring& port, const UsbPortLists& usb) {
  const std::optional<std::wstring> name = LibraryPortName(port, usb);
  if (!name) {
    // Only a port that begins with USB and is longer than that may find no library name.
    FuzzCheck(port.starts_with(L"USB") && port.size() > 3, "only a spooler USB name can be unlisted");
    return;
  }
  // Otherwise the name comes back unchanged, as a USBvid_ name, or with the serial suffix
  // ":9600,N,8,1,N".
  FuzzCheck(*name == port || name->starts_with(L"USBvid_") || name->ends_with(L":9600,N,8,1,N"),
            "a port name is passed on, or made the library's");
}

// \xNN back to its byte, the rest as it stands.
std::string Unescaped(const std::wstring& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs four characters: a backslash, x and two digits. For "\x41", i + 3 = 3 < 4,
    // so 'A' is pushed and i moves past the escape. A shorter "\x4" stays as written.
    if (text[i] == L'\\' && i + 3 < text.size() && text[i + 1] == L'x') {
      bytes.push_back(static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
      i += 3;
    } else {
      bytes.push_back(static_cast<char>(text[i]));
    }
  }
  return bytes;
}

void CheckReply(const std::string& reply) {
  const std::wstring text = ReplyText(reply);
  FuzzCheck(std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c < 0x7F; }), "printable only");
  FuzzCheck(Unescaped(text) == reply, "the reply can be told from its text");
  const std::wstring model = ReplyModelText(reply);
  FuzzCheck(model.empty() || model.front() != L'_', "no leading underscore");
  FuzzCheck(model.size() <= reply.size() && model.find(L'\0') == std::wstring::npos, "the text before the first zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint32_t address = input.Number();
  const UsbPortLists usb{{static_cast<int>(input.Byte())}, {static_cast<int>(input.Byte())}};
  // After 4 address bytes and two USB port bytes come from, to and port, then a raw reply line,
  // then one argument per remaining line.
  const std::wstring from = input.Line(), to = input.Line(), port = input.Line();
  const std::string reply = input.NarrowLine();
  std::vector<std::wstring> args;
  while (!input.Empty()) args.push_back(input.Line());

  CheckOptions(args);
  CheckRange(from, to, address);
  CheckPortName(port, usb);
  CheckReply(reply);
  return 0;
}
