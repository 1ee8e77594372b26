// The plug-in's items in the driver's settings trees, its own document page
// and the About page, driven the way the driver core and the common
// property-sheet library drive them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "PluginDevmode.h"
#include "PluginHost.h"

namespace {

// Each test gets a fresh plug-in object and an empty call record, since SheetCalls is one vector
// shared by all tests.
class PropertySheets : public testing::Test {
 protected:
  void SetUp() override {
    plugin_ = host::CreatePlugin();
    ASSERT_NE(plugin_, nullptr);
    host::SheetCalls().clear();
  }
  void TearDown() override {
    if (plugin_) {
      // Release must reach 0: a test that leaves a reference on the plug-in object fails here.
      EXPECT_EQ(plugin_->Release(), 0u);
    }
  }

  // The block the driver core passes for its settings trees; it carries no printer handle, and
  // pOEMDM points at dm_ so the test sees what the plug-in reads and writes there.
  OEMCUIPPARAM Block(host::Heap& heap, OPTITEM* items, DWORD count) {
    OEMCUIPPARAM block{};
    block.cbSize = sizeof block;
    block.hModule = host::Plugin();
    block.hOEMHeap = heap.Handle();
    block.pOEMDM = &dm_;
    block.pOEMOptItems = items;
    block.cOEMOptItems = count;
    return block;
  }

  // The page-sheet block; tests pass its address as lParamInit, and the plug-in keeps it in its
  // callback record.
  OEMUIPSPARAM PageBlock(host::Heap& heap) {
    OEMUIPSPARAM block{};
    block.cbSize = sizeof block;
    block.hModule = host::Plugin();
    block.hOEMHeap = heap.Handle();
    block.pOEMDM = &dm_;
    return block;
  }

  // Checks the shape every item of the plug-in has.
  void ExpectNumberItem(const host::Heap& heap, const OPTITEM& item, const wchar_t* name, LONG selection) {
    EXPECT_EQ(item.cbSize, sizeof(OPTITEM));
    EXPECT_EQ(item.Level, 1);
    EXPECT_EQ(item.Flags, static_cast<DWORD>(OPTIF_COLLAPSE));
    EXPECT_EQ(item.DMPubID, 0);
    EXPECT_EQ(item.UserData, 0u);
    EXPECT_EQ(item.HelpIndex, 0u);
    EXPECT_EQ(item.pOIExt, nullptr);
    EXPECT_EQ(host::Text(item.pName), name);
    // The name and the option type must both be blocks of the lent heap.
    EXPECT_TRUE(heap.Owns(item.pName));
    EXPECT_EQ(item.Sel, selection);
    ASSERT_NE(item.pOptType, nullptr);
    EXPECT_TRUE(heap.Owns(item.pOptType));
    const OPTTYPE& type = *item.pOptType;
    EXPECT_EQ(type.cbSize, sizeof(OPTTYPE));
    EXPECT_EQ(type.Type, TVOT_UDARROW);
    EXPECT_EQ(type.Flags, 0);
    EXPECT_EQ(type.Style, 0);
    // An up-down arrow item has two parameters that give its range: 0 to 100 here.
    ASSERT_EQ(type.Count, 2);
    ASSERT_NE(type.pOptParam, nullptr);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(type.pOptParam[i].cbSize, sizeof(OPTPARAM));
      EXPECT_EQ(type.pOptParam[i].pData, nullptr);
    }
    EXPECT_EQ(type.pOptParam[0].lParam, 0);
    EXPECT_EQ(type.pOptParam[1].IconID, 0u);
    EXPECT_EQ(type.pOptParam[1].lParam, 100);
  }

  IPrintOemUI* plugin_ = nullptr;
  // dwAdvancedValue and dwDocValue in this devmode are what the plug-in's items show and store.
  PluginDevmode dm_{20, kPluginSignature, 1, 0, 0};
};

// Callback parameters for one item that is also the current one; userData carries the sheet's
// UserData record for page callbacks.
CPSUICBPARAM Callback(WORD reason, OPTITEM* items, ULONG_PTR userData = 0) {
  CPSUICBPARAM param{};
  param.cbSize = sizeof param;
  param.Reason = reason;
  param.pOptItem = items;
  param.cOptItem = 1;
  param.pCurItem = items;
  param.UserData = userData;
  return param;
}

}  // namespace

TEST_F(PropertySheets, CountQueryFillsNothing) {
  host::Heap heap;
  // Null items with count 0 is a count query: the plug-in answers with one item and sets no
  // callback.
  for (DWORD mode : {OEMCUIP_DOCPROP, OEMCUIP_PRNPROP}) {
    OEMCUIPPARAM block = Block(heap, nullptr, 0);
    EXPECT_EQ(plugin_->CommonUIProp(mode, &block), S_OK);
    EXPECT_EQ(block.cOEMOptItems, 1u);
    EXPECT_EQ(block.OEMCUIPCallback, nullptr);
  }
  // Modes 0 and 3 are neither DOCPROP nor PRNPROP, so they are refused with E_FAIL and
  // ERROR_INVALID_PARAMETER and the count stays 0.
  for (DWORD mode : {0u, 3u}) {
    OEMCUIPPARAM block = Block(heap, nullptr, 0);
    SetLastError(0);
    EXPECT_EQ(plugin_->CommonUIProp(mode, &block), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(block.cOEMOptItems, 0u);
  }
}

TEST_F(PropertySheets, DocumentItemInTheDriverTree) {
  host::Heap heap;
  dm_.dwAdvancedValue = 37;
  OPTITEM items[2];
  // The 0xCC fill makes every field wrong, so the checks below see only what the plug-in wrote.
  std::memset(items, 0xCC, sizeof items);
  OEMCUIPPARAM block = Block(heap, items, 2);
  ASSERT_EQ(plugin_->CommonUIProp(OEMCUIP_DOCPROP, &block), S_OK);
  ExpectNumberItem(heap, items[0], L"Advanced OEM UI Added Item", 37);
  // Every item the driver made room for is cleared and sized.
  EXPECT_EQ(items[1].cbSize, sizeof(OPTITEM));
  // The second item is zeroed apart from its size, though the plug-in fills in only the first.
  EXPECT_EQ(items[1].pName, nullptr);
  EXPECT_EQ(items[1].pOptType, nullptr);
  ASSERT_NE(block.OEMCUIPCallback, nullptr);

  struct Step {
    WORD reason;
    LONG selection;   // set by the user before the callback
    DWORD value;      // dwAdvancedValue before the callback
    LONG answer;
    LONG selectionAfter;
    DWORD valueAfter;
    bool changedFlag;
  };
  // Worked through: apply copies Sel 64 into dwAdvancedValue; the first SETACTIVE finds 64 against
  // 12, resets Sel to 12 and marks the item changed; the second finds them equal and answers NONE;
  // KILLACTIVE stores 90; SEL_CHANGED and ITEMS_REVERTED touch neither value.
  const Step steps[] = {
      {CPSUICB_REASON_APPLYNOW, 64, 37, CPSUICB_ACTION_NONE, 64, 64, false},
      {CPSUICB_REASON_SETACTIVE, 64, 12, CPSUICB_ACTION_OPTIF_CHANGED, 12, 12, true},
      {CPSUICB_REASON_SETACTIVE, 12, 12, CPSUICB_ACTION_NONE, 12, 12, false},
      {CPSUICB_REASON_KILLACTIVE, 90, 12, CPSUICB_ACTION_NONE, 90, 90, false},
      {CPSUICB_REASON_SEL_CHANGED, 55, 90, CPSUICB_ACTION_NONE, 55, 90, false},
      {CPSUICB_REASON_ITEMS_REVERTED, 55, 90, CPSUICB_ACTION_NONE, 55, 90, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "reason " << s.reason);
    items[0].Sel = s.selection;
    // Flags are reset on each step so that an OPTIF_CHANGED from the step before is not counted
    // again.
    items[0].Flags = OPTIF_COLLAPSE;
    dm_.dwAdvancedValue = s.value;
    CPSUICBPARAM callback = Callback(s.reason, items);
    EXPECT_EQ(block.OEMCUIPCallback(&callback, &block), s.answer);
    EXPECT_EQ(items[0].Sel, s.selectionAfter);
    EXPECT_EQ(dm_.dwAdvancedValue, s.valueAfter);
    EXPECT_EQ(items[0].Flags, static_cast<DWORD>(s.changedFlag ? OPTIF_COLLAPSE | OPTIF_CHANGED : OPTIF_COLLAPSE));
    // The tree item never touches the document page's value.
    EXPECT_EQ(dm_.dwDocValue, 0u);
  }
}

TEST_F(PropertySheets, OutOfHeapEndsWithOutOfMemory) {
  // A fixed 64 KB heap allocated full, so the plug-in's first allocation from it fails.
  host::Heap heap(64 * 1024);
  heap.Exhaust();
  OPTITEM item;
  OEMCUIPPARAM block = Block(heap, &item, 1);
  EXPECT_EQ(plugin_->CommonUIProp(OEMCUIP_DOCPROP, &block), E_OUTOFMEMORY);

  OEMUIPSPARAM pageBlock = PageBlock(heap);
  PROPSHEETUI_INFO info = host::SheetInfo(PROPSHEETUI_REASON_INIT, reinterpret_cast<LPARAM>(&pageBlock));
  EXPECT_EQ(plugin_->DocumentPropertySheets(&info, 0), E_OUTOFMEMORY);
  // Result is overwritten with 0 rather than left at the sentinel, and no page is added.
  EXPECT_EQ(info.Result, 0u);
  EXPECT_TRUE(host::SheetCalls().empty());
}

TEST_F(PropertySheets, DocumentPageAddedAndApplied) {
  host::Heap heap;
  dm_.dwDocValue = 21;
  OEMUIPSPARAM pageBlock = PageBlock(heap);
  // lParamInit carries the page block at INIT.
  PROPSHEETUI_INFO info = host::SheetInfo(PROPSHEETUI_REASON_INIT, reinterpret_cast<LPARAM>(&pageBlock));
  ASSERT_EQ(plugin_->DocumentPropertySheets(&info, 0), S_OK);
  // Result becomes the handle that RecordSheetCall answered for the added sheet.
  EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(host::kAddedPage));
  ASSERT_EQ(host::SheetCalls().size(), 1u);
  const host::SheetCall& add = host::SheetCalls()[0];
  EXPECT_EQ(add.sheet, host::kSheetHandle);
  EXPECT_EQ(add.function, static_cast<UINT>(CPSFUNC_ADD_PCOMPROPSHEETUIW));
  EXPECT_EQ(add.lParam2, 0);
  const COMPROPSHEETUI& sheet = add.propSheetUI;
  EXPECT_EQ(sheet.cbSize, sizeof(COMPROPSHEETUI));
  EXPECT_EQ(sheet.Flags, CPSUIF_UPDATE_PERMISSION);
  EXPECT_EQ(sheet.hInstCaller, host::Plugin());
  EXPECT_EQ(host::Text(sheet.pCallerName), L"OEM UI Customization DLL");
  EXPECT_EQ(sheet.pHelpFile, nullptr);
  // A tree-view-only sheet holding the one item, made from the lent heap with dwDocValue 21 as its
  // selection.
  EXPECT_EQ(sheet.pDlgPage, CPSUI_PDLGPAGE_TREEVIEWONLY);
  EXPECT_EQ(sheet.cOptItem, 1);
  EXPECT_EQ(sheet.cDlgPage, 0);
  EXPECT_EQ(sheet.IconID, 64062u);
  EXPECT_EQ(host::Text(sheet.pOptItemName), L"OEM UI Added Item");
  EXPECT_EQ(sheet.CallerVersion, 0x100);
  EXPECT_EQ(sheet.OptItemVersion, 0x100);
  ASSERT_NE(sheet.pOptItem, nullptr);
  EXPECT_TRUE(heap.Owns(sheet.pOptItem));
  ExpectNumberItem(heap, sheet.pOptItem[0], L"OEM UI Added Item", 21);

  // The callback record: sheet, page, parameter block, sheet function.
  const auto* record = reinterpret_cast<const ULONG_PTR*>(sheet.UserData);
  // Four pointer-sized words: the sheet handle, the page handle from the add call, the page block
  // and the sheet function, which the apply step uses to report its result.
  ASSERT_TRUE(heap.Owns(record));
  EXPECT_EQ(record[0], reinterpret_cast<ULONG_PTR>(host::kSheetHandle));
  EXPECT_EQ(record[1], static_cast<ULONG_PTR>(host::kAddedPage));
  EXPECT_EQ(record[2], reinterpret_cast<ULONG_PTR>(&pageBlock));
  EXPECT_EQ(record[3], reinterpret_cast<ULONG_PTR>(&host::RecordSheetCall));

  // The library calls back as the user works the page.
  OPTITEM& item = sheet.pOptItem[0];
  ASSERT_NE(sheet.pfnCallBack, nullptr);
  item.Sel = 77;
  // KILLACTIVE copies the item's 77 into dwDocValue.
  CPSUICBPARAM kill = Callback(CPSUICB_REASON_KILLACTIVE, &item, sheet.UserData);
  EXPECT_EQ(sheet.pfnCallBack(&kill), CPSUICB_ACTION_NONE);
  EXPECT_EQ(dm_.dwDocValue, 77u);
  dm_.dwDocValue = 5;
  CPSUICBPARAM active = Callback(CPSUICB_REASON_SETACTIVE, &item, sheet.UserData);
  // SETACTIVE finds dwDocValue 5 against Sel 77, so it pulls 5 into the item and marks it changed,
  // without calling the sheet function.
  EXPECT_EQ(sheet.pfnCallBack(&active), CPSUICB_ACTION_OPTIF_CHANGED);
  EXPECT_EQ(item.Sel, 5);
  EXPECT_TRUE(item.Flags & OPTIF_CHANGED);
  EXPECT_EQ(host::SheetCalls().size(), 1u);

  item.Sel = 88;
  CPSUICBPARAM apply = Callback(CPSUICB_REASON_APPLYNOW, &item, sheet.UserData);
  // Apply stores 88 and then calls the sheet function once through the record.
  EXPECT_EQ(sheet.pfnCallBack(&apply), CPSUICB_ACTION_NONE);
  EXPECT_EQ(dm_.dwDocValue, 88u);
  EXPECT_EQ(dm_.dwAdvancedValue, 0u);
  ASSERT_EQ(host::SheetCalls().size(), 2u);
  const host::SheetCall& result = host::SheetCalls()[1];
  EXPECT_EQ(result.sheet, host::kSheetHandle);
  EXPECT_EQ(result.function, static_cast<UINT>(CPSFUNC_SET_RESULT));
  // SET_RESULT names the page from the record and reports CPSUI_OK.
  EXPECT_EQ(result.lParam1, host::kAddedPage);
  EXPECT_EQ(result.lParam2, CPSUI_OK);
}

TEST_F(PropertySheets, AboutPageAdded) {
  // The device sheet needs no page block, so lParamInit stays 0.
  PROPSHEETUI_INFO info = host::SheetInfo(PROPSHEETUI_REASON_INIT);
  ASSERT_EQ(plugin_->DevicePropertySheets(&info, 0), S_OK);
  EXPECT_EQ(info.Result, static_cast<ULONG_PTR>(host::kAddedPage));
  ASSERT_EQ(host::SheetCalls().size(), 1u);
  const host::SheetCall& add = host::SheetCalls()[0];
  EXPECT_EQ(add.sheet, host::kSheetHandle);
  EXPECT_EQ(add.function, static_cast<UINT>(CPSFUNC_ADD_PROPSHEETPAGEW));
  // The page layout with a header bitmap, at this architecture's size.
  ASSERT_EQ(add.page.size(), sizeof(void*) == 8 ? 104u : 56u);
  const auto& page = *reinterpret_cast<const PROPSHEETPAGEW*>(add.page.data());
  EXPECT_EQ(page.dwFlags, 0u);
  EXPECT_EQ(page.hInstance, host::Plugin());
  EXPECT_EQ(page.pszTemplate, MAKEINTRESOURCEW(106));
  EXPECT_NE(page.pfnDlgProc, nullptr);
  EXPECT_EQ(page.pszTitle, nullptr);
  EXPECT_EQ(page.lParam, 0);
  EXPECT_EQ(page.pfnCallback, nullptr);
  // Every byte from pszHeaderTitle to the end must be zero, so none of the later fields is set.
  for (size_t at = offsetof(PROPSHEETPAGEW, pszHeaderTitle); at < add.page.size(); ++at) {
    EXPECT_EQ(add.page[at], 0) << "byte " << at;
  }
}

TEST_F(PropertySheets, ReasonsAnsweredAlikeOnBothSheets) {
  using SheetMethod = HRESULT (STDMETHODCALLTYPE IPrintOemUI::*)(PPROPSHEETUI_INFO, LPARAM);
  // Both sheet methods run through one member pointer, so every answer below must match on each.
  for (SheetMethod method : {&IPrintOemUI::DocumentPropertySheets, &IPrintOemUI::DevicePropertySheets}) {
    PROPSHEETUI_INFO_HEADER header{};
    header.cbSize = sizeof header;
    PROPSHEETUI_INFO info = host::SheetInfo(PROPSHEETUI_REASON_GET_INFO_HEADER);
    EXPECT_EQ((plugin_->*method)(&info, reinterpret_cast<LPARAM>(&header)), S_OK);
    // GET_INFO_HEADER answers 1 and fills the caller's header through lParam.
    EXPECT_EQ(info.Result, 1u);
    EXPECT_EQ(host::Text(header.pTitle), L"OEM UI Page");

    info = host::SheetInfo(PROPSHEETUI_REASON_DESTROY);
    EXPECT_EQ((plugin_->*method)(&info, 0), S_OK);
    EXPECT_EQ(info.Result, 1u);

    SETRESULT_INFO result{};
    result.cbSize = sizeof result;
    result.Result = 77;
    info = host::SheetInfo(PROPSHEETUI_REASON_SET_RESULT);
    EXPECT_EQ((plugin_->*method)(&info, reinterpret_cast<LPARAM>(&result)), S_OK);
    // SET_RESULT copies the SETRESULT_INFO's Result, here 77, into info.Result.
    EXPECT_EQ(info.Result, 77u);

    // GET_ICON and the unlisted reason 9 are both accepted, with Result 0.
    for (WORD reason : {static_cast<WORD>(PROPSHEETUI_REASON_GET_ICON), static_cast<WORD>(9)}) {
      info = host::SheetInfo(reason);
      EXPECT_EQ((plugin_->*method)(&info, 0), S_OK);
      EXPECT_EQ(info.Result, 0u) << reason;
    }

    info = host::SheetInfo(PROPSHEETUI_REASON_INIT);
    // A version other than PROPSHEETUI_INFO_VERSION is refused before Result is written, so Result
    // keeps the sentinel.
    info.Version = 0x0200;
    SetLastError(0);
    EXPECT_EQ((plugin_->*method)(&info, 0), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(info.Result, 0xDEADu);
    SetLastError(0);
    EXPECT_EQ((plugin_->*method)(nullptr, 0), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // None of these reasons adds a page or calls the sheet function.
  EXPECT_TRUE(host::SheetCalls().empty());
}
