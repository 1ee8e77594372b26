#pragma once
#include <windows.h>
#include <prsht.h>

// Dialog procedure of the About page in the printer properties.
INT_PTR CALLBACK AboutPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The property-page layout with a header bitmap: the one the published size of
// the About page describes (56 bytes on 32-bit Windows). The toolchain's prsht.h
// stops one revision earlier; the extra field stays 0.
struct AboutPageSheet {
  PROPSHEETPAGEW_V3 page;
  HBITMAP hbmHeader;
};
static_assert(sizeof(void*) != 4 || sizeof(AboutPageSheet) == 56, "the About page has the published 32-bit size");

// The page as the common property-sheet library adds it.
AboutPageSheet AboutPageDescription(HINSTANCE instance);
