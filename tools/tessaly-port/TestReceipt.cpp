#include "TestReceipt.h"

namespace {

using namespace std::string_literals;  // the commands hold zero bytes

const std::string kReset = "\x1B\x40"s;
const std::string kCentre = "\x1B\x61\x01"s;
const std::string kLeft = "\x1B\x61\x00"s;
const std::string kDoubleSize = "\x1B\x21\x30"s;
const std::string kNormalSize = "\x1B\x21\x00"s;
const std::string kCodePage437 = "\x1B\x74\x00"s;
const std::string kFeedLines = "\x1B\x64\x04"s;
const std::string kPartialCut = "\x1D\x56\x42\x00"s;  // GS V 66 0: feed to the cutter, then cut

// Two lines: tens above units, so a technician can read off where the
// printer wraps.
std::string Ruler(int columns) {
  std::string tens, units;
  for (int column = 1; column <= columns; ++column) {
    tens.push_back(column % 10 == 0 ? static_cast<char>('0' + (column / 10) % 10) : ' ');
    units.push_back(static_cast<char>('0' + column % 10));
  }
  return tens + "\n" + units + "\n";
}

std::string CodePageSample(int columns) {
  const int perLine = columns >= 32 ? 32 : 16;
  std::string sample = "Code page 437:\n";
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    sample.push_back(static_cast<char>(byte));
    if ((byte - 0x80 + 1) % perLine == 0) sample.push_back('\n');
  }
  return sample;
}

}  // namespace

int ReceiptColumns(int widthMm) {
  // 12-dot characters over 384, 576 and 832 printable dots.
  switch (widthMm) {
    case 58: return 32;
    case 80: return 48;
    case 112: return 69;
    default: return 0;
  }
}

std::string TestReceipt(int widthMm) {
  const int columns = ReceiptColumns(widthMm);
  std::string receipt = kReset + kCentre + kDoubleSize + "TEST RECEIPT\n" + kNormalSize + "tessaly-port\n" + kLeft;
  receipt += "Paper " + std::to_string(widthMm) + " mm, " + std::to_string(columns) + " columns\n";
  receipt += Ruler(columns);
  receipt += kCodePage437 + CodePageSample(columns);
  receipt += kFeedLines + kPartialCut;
  return receipt;
}
