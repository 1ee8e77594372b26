/*
 * Quirnel.dll: one interface to a printer on a serial, parallel, USB, TCP or
 * file port. Load the library (LoadLibraryW(L"Quirnel.dll")) or link its
 * import library, then:
 *
 *   PT_OpenPort -> [PT_SetTimeout] [PT_SetHWND] -> PT_IO / PT_PortStatus /
 *   PT_ConfigPorts ... -> PT_ClosePort
 *
 * Calling convention: __stdcall (QUIRNEL_CALL) in both the 32-bit and the
 * 64-bit library; the exports carry plain undecorated names ("PT_OpenPort"),
 * so GetProcAddress finds them by these names in both.
 *
 * Threads: the exports take no lock. Call them from one thread at a time, and
 * use one port from one thread at a time. Close every port before unloading
 * the library. Unloading it with ports still open does not close them and
 * never waits for them: FreeLibrary returns, the ports stay open and the
 * library stays in memory (their threads hold it) until the process ends;
 * their handles are of no further use.
 *
 * Memory: every buffer passed in stays the caller's; the library copies what
 * it keeps. The one exception is IO_MSG_DATA (below), whose copy the window
 * receives and must free.
 *
 * This header includes no Windows header; it can be included before or after
 * <windows.h> (the window parameter is the same type as a STRICT HWND).
 */
#ifndef QUIRNEL_H
#define QUIRNEL_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define QUIRNEL_CALL __stdcall
#else
#define QUIRNEL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* An open port: not null, valid from PT_OpenPort until PT_ClosePort. A handle
 * is never given out twice in a process, so a closed one stays unknown. */
typedef void* PT_HANDLE;
struct HWND__;

/* PT_IO result flags. The read flags are added to the write flag, so a result
 * is one of 0, 0x1, 0x10, 0x100, 0x101, 0x110 or 0x10000. */
#define PT_IO_NOTHING 0x00000    /* neither a write nor a read was asked for */
#define PT_IO_READ_DATA 0x00001  /* the read count holds the bytes read */
#define PT_IO_READ_NONE 0x00010  /* nothing was read; the read count is 0 */
#define PT_IO_WRITTEN 0x00100    /* the write count holds the result: the length, or */
                                 /* minus the length when the write did not finish in time */
                                 /* (it goes on: see PT_IO) */
#define PT_IO_WRITE_FAILED 0x10000 /* the write count is 0 and no read was tried */

/* Port status codes (PT_PortStatus, IO_MSG_STATUS). */
#define PT_STATUS_UNKNOWN 0  /* not open, not refreshed, query failed, TCP peer gone */
#define PT_STATUS_OFFLINE 1  /* serial: modem lines other than CTS+DSR; parallel: power off */
#define PT_STATUS_PAPER 2    /* parallel: paper empty; USB: status byte other than 0x18 */
#define PT_STATUS_READY 3    /* ready / connected / file open */

/* PT_GetPorts and PT_GetPorts2 kinds (not the same numbers as anywhere else). */
#define PT_LIST_USB 0
#define PT_LIST_SERIAL 1
#define PT_LIST_PARALLEL 2 /* never lists anything */
#define PT_LIST_TCP 3      /* never lists anything */

/* PT_GetPorts and PT_GetPorts2 results. */
#define PT_LIST_NONE 0     /* nothing listed */
#define PT_LIST_TOO_LONG 1 /* a list exists but does not fit; the buffer is untouched */
#define PT_LIST_COPIED 2   /* copied with its terminator */

/* Window messages, posted (never sent) to the window set with PT_SetHWND. No
 * window, no messages.
 *
 * IO_MSG_DATA: a serial, USB or TCP port received bytes.
 *   wParam = number of bytes; lParam = address of a copy of them, allocated
 *   from the process heap. The window owns the copy and frees it with
 *       HeapFree(GetProcessHeap(), 0, (void*)lParam);
 *   Messages still queued when the window goes away leak their copies.
 * IO_MSG_STATUS: a serial, USB or TCP port has just opened, or a serial line's
 *   CTS changed. wParam = status code (PT_STATUS_...); lParam = 0. */
#define IO_MSG_DATA 2024   /* WM_USER + 1000 */
#define IO_MSG_STATUS 2025 /* WM_USER + 1001 */

/* Opens a port by name. A name that starts with "FILE:" is a file port,
 * "FILE:C:\\out.prn" (created empty), whatever its path holds. Otherwise the
 * name chooses the kind, first match wins:
 *   contains "COM"   serial:   "COM1:9600,N,8,1,N" (name, baud, parity, data bits,
 *                              stop bits, flow N/H/S; ':' and ',' alike; at least
 *                              15 characters)
 *   contains "LPT"   parallel: an existing parallel device, "LPT1", "LPT2:" or
 *                              "\\\\.\\LPT1"; no other name opens
 *   contains "USB"   USB:      "USBvid_0483&pid_5720:2" (filter, port number)
 *   contains "FILE:" file:     as above
 *   contains "."     TCP:      "192.168.1.50:9100" (port number 1 to 65535, or a
 *                              service name)
 * Returns NULL when the name matches no kind or the port does not open. */
PT_HANDLE QUIRNEL_CALL PT_OpenPort(const wchar_t* name);

/* Closes and forgets the port. 1 when it was open, 0 for an unknown handle.
 * Writes still going on a serial, USB or TCP port are given up to the port's
 * timeout to finish and are then cancelled, so the call takes at most about
 * that long (plus what the device takes to honour the cancel). */
unsigned char QUIRNEL_CALL PT_ClosePort(PT_HANDLE port);

/* Write and read time limit in milliseconds; 0 or negative means 1000.
 * 0 for an unknown handle. */
unsigned char QUIRNEL_CALL PT_SetTimeout(PT_HANDLE port, int32_t milliseconds);

/* Window for IO_MSG_DATA and IO_MSG_STATUS; NULL stops them. 0 for an unknown handle. */
unsigned char QUIRNEL_CALL PT_SetHWND(PT_HANDLE port, struct HWND__* window);

/* One optional write, then one optional read. The write happens when writeData
 * and writeLength are not NULL; *writeLength bytes are copied first, so the
 * caller's buffer is free again on return. The read happens when readBuffer
 * and readLength are not NULL and *readLength (the capacity) is above 0; it
 * waits up to the timeout for *readLength bytes and takes what is there.
 * Returns PT_IO_ flags; with an unknown handle returns 0 and sets both counts
 * to 0.
 *
 * Writes on serial, USB and TCP ports: PT_IO_WRITTEN with the length when all
 * bytes went out within the timeout. PT_IO_WRITTEN with minus the length when
 * they did not: the write goes on in the background and finishes whole, and
 * later writes follow it in order (nothing is lost or cut). PT_IO_WRITE_FAILED
 * at once, without waiting out the timeout, when the write has definitely
 * failed: the printer reset the connection, or the device is gone.
 *
 * TCP reads wait up to 5 seconds whatever the timeout; bytes beyond the
 * capacity stay for the next read, and after the printer closed the
 * connection a read returns at once. */
uint32_t QUIRNEL_CALL PT_IO(PT_HANDLE port, const uint8_t* writeData, int32_t* writeLength,
                            uint8_t* readBuffer, int32_t* readLength);

/* Refreshes and returns the PT_STATUS_ code; 0 for an unknown handle. */
int32_t QUIRNEL_CALL PT_PortStatus(PT_HANDLE port);

/* Lists the ports of a kind (PT_LIST_USB, PT_LIST_SERIAL, ...) into the caller's
 * buffer of capacity characters: names or USB port numbers, each followed by
 * ',' ("COM1,COM2,"). Returns PT_LIST_NONE, PT_LIST_TOO_LONG (the text needs
 * room for its terminator too) or PT_LIST_COPIED. PT_GetPorts lists USB
 * printers of vid_0483&pid_5720, PT_GetPorts2 those of vid_0fe6&pid_811e. */
int32_t QUIRNEL_CALL PT_GetPorts(uint32_t kind, wchar_t* buffer, uint32_t capacity);
int32_t QUIRNEL_CALL PT_GetPorts2(uint32_t kind, wchar_t* buffer, uint32_t capacity);

/* Changes the baud rate of an open serial port (parity, data and stop bits are
 * accepted and not applied). 1 when applied; 0 for other kinds or unknown handles. */
int32_t QUIRNEL_CALL PT_ConfigPorts(PT_HANDLE port, int32_t baud, wchar_t parity, int32_t dataBits,
                                    int32_t stopBits);

/* Function pointer types for hosts that bind with GetProcAddress. */
typedef PT_HANDLE(QUIRNEL_CALL* PFN_PT_OpenPort)(const wchar_t*);
typedef unsigned char(QUIRNEL_CALL* PFN_PT_ClosePort)(PT_HANDLE);
typedef unsigned char(QUIRNEL_CALL* PFN_PT_SetTimeout)(PT_HANDLE, int32_t);
typedef unsigned char(QUIRNEL_CALL* PFN_PT_SetHWND)(PT_HANDLE, struct HWND__*);
typedef uint32_t(QUIRNEL_CALL* PFN_PT_IO)(PT_HANDLE, const uint8_t*, int32_t*, uint8_t*, int32_t*);
typedef int32_t(QUIRNEL_CALL* PFN_PT_PortStatus)(PT_HANDLE);
typedef int32_t(QUIRNEL_CALL* PFN_PT_GetPorts)(uint32_t, wchar_t*, uint32_t);
typedef int32_t(QUIRNEL_CALL* PFN_PT_GetPorts2)(uint32_t, wchar_t*, uint32_t);
typedef int32_t(QUIRNEL_CALL* PFN_PT_ConfigPorts)(PT_HANDLE, int32_t, wchar_t, int32_t, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* QUIRNEL_H */
