/*
 * Runs DetectAfterDeviceChange on a worker thread and hands the Detection to the window by posting
 * WM_DETECTION_DONE; Done joins the finished thread and starts any detection requested meanwhile.
 * The stop event, set only by the destructor, cuts the silent-printer retries short.
 */
#include "detect/DetectionThread.h"

#include <process.h>

#include <memory>

#include "detect/DetectUsbPrinters.h"
#include "detect/DeviceChange.h"

namespace {

constexpr DWORD kSilentPrinterPause = 100;

}  // namespace

DetectionThread::DetectionThread() : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

DetectionThread::~DetectionThread() {
  if (!thread_) return;
  // Signalling the manual-reset event makes the 100 ms pause return early, so the retry loop gives
  // up before the join.
  SetEvent(stop_.get());
  WaitForSingleObject(thread_.get(), INFINITE);
}

bool DetectionThread::Running() const {
  return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT;
}

void DetectionThread::Start(HWND window) {
  if (Running()) {
    pending_ = true;
    return;
  }
  window_ = window;
  pending_ = false;
  const uintptr_t thread = _beginthreadex(nullptr, 0, Run, this, 0, nullptr);
  thread_.reset(reinterpret_cast<HANDLE>(thread));
}

Detection DetectionThread::Done(LPARAM lParam) {
  const std::unique_ptr<Detection> detection(reinterpret_cast<Detection*>(lParam));
  if (thread_) WaitForSingleObject(thread_.get(), INFINITE);  // it ends right after posting
  thread_.reset();
  if (pending_) Start(window_);
  return detection ? *detection : Detection{};
}

unsigned __stdcall DetectionThread::Run(void* parameter) {
  auto* self = static_cast<DetectionThread*>(parameter);
  auto detection = std::make_unique<Detection>(DetectAfterDeviceChange(
      RunUsbDetection, [self] { return WaitForSingleObject(self->stop_.get(), kSilentPrinterPause) == WAIT_TIMEOUT; }));
  // Ownership passes to the window only when the post succeeds; otherwise the unique_ptr deletes
  // the result.
  if (PostMessageW(self->window_, WM_DETECTION_DONE, 0, reinterpret_cast<LPARAM>(detection.get())))
    detection.release();
  return 0;
}
