/*
 * Handles the property-sheet callbacks of the plug-in's three items. The two document items hand
 * each callback to SyncItemValue together with their private DEVMODE field. The printer item only
 * writes its selection to printer data on Apply. Each callback returns CPSUICB_ACTION_NONE when a
 * pointer it needs is missing.
 */
#include "SheetCallbacks.h"

#include "ItemValueSync.h"
#include "PluginDevmode.h"
#include "PrinterDataValue.h"

namespace {

// Passes Sel and Flags as fixed-width copies and writes them back, so SyncItemValue's changes land
// in the item.
LONG SyncItem(WORD reason, OPTITEM& item, uint32_t& value) {
  int32_t selection = item.Sel;
  uint32_t flags = item.Flags;
  const long action = SyncItemValue(reason, selection, flags, value);
  item.Sel = selection;
  item.Flags = flags;
  return action;
}

}  // namespace

LONG APIENTRY OnDocItemCallback(PCPSUICBPARAM callback, POEMCUIPPARAM block) {
  if (!callback || !block || !block->pOEMOptItems || !block->pOEMDM) return CPSUICB_ACTION_NONE;
  auto* dm = static_cast<PluginDevmode*>(block->pOEMDM);
  return SyncItem(callback->Reason, block->pOEMOptItems[0], dm->dwAdvancedValue);
}

LONG APIENTRY OnPrinterItemCallback(PCPSUICBPARAM callback, POEMCUIPPARAM block) {
  if (callback && block && block->pOEMOptItems && callback->Reason == CPSUICB_REASON_APPLYNOW) {
    WriteOemUiValue(block->hPrinter, static_cast<DWORD>(block->pOEMOptItems[0].Sel));
  }
  return CPSUICB_ACTION_NONE;
}

LONG APIENTRY OnPageItemCallback(PCPSUICBPARAM callback) {
  if (!callback || !callback->pOptItem) return CPSUICB_ACTION_NONE;
  auto* record = reinterpret_cast<PageCallbackRecord*>(callback->UserData);
  if (!record || !record->pOEMUIParam || !record->pOEMUIParam->pOEMDM) return CPSUICB_ACTION_NONE;
  auto* dm = static_cast<PluginDevmode*>(record->pOEMUIParam->pOEMDM);
  const LONG action = SyncItem(callback->Reason, callback->pOptItem[0], dm->dwDocValue);
  // Apply also reports CPSUI_OK for the page kept in the record when it was added.
  if (callback->Reason == CPSUICB_REASON_APPLYNOW) {
    record->pfnComPropSheet(record->hComPropSheet, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(record->hPage),
                            CPSUI_OK);
  }
  return action;
}
