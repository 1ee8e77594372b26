// Information, DEVMODE, colour-profile and driver-interface requests of the
// driver core, and the slots the plug-in leaves to the driver.
#include <gtest/gtest.h>

#include <cstring>

#include "PluginDevmode.h"
#include "PluginHost.h"

namespace {

// TearDown expects the release to reach zero, which shows a test left no extra references. A test
// that releases the plug-in itself sets plugin_ to null.
class OemInterface : public testing::Test {
 protected:
  void SetUp() override {
    plugin_ = host::CreatePlugin();
    ASSERT_NE(plugin_, nullptr);
  }
  void TearDown() override {
    if (plugin_) {
      EXPECT_EQ(plugin_->Release(), 0u);
    }
  }
  IPrintOemUI* plugin_ = nullptr;
};

// One GetInfo call: mode, buffer size and whether a buffer is passed, with the expected result,
// last error, needed size and written value.
struct InfoCase {
  DWORD mode;
  DWORD bufferSize;
  bool withBuffer;
  HRESULT result;
  DWORD error;   // checked on failure
  DWORD needed;
  DWORD value;   // checked on success
};

// Driver objects with and without the driver's service interface.
class DriverObject : public IPrintOemDriverUI {
 public:
  // serves decides whether IPrintOemDriverUI is answered; IUnknown is always answered.
  explicit DriverObject(bool serves) : serves_(serves) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    // Every request is counted, so a test can tell whether the plug-in asked at all.
    ++queries;
    if (IsEqualIID(id, IID_IUnknown) || (serves_ && IsEqualIID(id, IID_IPrintOemDriverUI))) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Plain counters that never delete: the objects live on the stack, and tests read the counts
  // directly.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE DrvUpgradeRegistrySetting(HANDLE, PCSTR, PCSTR) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE DrvUpdateUISetting(PVOID, PVOID, DWORD, DWORD) override { return E_FAIL; }
  ULONG references = 1;
  int queries = 0;

 private:
  bool serves_;
};

}  // namespace

// For signature and version, needed is set to 4 even on failure. For example, a 2-byte buffer
// gives E_FAIL, ERROR_INSUFFICIENT_BUFFER and needed 4. Publisher info with 4 bytes is refused as
// not supported with needed 0, but with 3 bytes it reports a short buffer first. Interface version
// and unknown modes leave needed at its preset value.
TEST_F(OemInterface, GetInfoModesAndBuffers) {
  const InfoCase cases[] = {
      {OEMGI_GETSIGNATURE, 4, true, S_OK, 0, 4, kPluginSignature},
      {OEMGI_GETSIGNATURE, 8, true, S_OK, 0, 4, kPluginSignature},
      {OEMGI_GETVERSION, 4, true, S_OK, 0, 4, kPluginVersion},
      {OEMGI_GETSIGNATURE, 2, true, E_FAIL, ERROR_INSUFFICIENT_BUFFER, 4, 0},
      {OEMGI_GETVERSION, 4, false, E_FAIL, ERROR_INSUFFICIENT_BUFFER, 4, 0},
      {OEMGI_GETPUBLISHERINFO, 4, true, E_FAIL, ERROR_NOT_SUPPORTED, 0, 0},
      {OEMGI_GETPUBLISHERINFO, 3, true, E_FAIL, ERROR_INSUFFICIENT_BUFFER, 4, 0},
      {OEMGI_GETINTERFACEVERSION, 4, true, E_FAIL, ERROR_INVALID_PARAMETER, 0xAAAA, 0},
      {0, 4, true, E_FAIL, ERROR_INVALID_PARAMETER, 0xAAAA, 0},
      {5, 4, true, E_FAIL, ERROR_INVALID_PARAMETER, 0xAAAA, 0},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " size " << c.bufferSize);
    BYTE buffer[8];
    // The 0xCC fill shows any byte the call writes.
    std::memset(buffer, 0xCC, sizeof buffer);
    // Preset so that an untouched needed can be seen.
    DWORD needed = 0xAAAA;
    // Cleared so the error read afterwards is one the plug-in set.
    SetLastError(0);
    EXPECT_EQ(plugin_->GetInfo(c.mode, c.withBuffer ? buffer : nullptr, c.bufferSize, &needed), c.result);
    EXPECT_EQ(needed, c.needed);
    if (c.result == S_OK) {
      DWORD value;
      std::memcpy(&value, buffer, sizeof value);
      EXPECT_EQ(value, c.value);
      // An 8-byte buffer must get only the four bytes of the value.
      EXPECT_EQ(buffer[4], 0xCC) << "wrote past the value";
    } else {
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_EQ(buffer[0], 0xCC) << "wrote on failure";
    }
  }
  DWORD value = 0;
  SetLastError(0);
  // A null needed pointer is refused even when the buffer has room for the value.
  EXPECT_EQ(plugin_->GetInfo(OEMGI_GETSIGNATURE, &value, sizeof value, nullptr), E_FAIL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

struct DevModeCase {
  const char* what;
  DWORD mode;
  PluginDevmode in;
  PluginDevmode out;
  PluginDevmode want;
};

// Defaults write size 20, signature S, version 1 and zero values whatever the input. Convert
// copies the values when the signatures match. Merge copies and then validates, so a doc value of
// 250 becomes 0 while 7 stays, and a foreign signature leaves zeros.
TEST_F(OemInterface, DevModeModes) {
  constexpr uint32_t S = kPluginSignature;
  // Junk in both parts shows that defaults ignore the input and overwrite the whole output.
  const PluginDevmode junk{0xFFFF, 0x1111, 9, 999, 998};
  const DevModeCase cases[] = {
      {"defaults", OEMDM_DEFAULT, junk, junk, {20, S, 1, 0, 0}},
      {"convert same signature", OEMDM_CONVERT, {20, S, 1, 30, 40}, {20, S, 1, 0, 0}, {20, S, 1, 30, 40}},
      {"merge other signature", OEMDM_MERGE, {20, 0x1111, 1, 30, 40}, {20, S, 1, 5, 5}, {20, S, 1, 0, 0}},
      {"merge older 16 bytes", OEMDM_MERGE, {16, S, 1, 30, 40}, {20, S, 1, 5, 5}, {20, S, 1, 30, 0}},
      {"convert keeps 250", OEMDM_CONVERT, {20, S, 1, 250, 7}, {20, S, 1, 0, 0}, {20, S, 1, 250, 7}},
      {"merge drops 250", OEMDM_MERGE, {20, S, 1, 250, 7}, {20, S, 1, 0, 0}, {20, S, 1, 0, 7}},
  };
  for (const DevModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    PluginDevmode in = c.in, out = c.out;
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.pOEMDMIn = &in;
    param.pOEMDMOut = &out;
    param.cbBufSize = sizeof out;
    EXPECT_EQ(plugin_->DevMode(c.mode, &param), S_OK);
    EXPECT_EQ(std::memcmp(&out, &c.want, sizeof out), 0)
        << out.dwSize << " " << std::hex << out.dwSignature << std::dec << " " << out.dwVersion << " "
        << out.dwDocValue << " " << out.dwAdvancedValue;
    // The input part is never written, in any mode.
    EXPECT_EQ(std::memcmp(&in, &c.in, sizeof in), 0) << "the input part changed";
  }
}

TEST_F(OemInterface, DevModeSizeNullsAndRefusals) {
  OEMDMPARAM param{};
  param.cbSize = sizeof param;
  EXPECT_EQ(plugin_->DevMode(OEMDM_SIZE, &param), S_OK);
  // 20 bytes, the size of the private part.
  EXPECT_EQ(param.cbBufSize, 20u);

  // Modes 0 and 5 fall outside the defined ones.
  for (DWORD mode : {0u, 5u}) {
    SetLastError(0);
    EXPECT_EQ(plugin_->DevMode(mode, &param), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  SetLastError(0);
  EXPECT_EQ(plugin_->DevMode(OEMDM_MERGE, nullptr), E_FAIL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // Null private parts: nothing to read or write, still success.
  PluginDevmode out{20, kPluginSignature, 1, 60, 70};
  // With neither part given there is nothing to touch, and each mode still returns S_OK.
  for (DWORD mode : {OEMDM_DEFAULT, OEMDM_CONVERT, OEMDM_MERGE}) {
    OEMDMPARAM none{};
    none.cbBufSize = 20;
    EXPECT_EQ(plugin_->DevMode(mode, &none), S_OK) << mode;
  }
  OEMDMPARAM noInput{};
  noInput.pOEMDMOut = &out;
  noInput.cbBufSize = 20;
  // With no input, convert leaves the output as it was, so doc value 60 remains.
  EXPECT_EQ(plugin_->DevMode(OEMDM_CONVERT, &noInput), S_OK);
  EXPECT_EQ(out.dwDocValue, 60u);

  // An output smaller than the part is never written.
  struct {
    PluginDevmode part;
    // Guard bytes directly after the part, where an overrun would land.
    BYTE guard[4];
  } small{{1, 2, 3, 4, 5}, {0xCC, 0xCC, 0xCC, 0xCC}};
  const PluginDevmode in{20, kPluginSignature, 1, 8, 9};
  for (DWORD mode : {OEMDM_DEFAULT, OEMDM_CONVERT, OEMDM_MERGE}) {
    OEMDMPARAM tight{};
    tight.pOEMDMIn = const_cast<PluginDevmode*>(&in);
    tight.pOEMDMOut = &small.part;
    // 16 is less than the 20-byte part, so every mode fails before writing; dwSize stays 1 and the
    // advanced value stays 5.
    tight.cbBufSize = 16;
    SetLastError(0);
    EXPECT_EQ(plugin_->DevMode(mode, &tight), E_FAIL) << mode;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small.part.dwSize, 1u);
    EXPECT_EQ(small.part.dwAdvancedValue, 5u);
  }
}

// The size is always set to 32. A buffer below 32, or no buffer at all, fails with
// ERROR_INSUFFICIENT_BUFFER and leaves the buffer and flags alone. A size of 32 or more, up to
// 0xFFFFFFFF, returns the profile name and QCP_PROFILEDISK.
TEST_F(OemInterface, QueryColorProfile) {
  struct Case {
    ULONG size;
    bool withBuffer;
    HRESULT result;
  };
  for (const Case& c : {Case{31, true, E_FAIL}, Case{0, true, E_FAIL}, Case{64, false, E_FAIL},
                        Case{32, true, S_OK}, Case{33, true, S_OK}, Case{200, true, S_OK},
                        Case{0xFFFFFFFF, true, S_OK}}) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    wchar_t buffer[100];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    ULONG size = c.size, flags = 0xAB;
    SetLastError(0);
    EXPECT_EQ(plugin_->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, QCP_DEVICEPROFILE,
                                         c.withBuffer ? buffer : nullptr, &size, &flags),
              c.result);
    EXPECT_EQ(size, 32u);
    if (c.result == S_OK) {
      EXPECT_STREQ(buffer, L"OEMPROFILE.icm");
      EXPECT_EQ(flags, QCP_PROFILEDISK);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
      EXPECT_EQ(buffer[0], L'#');
      EXPECT_EQ(flags, 0xABu);
    }
  }
  // Only the device profile is offered.
  wchar_t buffer[32];
  ULONG size = sizeof buffer, flags = 0xAB;
  // Source and unknown modes fail without touching size or flags.
  for (ULONG mode : {QCP_SOURCEPROFILE, 2ul, 0xFFFFFFFFul}) {
    EXPECT_EQ(plugin_->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, mode, buffer, &size, &flags), E_FAIL);
    EXPECT_EQ(size, sizeof buffer);
    EXPECT_EQ(flags, 0xABu);
  }
  SetLastError(0);
  // A null size pointer is an invalid parameter.
  EXPECT_EQ(plugin_->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, QCP_DEVICEPROFILE, buffer, nullptr, &flags),
            E_FAIL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// An object without the service interface is refused, and its count is back at 1. A serving object
// gains exactly one held reference, count 2. A later publish succeeds without asking the new
// object anything. Releasing the plug-in gives back the held reference.
TEST_F(OemInterface, PublishDriverInterfaceHoldsOneReference) {
  DriverObject refuses(false), serves(true), later(true);
  EXPECT_EQ(plugin_->PublishDriverInterface(&refuses), E_FAIL);
  EXPECT_EQ(refuses.references, 1u);
  EXPECT_EQ(plugin_->PublishDriverInterface(nullptr), E_FAIL);
  EXPECT_EQ(plugin_->PublishDriverInterface(&serves), S_OK);
  EXPECT_EQ(serves.references, 2u);
  // Once held, the interface is not asked for again.
  EXPECT_EQ(plugin_->PublishDriverInterface(&later), S_OK);
  EXPECT_EQ(later.queries, 0);
  EXPECT_EQ(later.references, 1u);
  EXPECT_EQ(plugin_->Release(), 0u);
  plugin_ = nullptr;
  EXPECT_EQ(serves.references, 1u);
}

// Each slot answers E_NOTIMPL without writing its result or output, which leaves the work to the
// driver.
TEST_F(OemInterface, SlotsLeftToTheDriverTouchNothing) {
  DWORD result = 0x5A5A;
  BYTE output[16];
  std::memset(output, 0xCC, sizeof output);
  EXPECT_EQ(plugin_->DevQueryPrintEx(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(plugin_->DeviceCapabilities(nullptr, nullptr, nullptr, DC_PAPERS, output, nullptr, nullptr, 3, &result),
            E_NOTIMPL);
  EXPECT_EQ(result, 0x5A5Au);
  EXPECT_EQ(output[0], 0xCC);
  EXPECT_EQ(plugin_->UpgradePrinter(1, output), E_NOTIMPL);
  EXPECT_EQ(plugin_->PrinterEvent(nullptr, 1, 0, 0), E_NOTIMPL);
  EXPECT_EQ(plugin_->DriverEvent(1, 3, output, 0), E_NOTIMPL);
  EXPECT_EQ(plugin_->FontInstallerDlgProc(nullptr, WM_INITDIALOG, 0, 0), E_NOTIMPL);
  EXPECT_EQ(plugin_->UpdateExternalFonts(nullptr, nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(output[0], 0xCC);
}
