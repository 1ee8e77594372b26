#pragma once
// The spooler's queues and drivers, as `ports` lists them and `remove` deletes them.
#include <windows.h>

#include <vector>

#include "QueueRemoval.h"

std::vector<QueueInfo> ListQueues();
// False with the system error code when the spooler refuses.
bool DeleteQueue(const std::wstring& name, DWORD& error);
bool DeleteDriver(const std::wstring& name, DWORD& error);
