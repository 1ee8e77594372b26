#pragma once
// Registers the staged driver and creates the printer queue with the local
// spooler, both named after the model. False leaves the reason in the thread's
// last error; an empty model name fails with ERROR_UNKNOWN_PRINTER_DRIVER, one
// beyond 259 characters with ERROR_FILENAME_EXCED_RANGE.
#include <string>

// A version-3 universal-driver registration: the last GPD name of dataFile as
// its data file, the universal-driver core as driver, configuration and help
// files, UNIRES.DLL, the other data files and the driver files as dependent
// files, under the spooler's environment (its driver folder included).
// monitorName is null for no language monitor. Empty lists fail with no
// error code, paths beyond 259 characters with ERROR_FILENAME_EXCED_RANGE,
// both without calling the spooler.
bool RegisterPrinterDriver(const std::wstring& modelName, const std::wstring& dataFile,
                           const std::wstring& driverFile, const wchar_t* monitorName, const std::wstring& environment);

// A local RAW queue through WinPrint. The port is never empty here: the
// worker refuses an empty one before anything is done (RequestRefusal).
bool CreatePrinterQueue(const std::wstring& printerName, const std::wstring& portName,
                        const std::wstring& modelName);

// Whether the spooler has a printer of that name.
bool PrinterExists(const std::wstring& printerName);
