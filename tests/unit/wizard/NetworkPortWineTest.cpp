// The port page's network port through a stand-in for the Standard TCP/IP
// port monitor registered in this test's prefix.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <winspool.h>

#include "FakeTcpMonitorRegistry.h"
#include "PageHost.h"
#include "TestEnvironment.h"
#include "WizardFixture.h"
#include "res/resource.h"
#include "wizard/PortDlg.h"

using namespace pagehost;

namespace {

// Returns 0 when the value or key is missing, because the result of RegGetValueW is ignored and
// value starts at 0. An empty sub reads the monitor's own key, where the AddPortCalls counter
// lives.
DWORD RecordNumber(const std::wstring& sub, const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  const std::wstring path = sub.empty() ? kFakeTcpMonitorKey : std::wstring(kFakeTcpMonitorKey) + L"\\" + sub;
  RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

// Returns an empty string on any failure, because the buffer starts zeroed and the call's result
// is ignored. Text longer than 255 characters does not fit the buffer and also yields empty text.
std::wstring RecordText(const std::wstring& sub, const wchar_t* name) {
  wchar_t text[256] = {};
  DWORD size = sizeof text;
  const std::wstring path = std::wstring(kFakeTcpMonitorKey) + L"\\" + sub;
  RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size);
  return text;
}

// The fake monitor reads Refuse from its key; SetUp writes 0 before each test so that a refusal
// set by one test does not carry into the next.
void SetRefusal(DWORD refuse) {
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kFakeTcpMonitorKey, L"Refuse", REG_DWORD, &refuse, sizeof refuse);
}

}  // namespace

class NetworkPort : public WizardFixture {
 protected:
  // Runs once per suite: the monitor DLL is copied into the system directory, where AddMonitorW
  // looks for it, before the spooler is told to load it.
  static void SetUpTestSuite() {
    WizardFixture::SetUpTestSuite();
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring dll = L"faketcpmonitor.dll";
    ASSERT_TRUE(CopyFileW((testenv::ProgramDir() + L"\\" + dll).c_str(), (std::wstring(system) + L"\\" + dll).c_str(),
                          FALSE));
    // The three fields are the monitor name, the environment (null for the current one) and the
    // DLL file name.
    MONITOR_INFO_2W info = {const_cast<LPWSTR>(L"Standard TCP/IP Port"), nullptr, const_cast<LPWSTR>(dll.c_str())};
    // On failure the last error is streamed into the assertion message.
    ASSERT_TRUE(AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&info))) << GetLastError();
  }

  void SetUp() override {
    WizardFixture::SetUp();
    SetRefusal(0);
  }

  // IPM_SETADDRESS fills all four fields of the address control at once.
  static void Enter(const CPortDlg& page, DWORD address) {
    SendMessageW(page.Item(IDC_IP_ADDRESS), IPM_SETADDRESS, 0, address);
  }
};

TEST_F(NetworkPort, KnownOrIncompleteAddressesNeverReachTheMonitor) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  const DWORD callsBefore = RecordNumber(L"", L"AddPortCalls");
  // Each pass expects exactly one notice; the streamed flag tells the passes apart in a failure
  // message.
  for (bool incomplete : {false, true}) {
    Enter(page, MAKEIPADDRESS(192, 168, 5, 7));
    if (incomplete) SetWindowTextW(GetWindow(page.Item(IDC_IP_ADDRESS), GW_HWNDLAST), L"");
    MessageBoxCatcher catcher;
    Click(page, IDC_ADD_NETWORK_PORT);
    ASSERT_EQ(catcher.Seen().size(), 1u) << incomplete;
    EXPECT_EQ(catcher.Seen()[0].text, Text(178));
  }
  EXPECT_EQ(RecordNumber(L"", L"AddPortCalls"), callsBefore);
}

TEST_F(NetworkPort, ANewAddressBecomesARawPortOn9100AndTheListShowsEveryPort) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  // Starting from the USB filter lets the later checks prove that the page switches back to every
  // port after adding.
  Click(page, IDC_PORT_USB);
  Enter(page, MAKEIPADDRESS(10, 20, 30, 40));
  MessageBoxCatcher catcher;
  Click(page, IDC_ADD_NETWORK_PORT);
  EXPECT_TRUE(catcher.Seen().empty());

  // The fake monitor stores each added port under Ports\<address>, and these values are what the
  // page sent for it.
  const std::wstring port = L"Ports\\10.20.30.40";
  EXPECT_EQ(RecordText(port, L"HostAddress"), L"10.20.30.40");
  EXPECT_EQ(RecordText(port, L"IPAddress"), L"10.20.30.40");
  EXPECT_EQ(RecordNumber(port, L"PortNumber"), 9100u);
  EXPECT_EQ(RecordNumber(port, L"Protocol"), 1u);
  EXPECT_EQ(RecordNumber(port, L"Version"), 1u);
  EXPECT_EQ(RecordNumber(port, L"Size"), 964u);
  EXPECT_EQ(RecordNumber(port, L"SNMPEnabled"), 0u);
  EXPECT_EQ(RecordNumber(port, L"DoubleSpool"), 1u);

  // The port list now comes from the spooler, the new port among them.
  size_t spoolerPorts = 0;
  bool listed = false;
  // spoolerPorts counts every node of the refreshed list; listed keeps the result of the last node
  // named 10.20.30.40.
  for (const SystemPort* p = TheContext.SystemPorts.Head(); p; p = p->Next, ++spoolerPorts)
    if (std::wstring(p->Name) == L"10.20.30.40") listed = p->Class == PortClassNetwork;
  EXPECT_TRUE(listed);
  const auto entries = ListEntries(page, IDC_PORT_LIST);
  EXPECT_EQ(entries.size(), spoolerPorts) << "every port, whatever button was on";
  EXPECT_TRUE(page.IsItemChecked(IDC_PORT_ALL));
  EXPECT_FALSE(page.IsItemChecked(IDC_PORT_USB));
  // The queue goes to the new port, not to the first of the list.
  EXPECT_EQ(ListEntries(page, IDC_PORT_LIST).at(ListSelection(page, IDC_PORT_LIST)), L"10.20.30.40");
  EXPECT_EQ(selection.Port, L"10.20.30.40");
}

// With Refuse set, the monitor is still called once, which the counter shows, but the page reports
// the failure. The USB filter and its two entries stay.
TEST_F(NetworkPort, AMonitorThatRefusesGivesTheNotice) {
  CPortDlg page(selection);
  ASSERT_TRUE(Open(page));
  Click(page, IDC_PORT_USB);
  SetRefusal(1);
  const DWORD callsBefore = RecordNumber(L"", L"AddPortCalls");
  Enter(page, MAKEIPADDRESS(10, 20, 30, 41));
  MessageBoxCatcher catcher;
  Click(page, IDC_ADD_NETWORK_PORT);
  EXPECT_EQ(RecordNumber(L"", L"AddPortCalls"), callsBefore + 1);
  ASSERT_EQ(catcher.Seen().size(), 1u);
  EXPECT_EQ(catcher.Seen()[0].text, Text(178));
  EXPECT_EQ(catcher.Seen()[0].caption, Text(108));
  EXPECT_EQ(ListEntries(page, IDC_PORT_LIST), (std::vector<std::wstring>{L"USB001", L"USB002"}))
      << "the list stays as it was";
}
