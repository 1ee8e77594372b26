// What a port keeps of the bytes a device sends: chunks of any size appended
// and taken in any order, checked against the rules written out plainly, and
// the read wait over what is held.
#include <algorithm>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "PortRules.h"
#include "ReceiveBuffer.h"

namespace {

constexpr std::uint32_t kCapacity = 64;  // small, so that chunks overflow it often

// The rules of ReceiveBuffer as a plain vector.
struct Model {
  std::vector<std::uint8_t> held;
  void Append(const std::uint8_t* data, std::uint32_t n) {
    n = std::min(n, kCapacity);
    if (held.size() + n > kCapacity) held.clear();
    held.insert(held.end(), data, data + n);
  }
  std::vector<std::uint8_t> Take(std::uint32_t length) {
    std::vector<std::uint8_t> taken(held.begin(), held.begin() + std::min<std::size_t>(length, held.size()));
    held.clear();
    return taken;
  }
};

void ReadWait(std::int32_t timeout, std::uint32_t held, std::int32_t length) {
  std::int32_t waited = 0, polls = 0;
  WaitForReceived(
      EffectiveTimeout(timeout), [&] { return ReadWaitSatisfied(held, length) || ++polls > 3; },
      [&](std::int32_t step) { waited += step; });
  FuzzCheck(static_cast<std::int64_t>(waited) <= static_cast<std::int64_t>(EffectiveTimeout(timeout)) + kReadPollStep, "the wait ends within its timeout");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  ReceiveBuffer<kCapacity> buffer;
  Model model;
  while (!input.Empty()) {
    const std::uint8_t op = input.Byte();
    const std::uint32_t n = input.Byte() % (3 * kCapacity);  // chunks up to three times the room
    if (op % 3 != 0) {
      // A chunk exactly as long as it claims, so reading past it is seen;
      // never null, as a reader's chunk never is.
      const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[n]);
      for (std::uint32_t i = 0; i < n; ++i) bytes[i] = input.Byte();
      buffer.Append(bytes.get(), n);
      model.Append(bytes.get(), n);
    } else {
      std::vector<std::uint8_t> out(n + 1);
      const std::uint32_t taken = buffer.Take(out.data(), n);
      out.resize(taken);
      FuzzCheck(out == model.Take(n), "take returns the held bytes in order");
    }
    FuzzCheck(buffer.Count() == model.held.size() && buffer.Count() <= kCapacity, "held count");
    if (op & 0x80) ReadWait(static_cast<std::int32_t>(input.Number()), buffer.Count(), static_cast<std::int8_t>(op));
  }
  return 0;
}
