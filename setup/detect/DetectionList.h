#pragma once
// The detection list: narrow text of "USB%03d,<model text>;" entries, one per
// USB printer found, in at most 256 bytes with the terminator.
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kDetectionListBytes = 256;
// Room for a printer's answer to the identity request.
constexpr std::size_t kReplyBytes = 64;
// Model text given to printers of the second device kind, which are not asked.
constexpr char kSecondKindModel[] = "EVN58C";

// The port numbers of a PT_GetPorts list ("1,12,3,"), each entry read by itself.
std::vector<int> UsbPortNumbers(const std::wstring& portList);

// "USBvid_0483&pid_5720:<n>": how the port library opens the printer on USB port n.
std::wstring UsbPrinterOpenName(int portNumber);

// An answer as list text: up to its first zero byte and never beyond size
// bytes; ';' and ',' become '_' so that the entry keeps one port and one model
// text.
std::string ReplyText(const unsigned char* reply, std::size_t size);

// Appends "USB%03d,<model>;" when the whole entry still fits in the list's
// 256 bytes; an entry that does not fit is left out. True when appended.
bool AppendDetectionEntry(std::string& list, int portNumber, const std::string& model);

// The test page printed on USB port n.
std::string TestPageText(int portNumber);

// One printer of a detection list; Reply is the model text without leading
// underscores.
struct DetectedPrinter {
  std::wstring Port;
  std::wstring Reply;
};

constexpr int kNoUsbPrinter = -1;

// A probe's outcome as the installer uses it. Result: -1 no USB printer, 0 a
// printer opened and stayed silent, n >= 1 the number of printers listed.
struct Detection {
  int Result = kNoUsbPrinter;
  std::vector<DetectedPrinter> Printers;
};

// Reads a probe result (0 none, 1 silent, 2 listed) and its list, already in
// wide characters.
Detection ReadDetection(int probeResult, const std::wstring& list);

// The printers as the log names them: USB001 "TM80" USB002 "T58".
std::wstring DetectedPrintersText(const std::vector<DetectedPrinter>& printers);

// "USB detection: " and what it found, for the log.
std::wstring DetectionMessage(const Detection& detection);
