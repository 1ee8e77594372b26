/*
 * Interprets each chunk's PT_IO result and keeps a running count for a chunked send.
 * ReadChunkResult turns one call's result into an outcome and a byte count. SendTally::Add adds
 * these up and stops at the first chunk that did not go out whole. The progress and failure texts
 * both read the tally.
 */
#include "SendProgress.h"

namespace {

constexpr std::uint32_t kWritten = 0x100;

int Percent(std::uint64_t part, std::uint64_t whole) {
  // An empty total counts as finished, and otherwise the percentage rounds down, so 65536 of
  // 200000 gives 32.
  return whole == 0 ? 100 : static_cast<int>(part * 100 / whole);
}

}  // namespace

ChunkResult ReadChunkResult(std::uint32_t ioResult, std::int32_t writeCount, std::int32_t chunkSize) {
  // Without the written flag nothing is counted for the chunk.
  if ((ioResult & kWritten) == 0) return {ChunkOutcome::Failed, 0};
  // A threaded port gives up a write after its timeout and reports minus the length.
  if (writeCount < 0) return {ChunkOutcome::TimedOut, 0};
  const auto bytes = static_cast<std::uint64_t>(writeCount);
  // A short count is a failure whose bytes still count, so a chunk of 4096 with 1000 written gives
  // Failed and 1000.
  return {writeCount == chunkSize ? ChunkOutcome::Written : ChunkOutcome::Failed, bytes};
}

bool SendTally::Add(const ChunkResult& chunk) {
  // After a stop every later chunk is ignored, so written_ and outcome_ keep describing the first
  // failure.
  if (stopped_) return false;
  outcome_ = chunk.Outcome;
  written_ += chunk.Bytes;
  if (chunk.Outcome != ChunkOutcome::Written) stopped_ = true;
  return !stopped_;
}

bool SendTally::ProgressChanged() {
  const int percent = Percent(written_, total_);
  // shownPercent_ starts at -1, so the first call always reports a change.
  if (percent == shownPercent_) return false;
  shownPercent_ = percent;
  return true;
}

std::wstring SendTally::ProgressText() const {
  return std::to_wstring(written_) + L" of " + std::to_wstring(total_) + L" bytes (" +
         std::to_wstring(Percent(written_, total_)) + L"%)";
}

std::wstring SendFailureText(const SendTally& tally) {
  // Every chunk went out whole, yet not all of them: the data ran short.
  const std::wstring what = tally.Outcome() == ChunkOutcome::TimedOut ? L"the printer did not take the data in time"
                            : tally.Outcome() == ChunkOutcome::Failed ? L"the write failed"
                                                                      : L"the data could not be read to its end";
  return what + L"; " + std::to_wstring(tally.Written()) + L" of " + std::to_wstring(tally.Total()) +
         L" bytes are known to have been written";
}
