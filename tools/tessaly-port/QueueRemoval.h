#pragma once
// What `remove` may delete: the queue, and its driver only when no other
// queue still uses it.
#include <string>
#include <vector>

struct QueueInfo {
  std::wstring Name;
  std::wstring Port;
  std::wstring Driver;
  bool Default = false;
};

enum class RemovalVerdict { Remove, NotFound, IsDefault };

struct RemovalPlan {
  RemovalVerdict Verdict = RemovalVerdict::NotFound;
  std::wstring Queue;          // the spooler's spelling of the name
  std::wstring Driver;         // to delete after the queue; empty: keep it
  std::wstring DriverKeptFor;  // a queue that still uses the driver
};

// Queue names compare without regard to letter case, as the spooler's do.
RemovalPlan PlanQueueRemoval(const std::vector<QueueInfo>& queues, const std::wstring& name, bool withDriver,
                             bool force);
