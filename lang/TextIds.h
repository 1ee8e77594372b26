#pragma once
// Numbers of the interface texts in Ozmira.dll's string tables, shared by the
// library's tables and the installer that asks for them. Plain definitions,
// so that the resource compiler reads them too.

// Step list on the left of the wizard.
#define IDS_STEP_CONNECT 101
#define IDS_STEP_PRINTER 102
#define IDS_STEP_PORT 103
#define IDS_STEP_SETTINGS 136
#define IDS_STEP_INSTALL 137

// Wizard buttons and window caption.
#define IDS_BACK 104
#define IDS_NEXT 105
#define IDS_INSTALL 106
#define IDS_EXIT 127
#define IDS_CAPTION 129
#define IDS_CONTINUE 134

// Result page; 108 also captions the network-port notice.
#define IDS_RESULT_SUCCESS_TITLE 107
#define IDS_RESULT_FAILURE_TITLE 108
#define IDS_RESULT_SUCCESS_TEXT 109
#define IDS_RESULT_CLOSING 128

// Names of the steps an installation stops at.
#define IDS_STEP_NAME_TAKEN 110
#define IDS_STEP_NAME_IN_USE 111
#define IDS_STEP_MONITOR_FILES 112
#define IDS_STEP_MONITOR 113
#define IDS_STEP_DRIVER_FILES 114
#define IDS_STEP_DRIVER 115
#define IDS_STEP_QUEUE 116

// Printer page.
#define IDS_PRINTER_TYPE 117
#define IDS_PRINTER_MODEL 118
#define IDS_NO_MODEL 179

// Port page.
#define IDS_PORTS_ALL 119
#define IDS_PORTS_SERIAL 120
#define IDS_PORTS_USB 121
#define IDS_PORTS_NETWORK 122
#define IDS_PORTS_OTHER 123
#define IDS_ADD_PORT 177
#define IDS_ADD_PORT_FAILED 178

// Summary page.
#define IDS_SUMMARY_MODEL 124
#define IDS_SUMMARY_PORT 125
#define IDS_SUMMARY_NAME 126
#define IDS_SET_DEFAULT 130
#define IDS_INSTALL_MONITOR 131

// Settings pages: labels, then list items in list order.
#define IDS_PAPER 138
#define IDS_PAPER_TYPE 139
#define IDS_PAPER_ROLL 140
#define IDS_PAPER_BLACK_MARK 141
#define IDS_PAPER_HOLE 174
#define IDS_PAPER_LABEL 142
#define IDS_UNIT 143
#define IDS_UNIT_DOTS 144
#define IDS_UNIT_MILLIMETRES 145
#define IDS_UNIT_INCHES 146
#define IDS_PRINT_MODE 147
#define IDS_PRINT_MODE_AUTO 148
#define IDS_PRINT_MODE_FIXED 149
#define IDS_HEIGHT 150
#define IDS_FEED_BEFORE 151
#define IDS_FEED_HINT 152
#define IDS_FEED_AFTER 153
#define IDS_PERIPHERALS 154
#define IDS_CUTTER 155
#define IDS_CUT_NONE 156
#define IDS_CUT_FULL_AT_END 157
#define IDS_CUT_FULL_PER_PAGE 158
#define IDS_CUT_PARTIAL_AT_END 175
#define IDS_CUT_PARTIAL_PER_PAGE 176
#define IDS_BEEPER 159
#define IDS_BEEP_OFF 160
#define IDS_BEEP_AT_END 161
#define IDS_BEEP_PER_PAGE 162
#define IDS_LOGO_OFF 163
#define IDS_LOGO_ON 164
#define IDS_LOGO_INDEX 165
#define IDS_LABEL_WIDTH 166
#define IDS_LABEL_TOO_SMALL 167
#define IDS_VERTICAL_OFFSET 168
#define IDS_COPIES 169

// USB connection hint page.
#define IDS_HINT_USB_TITLE 170
#define IDS_HINT_USB_TEXT 171
#define IDS_HINT_OTHER_TITLE 172
#define IDS_HINT_OTHER_TEXT 173
