// Start-up of Setup.exe. Static initialization runs in the order of the
// definitions below; the context and the language globals are constant-
// initialized and so exist before any of it. Each step's object releases what
// it built when the process exits, in reverse order.
#include "app/InstallerContext.h"
#include "app/SetupLog.h"
#include "app/SetupLogWriter.h"
#include "app/TessalyApp.h"
#include "detect/PortLibrary.h"

namespace {

CTessalyApp theApp;

// The first line of every run, before anything can fail.
struct LogAtStartup {
  LogAtStartup() { ProcessLog().Write(StartedMessage(GetCommandLineW())); }
} logAtStartup;

PortLibraryBinding portLibraryAtStartup;

struct ContextAtStartup {
  ContextAtStartup() {
    BuildInstallerContext(TheContext);
    ProcessLog().Write(ContextMessage(TheContext));
  }
} contextAtStartup;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return CWinApp::Instance()->Run(); }
