/*
 * Decides, without touching the spooler, whether a named queue may be removed and whether its
 * driver goes with it.
 */
#include "QueueRemoval.h"

#include <algorithm>
#include <cwctype>

namespace {

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

}  // namespace

RemovalPlan PlanQueueRemoval(const std::vector<QueueInfo>& queues, const std::wstring& name, bool withDriver,
                             bool force) {
  RemovalPlan plan;
  const auto queue =
      std::find_if(queues.begin(), queues.end(), [&](const QueueInfo& q) { return SameName(q.Name, name); });
  if (queue == queues.end()) return plan;
  plan.Queue = queue->Name;
  // The default queue is refused unless force is set, yet Queue is still filled in for the
  // message.
  if (queue->Default && !force) {
    plan.Verdict = RemovalVerdict::IsDefault;
    return plan;
  }
  plan.Verdict = RemovalVerdict::Remove;
  if (!withDriver) return plan;
  const auto other = std::find_if(queues.begin(), queues.end(), [&](const QueueInfo& q) {
    // The queue itself is skipped by address, and the first other queue using the same driver
    // name, in any case, keeps the driver.
    return &q != &*queue && SameName(q.Driver, queue->Driver);
  });
  if (other == queues.end())
    plan.Driver = queue->Driver;
  else
    plan.DriverKeptFor = other->Name;
  return plan;
}
