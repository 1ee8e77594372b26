#pragma once
// Sending a file in chunks: what each PT_IO result means, how many bytes are
// known to have reached the port, and the progress line.
#include <cstdint>
#include <string>

// Files above this size show their progress.
constexpr std::uint64_t kProgressThreshold = 64 * 1024;

enum class ChunkOutcome { Written, TimedOut, Failed };

struct ChunkResult {
  ChunkOutcome Outcome;
  std::uint64_t Bytes;  // known to have been written
};

// One chunk's write from PT_IO's result and write count. A write given up
// after the timeout may have sent part of the chunk; none of it is counted.
ChunkResult ReadChunkResult(std::uint32_t ioResult, std::int32_t writeCount, std::int32_t chunkSize);

class SendTally {
 public:
  explicit SendTally(std::uint64_t total) : total_(total) {}
  // Counts a chunk; false once a chunk has not gone out whole, after which
  // nothing more is to be sent (the printer would get a gap in its commands).
  bool Add(const ChunkResult& chunk);

  std::uint64_t Total() const { return total_; }
  std::uint64_t Written() const { return written_; }
  bool Complete() const { return !stopped_ && written_ == total_; }
  ChunkOutcome Outcome() const { return outcome_; }

  // "65536 of 200000 bytes (32%)"; a new text only when the percentage moved.
  bool ProgressChanged();
  std::wstring ProgressText() const;

 private:
  std::uint64_t total_;
  std::uint64_t written_ = 0;
  bool stopped_ = false;
  ChunkOutcome outcome_ = ChunkOutcome::Written;
  int shownPercent_ = -1;
};

// A plain account of a send that did not complete.
std::wstring SendFailureText(const SendTally& tally);
