#include "MsiSession.h"

#include <msiquery.h>

#include "MsiText.h"

std::wstring MsiSession::Property(const wchar_t* name) const {
  wchar_t empty[1] = L"";
  DWORD size = 0;
  if (MsiGetPropertyW(install_, name, empty, &size) != ERROR_MORE_DATA) return {};
  std::wstring value(size, L'\0');
  ++size;
  if (MsiGetPropertyW(install_, name, value.data(), &size) != ERROR_SUCCESS) return {};
  value.resize(size);
  return value;
}

void MsiSession::Log(const std::wstring& text) const { Send(INSTALLMESSAGE_INFO, L"TessalyMsi: " + text); }

void MsiSession::Error(const std::wstring& text) const {
  Send(static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), text);
}

void MsiSession::Send(INSTALLMESSAGE kind, const std::wstring& text) const {
  // Wine formats a field that a template names again, so the text is the
  // template itself, escaped: brackets stand in every log line of Setup.exe.
  PMSIHANDLE record = MsiCreateRecord(0);
  MsiRecordSetStringW(record, 0, LiteralTemplate(text).c_str());
  MsiProcessMessage(install_, kind, record);
}
