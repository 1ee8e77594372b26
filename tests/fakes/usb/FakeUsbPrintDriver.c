/*
 * Test-only kernel-mode driver: USB printers without a USB stack.
 *
 * Each subkey of the service's Parameters key describes one printer:
 *   Link    REG_SZ     name under \?? that programs open (the interface path
 *                      without its "\\?\" prefix)
 *   Line    REG_SZ     NT path of the terminal a printer emulator serves
 *   Status  REG_DWORD  byte answered to the LPT status request; no value (or
 *                      a value above 0xFF) makes the request fail, and
 *                      0xFFFFFFFF leaves it pending until it is cancelled
 * Writes pend and go to the line in order from a thread of their own, so
 * that a printer that stops reading holds up its writes and nothing else;
 * a write not yet started can be cancelled. Reads pend until the line brings
 * bytes and then complete short with what came, as a USB printer's bulk-in
 * reads do.
 */
#include <ntddk.h>
#include <usbprint.h>

#include "FakeDriverSupport.h"

#define POOL_TAG 0x70757346 /* "Fsup" */

typedef struct PRINTER {
    HANDLE lineRead;
    HANDLE lineWrite;
    UNICODE_STRING parameters; /* this printer's registry key */
    LIST_ENTRY pendingReads;   /* guarded by the cancel spin lock */
    LIST_ENTRY pendingWrites;  /* the same */
    LIST_ENTRY unanswered;     /* status requests left pending; the same */
    KEVENT writesQueued;
    FAKE_HELD held;            /* guarded by the cancel spin lock */
} PRINTER;

/* A chunk from the line: held for the reads. */
static void Arrived(PVOID context, const UCHAR *data, ULONG n)
{
    PRINTER *printer = context;
    FakeArrived(&printer->pendingReads, &printer->held, data, n);
}

static NTSTATUS DispatchRead(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    return FakeRead(&printer->pendingReads, &printer->held, irp);
}

/* Keeps a request in queue until it is served or cancelled. */
static NTSTATUS Pend(LIST_ENTRY *queue, PIRP irp)
{
    KIRQL irql;
    NTSTATUS status;
    IoAcquireCancelSpinLock(&irql);
    status = FakeQueue(queue, irp);
    IoReleaseCancelSpinLock(irql);
    return status == STATUS_PENDING ? status : FakeComplete(irp, status, 0);
}

static NTSTATUS DispatchWrite(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    NTSTATUS status = Pend(&printer->pendingWrites, irp);
    KeSetEvent(&printer->writesQueued, IO_NO_INCREMENT, FALSE);
    return status;
}

/* The next queued write that is not being cancelled, out of the queue. */
static PIRP NextWrite(PRINTER *printer)
{
    KIRQL irql;
    PIRP irp;
    IoAcquireCancelSpinLock(&irql);
    irp = FakeTakeQueued(&printer->pendingWrites);
    IoReleaseCancelSpinLock(irql);
    return irp;
}

static VOID LineWriter(PVOID context)
{
    PRINTER *printer = context;
    for (;;) {
        PIRP irp;
        KeWaitForSingleObject(&printer->writesQueued, Executive, KernelMode, FALSE, NULL);
        while ((irp = NextWrite(printer)) != NULL) {
            ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Write.Length;
            IO_STATUS_BLOCK io;
            NTSTATUS status = ZwWriteFile(printer->lineWrite, NULL, NULL, NULL, &io,
                                          irp->AssociatedIrp.SystemBuffer, length, NULL, NULL);
            FakeComplete(irp, status, NT_SUCCESS(status) ? io.Information : 0);
        }
    }
}

#define STATUS_NEVER_ANSWERS 0xFFFFFFFFu

static NTSTATUS ReadStatusValue(PRINTER *printer, ULONG *number)
{
    OBJECT_ATTRIBUTES attributes;
    UNICODE_STRING name = RTL_CONSTANT_STRING(L"Status");
    UCHAR space[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + sizeof(ULONG)];
    PKEY_VALUE_PARTIAL_INFORMATION value = (PKEY_VALUE_PARTIAL_INFORMATION)space;
    HANDLE key;
    ULONG got;
    NTSTATUS status;
    InitializeObjectAttributes(&attributes, &printer->parameters, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    status = ZwOpenKey(&key, KEY_READ, &attributes);
    if (!NT_SUCCESS(status))
        return STATUS_DEVICE_NOT_CONNECTED;
    status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, sizeof(space), &got);
    ZwClose(key);
    if (!NT_SUCCESS(status) || value->Type != REG_DWORD)
        return STATUS_DEVICE_NOT_CONNECTED;
    *number = *(ULONG *)value->Data;
    return STATUS_SUCCESS;
}

static NTSTATUS DispatchControl(PDEVICE_OBJECT device, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    ULONG number;
    NTSTATUS status;
    if (stack->Parameters.DeviceIoControl.IoControlCode != IOCTL_USBPRINT_GET_LPT_STATUS)
        return FakeComplete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    if (stack->Parameters.DeviceIoControl.OutputBufferLength < 1)
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    status = ReadStatusValue(device->DeviceExtension, &number);
    if (NT_SUCCESS(status) && number == STATUS_NEVER_ANSWERS) /* waits for its cancel */
        return Pend(&((PRINTER *)device->DeviceExtension)->unanswered, irp);
    if (!NT_SUCCESS(status) || number > 0xFF)
        return FakeComplete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
    *(UCHAR *)irp->AssociatedIrp.SystemBuffer = (UCHAR)number;
    return FakeComplete(irp, STATUS_SUCCESS, 1);
}

/* A new open starts without what an earlier user left unread. */
static NTSTATUS DispatchCreate(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    printer->held.count = 0;
    IoReleaseCancelSpinLock(irql);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

/* Requests of this file still queued in list end with it. */
static void CancelFileRequests(LIST_ENTRY *list, PFILE_OBJECT file)
{
    for (;;) {
        KIRQL irql;
        PIRP found = NULL;
        PLIST_ENTRY entry;
        IoAcquireCancelSpinLock(&irql);
        for (entry = list->Flink; entry != list; entry = entry->Flink) {
            PIRP candidate = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
            if (IoGetCurrentIrpStackLocation(candidate)->FileObject == file && IoSetCancelRoutine(candidate, NULL)) {
                RemoveEntryList(entry);
                found = candidate;
                break;
            }
        }
        IoReleaseCancelSpinLock(irql);
        if (!found)
            break;
        FakeComplete(found, STATUS_CANCELLED, 0);
    }
}

static NTSTATUS DispatchCleanup(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    PFILE_OBJECT file = IoGetCurrentIrpStackLocation(irp)->FileObject;
    CancelFileRequests(&printer->pendingReads, file);
    CancelFileRequests(&printer->pendingWrites, file);
    CancelFileRequests(&printer->unanswered, file);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS DispatchClose(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS StartLineWriter(PRINTER *printer)
{
    HANDLE thread;
    NTSTATUS status = PsCreateSystemThread(&thread, THREAD_ALL_ACCESS, NULL, NULL, NULL, LineWriter, printer);
    if (NT_SUCCESS(status))
        ZwClose(thread);
    return status;
}

static NTSTATUS JoinText(UNICODE_STRING *out, PCUNICODE_STRING a, PCWSTR b, PCUNICODE_STRING c)
{
    USHORT size = (USHORT)(a->Length + wcslen(b) * sizeof(WCHAR) + c->Length + sizeof(WCHAR));
    out->Buffer = ExAllocatePoolWithTag(PagedPool, size, POOL_TAG);
    if (!out->Buffer)
        return STATUS_INSUFFICIENT_RESOURCES;
    out->Length = 0;
    out->MaximumLength = size;
    RtlAppendUnicodeStringToString(out, a);
    RtlAppendUnicodeToString(out, b);
    RtlAppendUnicodeStringToString(out, c);
    return STATUS_SUCCESS;
}

static NTSTATUS CreatePrinter(PDRIVER_OBJECT driver, PCUNICODE_STRING parametersPath, PCUNICODE_STRING subkey, ULONG index)
{
    UNICODE_STRING keyPath, link, line, linkPath, deviceName;
    UNICODE_STRING prefix = RTL_CONSTANT_STRING(L"\\??");
    UNICODE_STRING devicePrefix = RTL_CONSTANT_STRING(L"\\Device");
    WCHAR nameSpace[40], digitSpace[12];
    UNICODE_STRING number = {0, sizeof(nameSpace), nameSpace};
    UNICODE_STRING digits = {0, sizeof(digitSpace), digitSpace};
    PDEVICE_OBJECT device;
    PRINTER *printer;
    NTSTATUS status;

    status = JoinText(&keyPath, parametersPath, L"\\", subkey);
    if (!NT_SUCCESS(status))
        return status;
    status = FakeQueryTexts(&keyPath, L"Link", &link, L"Line", &line);
    if (!NT_SUCCESS(status))
        return status;

    RtlAppendUnicodeToString(&number, L"\\FakeUsbPrint");
    RtlIntegerToUnicodeString(index, 10, &digits);
    RtlAppendUnicodeStringToString(&number, &digits);
    status = JoinText(&deviceName, &devicePrefix, L"", &number);
    if (!NT_SUCCESS(status))
        return status;
    status = IoCreateDevice(driver, sizeof(PRINTER), &deviceName, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (!NT_SUCCESS(status))
        return status;
    device->Flags |= DO_BUFFERED_IO;
    printer = device->DeviceExtension;
    RtlZeroMemory(printer, sizeof(*printer));
    InitializeListHead(&printer->pendingReads);
    InitializeListHead(&printer->pendingWrites);
    InitializeListHead(&printer->unanswered);
    KeInitializeEvent(&printer->writesQueued, SynchronizationEvent, FALSE);
    printer->parameters = keyPath;

    status = FakeOpenLine(&line, &printer->lineRead, &printer->lineWrite);
    if (NT_SUCCESS(status))
        status = JoinText(&linkPath, &prefix, L"\\", &link);
    if (NT_SUCCESS(status))
        status = IoCreateSymbolicLink(&linkPath, &deviceName);
    if (NT_SUCCESS(status))
        status = FakeStartLineReader(printer->lineRead, Arrived, printer);
    if (NT_SUCCESS(status))
        status = StartLineWriter(printer);
    if (!NT_SUCCESS(status))
        return status;
    device->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath)
{
    OBJECT_ATTRIBUTES attributes;
    UNICODE_STRING parametersPath, none = RTL_CONSTANT_STRING(L"");
    UCHAR space[sizeof(KEY_BASIC_INFORMATION) + 256 * sizeof(WCHAR)];
    PKEY_BASIC_INFORMATION info = (PKEY_BASIC_INFORMATION)space;
    HANDLE key;
    ULONG index, got, created = 0;
    NTSTATUS status;

    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreate;
    driver->MajorFunction[IRP_MJ_CLEANUP] = DispatchCleanup;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchClose;
    driver->MajorFunction[IRP_MJ_READ] = DispatchRead;
    driver->MajorFunction[IRP_MJ_WRITE] = DispatchWrite;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;

    status = JoinText(&parametersPath, registryPath, L"\\Parameters", &none);
    if (!NT_SUCCESS(status))
        return status;
    InitializeObjectAttributes(&attributes, &parametersPath, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    status = ZwOpenKey(&key, KEY_READ, &attributes);
    if (!NT_SUCCESS(status))
        return status;
    for (index = 0; ZwEnumerateKey(key, index, KeyBasicInformation, info, sizeof(space) - sizeof(WCHAR), &got) == STATUS_SUCCESS; ++index) {
        UNICODE_STRING subkey = {(USHORT)info->NameLength, (USHORT)info->NameLength, info->Name};
        status = CreatePrinter(driver, &parametersPath, &subkey, index);
        if (!NT_SUCCESS(status))
            break;
        ++created;
    }
    ZwClose(key);
    return created && NT_SUCCESS(status) ? STATUS_SUCCESS : STATUS_NO_SUCH_DEVICE;
}
