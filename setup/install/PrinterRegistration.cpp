/*
 * Fills the spooler's level-3 driver and level-2 printer structures from the model and the staged
 * paths and hands them to the local spooler. The driver and the queue's driver share the model
 * name, so the queue can only be created after that driver is registered.
 */
#include "install/PrinterRegistration.h"

#include <windows.h>
#include <winspool.h>

#include "common/win32/Handles.h"
#include "install/DriverFileLists.h"
#include "install/InstallFolders.h"
#include "install/InstallNames.h"

namespace {

// The spooler's structures take non-const strings it never writes.
wchar_t* SpoolerText(const std::wstring& text) { return const_cast<wchar_t*>(text.c_str()); }
wchar_t* SpoolerText(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// The model's name is the driver's name in the spooler, held to the same
// 260-character room as the paths.
bool HaveModel(const std::wstring& modelName) {
  if (modelName.empty()) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return false;
  }
  if (!FitsPathBuffer(modelName)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  return true;
}

}  // namespace

bool RegisterPrinterDriver(const std::wstring& modelName, const std::wstring& dataFile,
                           const std::wstring& driverFile, const wchar_t* monitorName, const std::wstring& environment) {
  if (!HaveModel(modelName)) return false;
  if (dataFile.empty() || driverFile.empty()) {
    // ERROR_SUCCESS makes the worker report this failure with -1, so it never reads as success.
    SetLastError(ERROR_SUCCESS);
    return false;
  }
  const DriverFileChoice files = ChooseDriverFiles(dataFile, driverFile);
  std::wstring driverDirectory;
  // The environment picks the folder, so an x64 target reads the x64 driver directory even from a
  // 32-bit installer.
  if (!PrinterDriverDirectory(environment, driverDirectory)) return false;
  const std::optional<DriverPaths> paths = BuildDriverPaths(driverDirectory, files.GpdFile);
  if (!paths) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  DRIVER_INFO_3W info = {};
  // Version 3 is the driver version whose folder "3" the staging gave STDNAMES.GPD.
  info.cVersion = 3;
  info.pName = SpoolerText(modelName);
  info.pEnvironment = SpoolerText(environment);
  info.pDriverPath = SpoolerText(paths->DriverPath);
  info.pDataFile = SpoolerText(paths->DataFile);
  info.pConfigFile = SpoolerText(paths->ConfigFile);
  info.pHelpFile = SpoolerText(paths->HelpFile);
  info.pDependentFiles = SpoolerText(files.DependentFiles);
  info.pMonitorName = SpoolerText(monitorName);
  info.pDefaultDataType = SpoolerText(L"RAW");
  // The structure holds pointers into modelName, environment, paths and files, which all outlive
  // this call.
  return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)) != FALSE;
}

bool CreatePrinterQueue(const std::wstring& printerName, const std::wstring& portName,
                        const std::wstring& modelName) {
  if (!HaveModel(modelName)) return false;
  PRINTER_INFO_2W info = {};
  info.pPrinterName = SpoolerText(printerName);
  info.pPortName = SpoolerText(portName);
  info.pDriverName = SpoolerText(modelName);
  info.pPrintProcessor = SpoolerText(L"WinPrint");
  info.pDatatype = SpoolerText(L"RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  // The handle is kept only for this scope; success is whether AddPrinterW returned one.
  const win32::PrinterHandle printer(AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info)));
  return static_cast<bool>(printer);
}

bool PrinterExists(const std::wstring& printerName) {
  win32::PrinterHandle printer;
  // Any OpenPrinterW failure, access denied included, reads as no printer of that name.
  return OpenPrinterW(SpoolerText(printerName), printer.put(), nullptr) != FALSE;
}
