#pragma once
// Resource numbers of Setup.exe. Control ids are shared between templates
// where two pages use the same number for different controls.
#define IDS_ABOUTBOX 101

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Icon and bitmaps.
#define IDR_MAINFRAME 128
#define IDB_SMILE 135
#define IDB_SAD 138
#define IDB_BANNER_DARK 139
#define IDB_USB_HINT 140
#define IDB_BANNER_TITLE 142

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_TESSALY_DIALOG 102
#define IDD_PRINTER 129
#define IDD_PORT 130
#define IDD_INSTALL 131
#define IDD_AUTOCHECK 138
#define IDD_MULT 139
#define IDD_RESULT 140
#define IDD_SET 141
#define IDD_SETLABEL 142

// Main dialog.
#define IDC_BACK 4
#define IDC_PAGE_AREA 1000
#define IDC_VERSION 1013
#define IDC_BANNER 1030

// Printer page.
#define IDC_TYPE_LIST 1001
#define IDC_MODEL_LIST 1002
#define IDC_TYPE_LABEL 1014
#define IDC_MODEL_LABEL 1015

// Port page.
#define IDC_PORT_SERIAL 1003
#define IDC_PORT_ALL 1004
#define IDC_PORT_NETWORK 1005
#define IDC_PORT_USB 1006
#define IDC_PORT_OTHER 1007
#define IDC_PORT_LIST 1008
#define IDC_IP_ADDRESS 1033
#define IDC_ADD_NETWORK_PORT 1034

// Install page.
#define IDC_MODEL_NAME 1009
#define IDC_PORT_NAME 1010
#define IDC_PRINTER_NAME 1011
#define IDC_PROGRESS 1012
#define IDC_MODEL_CAPTION 1016
#define IDC_PORT_CAPTION 1017
#define IDC_NAME_CAPTION 1018
#define IDC_OPTION_CHECK 1019
#define IDC_MONITOR_CHECK 1020

// Result page.
#define IDC_SUCCESS_PICTURE 1020
#define IDC_FAILURE_PICTURE 1028

// USB hint page.
#define IDC_HINT_USB_TEXT 1024
#define IDC_HINT_OTHER_TEXT 1025
#define IDC_HINT_PICTURE 1029
#define IDC_HINT_USB_TITLE 1032

// Several-printers page.
#define IDC_DETECTED_LIST 1025
#define IDC_TEST_PRINT 1026

// Settings pages (receipt 141, label 142). The label page reuses some
// numbers for its own controls.
#define IDC_COPIES 1031
#define IDC_HEIGHT 1036
#define IDC_PAPER_TYPE 1037
#define IDC_CUTTER 1038
#define IDC_LABEL_WIDTH 1038
#define IDC_UNIT 1039
#define IDC_PAPER_GROUP 1040
#define IDC_PAPER_TYPE_LABEL 1041
#define IDC_UNIT_LABEL 1042
#define IDC_HEIGHT_LABEL 1043
#define IDC_PERIPHERAL_GROUP 1044
#define IDC_CUTTER_LABEL 1045
#define IDC_LABEL_WIDTH_LABEL 1045
#define IDC_BEEPER_LABEL 1046
#define IDC_VERTICAL_OFFSET 1046
#define IDC_PRINT_MODE_LABEL 1047
#define IDC_VERTICAL_OFFSET_LABEL 1047
#define IDC_PRINT_MODE 1048
#define IDC_FEED_BEFORE_LABEL 1049
#define IDC_FEED_BEFORE 1050
#define IDC_FEED_BEFORE_HINT 1051
#define IDC_FEED_AFTER_LABEL 1052
#define IDC_FEED_AFTER 1053
#define IDC_FEED_AFTER_HINT 1054
#define IDC_BEEPER 1055
#define IDC_LOGO_LABEL 1056
#define IDC_LOGO 1057
#define IDC_LOGO_INDEX_LABEL 1058
#define IDC_LOGO_INDEX 1059
#define IDC_COPIES_LABEL 1060
