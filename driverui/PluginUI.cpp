/*
 * Implements the COM side of CPluginUI and its calls outside the property sheets: reference
 * counting, GetInfo, the DevMode modes over the private part, keeping the driver's service
 * interface, and the colour-profile answer. The remaining kit methods return E_NOTIMPL. Every
 * object adds itself to the module's live count on construction and removes itself on destruction,
 * and DllCanUnloadNow reads that count.
 */
#include "PluginUI.h"

#include <strsafe.h>

#include <cstddef>
#include <cstring>

#include "PluginDevmode.h"
#include "PluginModule.h"

namespace {

// Each GetInfo answer is one DWORD, so 4 bytes are needed.
constexpr DWORD kInfoSize = sizeof(DWORD);
// The profile name is 15 wide characters including its terminator, 30 bytes, which fits inside the
// 32 reported.
constexpr ULONG kProfileBufferSize = 32;
constexpr wchar_t kProfileName[] = L"OEMPROFILE.icm";
static_assert(sizeof(kProfileName) <= kProfileBufferSize, "the profile name fits the room we report");

// Copies bytewise so the caller's buffer need not be DWORD aligned.
void StoreInfo(PVOID buffer, DWORD value) { std::memcpy(buffer, &value, sizeof value); }

}  // namespace

static_assert(sizeof(OEM_DMEXTRAHEADER) == 12 && offsetof(PluginDevmode, dwDocValue) == sizeof(OEM_DMEXTRAHEADER),
              "the private part starts with the kit's header");

HRESULT FailWithError(DWORD error) {
  SetLastError(error);
  return E_FAIL;
}

CPluginUI::CPluginUI() { PluginObjectCreated(); }

// Drops the reference PublishDriverInterface kept, then the live count.
CPluginUI::~CPluginUI() {
  if (driverUI_) driverUI_->Release();
  PluginObjectDestroyed();
}

HRESULT STDMETHODCALLTYPE CPluginUI::QueryInterface(REFIID interfaceId, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IPrintOemUI)) {
    *out = static_cast<IPrintOemUI*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CPluginUI::AddRef() { return InterlockedIncrement(&references_); }

ULONG STDMETHODCALLTYPE CPluginUI::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

// The size is set before the buffer check, so a caller with no buffer still learns it needs 4
// bytes. The publisher mode passes the first check but ends as not supported, with 0 needed.
HRESULT STDMETHODCALLTYPE CPluginUI::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) {
  if (!pcbNeeded || (dwMode != OEMGI_GETSIGNATURE && dwMode != OEMGI_GETVERSION && dwMode != OEMGI_GETPUBLISHERINFO)) {
    return FailWithError(ERROR_INVALID_PARAMETER);
  }
  *pcbNeeded = kInfoSize;
  if (!pBuffer || cbSize < kInfoSize) return FailWithError(ERROR_INSUFFICIENT_BUFFER);
  switch (dwMode) {
    case OEMGI_GETSIGNATURE:
      StoreInfo(pBuffer, kPluginSignature);
      return S_OK;
    case OEMGI_GETVERSION:
      StoreInfo(pBuffer, kPluginVersion);
      return S_OK;
    default:
      *pcbNeeded = 0;
      return FailWithError(ERROR_NOT_SUPPORTED);
  }
}

// OEMDM_SIZE answers 20 in cbBufSize. DEFAULT rebuilds the output, CONVERT carries the input into
// it, and MERGE converts and then repairs the header and any out-of-range values.
HRESULT STDMETHODCALLTYPE CPluginUI::DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam) {
  if (!pOemDMParam || dwMode < OEMDM_SIZE || dwMode > OEMDM_MERGE) return FailWithError(ERROR_INVALID_PARAMETER);
  if (dwMode == OEMDM_SIZE) {
    pOemDMParam->cbBufSize = kPluginDevmodeSize;
    return S_OK;
  }
  auto* out = static_cast<PluginDevmode*>(pOemDMParam->pOEMDMOut);
  // With no output part there is nothing to write, and that counts as success.
  if (!out) return S_OK;
  // Never write past the room the driver says it gave us.
  if (pOemDMParam->cbBufSize < kPluginDevmodeSize) return FailWithError(ERROR_INSUFFICIENT_BUFFER);
  if (dwMode == OEMDM_DEFAULT) {
    DefaultPluginDevmode(*out);
    return S_OK;
  }
  ConvertPluginDevmode(static_cast<const PluginDevmode*>(pOemDMParam->pOEMDMIn), out);
  if (dwMode == OEMDM_MERGE) ValidatePluginDevmode(*out);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPluginUI::PublishDriverInterface(IUnknown* pIUnknown) {
  // Only the first interface is kept; later calls succeed and leave it in place.
  if (driverUI_) return S_OK;
  if (pIUnknown &&
      SUCCEEDED(pIUnknown->QueryInterface(IID_IPrintOemDriverUI, reinterpret_cast<void**>(&driverUI_))) && driverUI_) {
    return S_OK;
  }
  // Cleared so that a failed query leaves nothing for the destructor to release.
  driverUI_ = nullptr;
  return E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPluginUI::QueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, ULONG ulQueryMode,
                                                       VOID* pvProfileData, ULONG* pcbProfileData,
                                                       ULONG* pflProfileData) {
  // Any other query mode fails without setting a last error.
  if (ulQueryMode != QCP_DEVICEPROFILE) return E_FAIL;
  if (!pcbProfileData || !pflProfileData) return FailWithError(ERROR_INVALID_PARAMETER);
  // With fewer than 32 bytes, or no buffer, it reports 32 as needed.
  if (!pvProfileData || *pcbProfileData < kProfileBufferSize) {
    *pcbProfileData = kProfileBufferSize;
    return FailWithError(ERROR_INSUFFICIENT_BUFFER);
  }
  // The caller's room is checked above; ours is all the name needs. (A size
  // over strsafe's limit would otherwise make the copy fail.)
  StringCbCopyW(static_cast<LPWSTR>(pvProfileData), kProfileBufferSize, kProfileName);
  *pcbProfileData = kProfileBufferSize;
  *pflProfileData = QCP_PROFILEDISK;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPluginUI::DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CPluginUI::DeviceCapabilities(POEMUIOBJ, HANDLE, PWSTR, WORD, PVOID, PDEVMODEW, PVOID,
                                                        DWORD, DWORD*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CPluginUI::UpgradePrinter(DWORD, PBYTE) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE CPluginUI::PrinterEvent(PWSTR, INT, DWORD, LPARAM) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE CPluginUI::DriverEvent(DWORD, DWORD, LPBYTE, LPARAM) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE CPluginUI::FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE CPluginUI::UpdateExternalFonts(HANDLE, HANDLE, PWSTR) { return E_NOTIMPL; }
