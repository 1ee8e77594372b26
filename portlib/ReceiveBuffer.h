#pragma once
// Bytes a reader thread has received and ReadFromPort has not yet taken. The
// owner guards it with its lock; this class only keeps the rules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

template <std::size_t Capacity>
class ReceiveBuffer {
 public:
  static constexpr std::uint32_t kCapacity = Capacity;

  // A chunk that does not fit behind the held bytes drops them first. A chunk
  // longer than the whole buffer keeps its first Capacity bytes.
  void Append(const std::uint8_t* data, std::uint32_t n) {
    n = std::min<std::uint32_t>(n, kCapacity);
    if (count_ + n > kCapacity) count_ = 0;
    std::memcpy(bytes_ + count_, data, n);
    count_ += n;
  }

  // Copies at most length bytes and empties the buffer: bytes beyond length are dropped.
  std::uint32_t Take(std::uint8_t* out, std::uint32_t length) {
    const std::uint32_t n = std::min(length, count_);
    std::memcpy(out, bytes_, n);
    count_ = 0;
    return n;
  }

  // Copies at most length bytes and keeps the rest, in order, for the next take.
  std::uint32_t TakeFront(std::uint8_t* out, std::uint32_t length) {
    const std::uint32_t n = std::min(length, count_);
    std::memcpy(out, bytes_, n);
    std::memmove(bytes_, bytes_ + n, count_ - n);
    count_ -= n;
    return n;
  }

  std::uint32_t Count() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  std::uint8_t bytes_[Capacity] = {};
  std::uint32_t count_ = 0;
};
