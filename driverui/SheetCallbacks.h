#pragma once
#include "OemPluginKit.h"

// What the plug-in's own document page needs when the sheet calls back.
struct PageCallbackRecord {
  HANDLE hComPropSheet;
  HANDLE hPage;  // the page as the sheet function returned it when the page was added
  POEMUIPSPARAM pOEMUIParam;
  PFNCOMPROPSHEET pfnComPropSheet;
};

// The item in the driver's document settings tree, bound to dwAdvancedValue.
LONG APIENTRY OnDocItemCallback(PCPSUICBPARAM callback, POEMCUIPPARAM block);
// The item in the driver's device settings tree, bound to the printer data.
LONG APIENTRY OnPrinterItemCallback(PCPSUICBPARAM callback, POEMCUIPPARAM block);
// The item on the plug-in's own document page, bound to dwDocValue.
LONG APIENTRY OnPageItemCallback(PCPSUICBPARAM callback);
