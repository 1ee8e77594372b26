#pragma once
// Strings, the About page and its control.
#define IDS_PAGE_ITEM 1
#define IDS_CALIBRATED 2
#define IDS_PLUGIN_CALLER 3
#define IDS_PRINTER_ITEM 4
#define IDS_ADVANCED_ITEM 10
#define IDD_ABOUT 106
#define IDC_CALIBRATE 1001
