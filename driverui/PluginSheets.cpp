// The property-sheet methods of CPluginUI: the plug-in's items in the driver's
// settings trees, its own document page and the About page.
#include "AboutPage.h"
#include "HeapString.h"
#include "PluginDevmode.h"
#include "PluginModule.h"
#include "PluginUI.h"
#include "PrinterDataValue.h"
#include "SettingsItem.h"
#include "SheetCallbacks.h"
#include "res/resource.h"

namespace {

// A writable array because its address is stored in the header's title pointer.
wchar_t kPageTitle[] = L"OEM UI Page";
// Given as both the caller version and the item version of the document page.
constexpr WORD kCallerVersion = 0x0100;

// Rejects a null block and any other structure version before Reason is read.
bool AcceptedSheetInfo(const PROPSHEETUI_INFO* info) { return info && info->Version == PROPSHEETUI_INFO_VERSION; }

// The reasons both sheets answer the same way.
void AnswerSheetReason(PPROPSHEETUI_INFO info, LPARAM lParam) {
  // Each sheet handles INIT before calling this. GET_INFO_HEADER and DESTROY report 1, SET_RESULT
  // passes on the result it was given (0 when none is given), and any other reason reports 0.
  switch (info->Reason) {
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      auto* header = reinterpret_cast<PPROPSHEETUI_INFO_HEADER>(lParam);
      if (header) header->pTitle = kPageTitle;
      info->Result = 1;
      break;
    }
    case PROPSHEETUI_REASON_DESTROY:
      info->Result = 1;
      break;
    case PROPSHEETUI_REASON_SET_RESULT: {
      auto* result = reinterpret_cast<PSETRESULT_INFO>(lParam);
      info->Result = result ? result->Result : 0;
      break;
    }
    default:
      info->Result = 0;
      break;
  }
}

// Builds the plug-in's own page. The callback record, the one item and the item's name come from
// the heap in the block. The item starts at the stored dwDocValue, or 0 without a private part.
// The record keeps the sheet handle, the sheet function and the block for OnPageItemCallback.
HRESULT AddDocumentPage(PPROPSHEETUI_INFO info) {
  auto* block = reinterpret_cast<POEMUIPSPARAM>(info->lParamInit);
  if (!block || !info->pfnComPropSheet) return FailWithError(ERROR_INVALID_PARAMETER);
  const HANDLE heap = block->hOEMHeap;
  const HINSTANCE instance = PluginInstance();
  auto* record = static_cast<PageCallbackRecord*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(PageCallbackRecord)));
  auto* item = static_cast<OPTITEM*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTITEM)));
  const LPWSTR itemName = LoadHeapString(heap, instance, IDS_PAGE_ITEM);
  const auto* dm = static_cast<const PluginDevmode*>(block->pOEMDM);
  // Clearing before filling gives the item its size and a zero in every field FillSettingsItem
  // leaves alone.
  if (item) ClearSettingsItems(item, 1);
  if (!record || !item || !FillSettingsItem(heap, *item, itemName, dm ? dm->dwDocValue : 0)) {
    info->Result = 0;
    return E_OUTOFMEMORY;
  }
  record->hComPropSheet = info->hComPropSheet;
  record->pOEMUIParam = block;
  record->pfnComPropSheet = info->pfnComPropSheet;

  COMPROPSHEETUI sheet{};
  sheet.cbSize = sizeof sheet;
  sheet.Flags = CPSUIF_UPDATE_PERMISSION;
  sheet.hInstCaller = instance;
  sheet.pCallerName = LoadHeapString(heap, instance, IDS_PLUGIN_CALLER);
  // OnPageItemCallback reads the record back from the callback's UserData.
  sheet.UserData = reinterpret_cast<ULONG_PTR>(record);
  sheet.pfnCallBack = OnPageItemCallback;
  sheet.pOptItem = item;
  sheet.pDlgPage = CPSUI_PDLGPAGE_TREEVIEWONLY;
  sheet.cOptItem = 1;
  sheet.IconID = IDI_CPSUI_PRINTER;
  sheet.pOptItemName = itemName;
  sheet.CallerVersion = kCallerVersion;
  sheet.OptItemVersion = kCallerVersion;
  const LONG_PTR page = info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PCOMPROPSHEETUIW,
                                              reinterpret_cast<LPARAM>(&sheet), 0);
  // Apply reports its result on this page, so the record keeps the page the sheet made.
  record->hPage = reinterpret_cast<HANDLE>(page);
  info->Result = page;
  return S_OK;
}

// The device sheet's only added page, built from the module's instance by AboutPageDescription.
HRESULT AddAboutPage(PPROPSHEETUI_INFO info) {
  if (!info->pfnComPropSheet) return FailWithError(ERROR_INVALID_PARAMETER);
  AboutPageSheet about = AboutPageDescription(PluginInstance());
  info->Result = info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&about), 0);
  return S_OK;
}

}  // namespace

// Without an item array it only reports that one item is wanted. Given the array, it fills the
// first item from the printer data in printer mode, or from dwAdvancedValue in document mode (0
// without a private part), and picks the matching callback.
HRESULT STDMETHODCALLTYPE CPluginUI::CommonUIProp(DWORD dwMode, POEMCUIPPARAM pOemCUIPParam) {
  if ((dwMode != OEMCUIP_DOCPROP && dwMode != OEMCUIP_PRNPROP) || !pOemCUIPParam) return FailWithError(ERROR_INVALID_PARAMETER);
  if (!pOemCUIPParam->pOEMOptItems) {
    pOemCUIPParam->cOEMOptItems = 1;
    return S_OK;
  }
  const bool printer = dwMode == OEMCUIP_PRNPROP;
  LONG selection = 0;
  if (printer) {
    selection = static_cast<LONG>(ReadOemUiValue(pOemCUIPParam->hPrinter));
  } else if (pOemCUIPParam->pOEMDM) {
    selection = static_cast<LONG>(static_cast<const PluginDevmode*>(pOemCUIPParam->pOEMDM)->dwAdvancedValue);
  }
  // The callback is set before the count check, so it is in place even when the array holds no
  // items.
  pOemCUIPParam->OEMCUIPCallback = printer ? OnPrinterItemCallback : OnDocItemCallback;
  ClearSettingsItems(pOemCUIPParam->pOEMOptItems, pOemCUIPParam->cOEMOptItems);
  if (pOemCUIPParam->cOEMOptItems == 0) return S_OK;
  // The name comes from the module named in the block, while the document page uses
  // PluginInstance.
  const LPWSTR name = LoadHeapString(pOemCUIPParam->hOEMHeap, static_cast<HMODULE>(pOemCUIPParam->hModule),
                                     printer ? IDS_PRINTER_ITEM : IDS_ADVANCED_ITEM);
  if (!FillSettingsItem(pOemCUIPParam->hOEMHeap, pOemCUIPParam->pOEMOptItems[0], name, selection)) return E_OUTOFMEMORY;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPluginUI::DocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
  if (!AcceptedSheetInfo(pPSUIInfo)) return FailWithError(ERROR_INVALID_PARAMETER);
  if (pPSUIInfo->Reason == PROPSHEETUI_REASON_INIT) return AddDocumentPage(pPSUIInfo);
  AnswerSheetReason(pPSUIInfo, lParam);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPluginUI::DevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
  if (!AcceptedSheetInfo(pPSUIInfo)) return FailWithError(ERROR_INVALID_PARAMETER);
  if (pPSUIInfo->Reason == PROPSHEETUI_REASON_INIT) return AddAboutPage(pPSUIInfo);
  AnswerSheetReason(pPSUIInfo, lParam);
  return S_OK;
}
