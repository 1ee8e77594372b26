#pragma once
// USB detection after a device change, on a thread of its own, so that the
// wizard keeps painting and Exit keeps working while silent printers are
// asked again. The outcome comes back to the window as WM_DETECTION_DONE.
#include <windows.h>

#include "common/win32/Handles.h"
#include "detect/DetectionList.h"

// lParam: a Detection* that the receiving window takes over (delete it).
#define WM_DETECTION_DONE (WM_USER + 103)

class DetectionThread {
 public:
  DetectionThread();
  DetectionThread(const DetectionThread&) = delete;
  DetectionThread& operator=(const DetectionThread&) = delete;
  // Stops the retries and waits for the probe under way.
  ~DetectionThread();

  // Starts a detection that reports to window. A change that arrives while
  // one runs is remembered and run when the result has been taken (Done).
  void Start(HWND window);
  // Called by the window for each WM_DETECTION_DONE: takes the result and
  // starts the remembered detection, if any.
  Detection Done(LPARAM lParam);
  bool Running() const;

 private:
  static unsigned __stdcall Run(void* parameter);

  HWND window_ = nullptr;
  win32::UniqueHandle stop_;
  win32::Thread thread_;
  bool pending_ = false;
};
