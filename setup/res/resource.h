#pragma once
// Resource numbers of Setup.exe.
#define IDS_ABOUTBOX 101
