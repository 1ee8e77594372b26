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
#include <ntddser.h>
#include <usbprint.h>

#define HELD_BYTES 65536
#define CHUNK_BYTES 4096
#define POOL_TAG 0x70757346 /* "Fsup" */
/* The gap after which a read of the line returns what it has. */
#define LINE_GAP_MS 2

typedef struct PRINTER {
    HANDLE lineRead;
    HANDLE lineWrite;
    UNICODE_STRING parameters; /* this printer's registry key */
    LIST_ENTRY pendingReads;   /* guarded by the cancel spin lock */
    LIST_ENTRY pendingWrites;  /* the same */
    LIST_ENTRY unanswered;     /* status requests left pending; the same */
    KEVENT writesQueued;
    ULONG heldCount;           /* bytes from the line no read has taken yet */
    UCHAR held[HELD_BYTES];
} PRINTER;

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* Moves held bytes into the read; call with the cancel spin lock held. */
static ULONG TakeHeld(PRINTER *printer, PIRP irp)
{
    ULONG capacity = IoGetCurrentIrpStackLocation(irp)->Parameters.Read.Length;
    ULONG n = printer->heldCount < capacity ? printer->heldCount : capacity;
    RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, printer->held, n);
    RtlMoveMemory(printer->held, printer->held + n, printer->heldCount - n);
    printer->heldCount -= n;
    return n;
}

/* Cancels a queued read or write. */
static VOID CancelQueued(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    RemoveEntryList(&irp->Tail.Overlay.ListEntry);
    IoReleaseCancelSpinLock(irp->CancelIrql);
    Complete(irp, STATUS_CANCELLED, 0);
}

/* Hands held bytes to waiting reads; completes them outside the lock. */
static void ServePendingReads(PRINTER *printer)
{
    for (;;) {
        KIRQL irql;
        PIRP irp = NULL;
        ULONG n = 0;
        IoAcquireCancelSpinLock(&irql);
        while (printer->heldCount && !IsListEmpty(&printer->pendingReads)) {
            PLIST_ENTRY entry = RemoveHeadList(&printer->pendingReads);
            PIRP candidate = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
            if (IoSetCancelRoutine(candidate, NULL)) {
                irp = candidate;
                n = TakeHeld(printer, irp);
                break;
            }
            /* Being cancelled: its cancel routine removes it. */
            InitializeListHead(entry);
        }
        IoReleaseCancelSpinLock(irql);
        if (!irp)
            return;
        Complete(irp, STATUS_SUCCESS, n);
    }
}

static void Hold(PRINTER *printer, const UCHAR *data, ULONG n)
{
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    if (n > HELD_BYTES - printer->heldCount) /* nobody reads: keep the newest */
        printer->heldCount = 0;
    if (n > HELD_BYTES)
        n = HELD_BYTES;
    RtlCopyMemory(printer->held + printer->heldCount, data, n);
    printer->heldCount += n;
    IoReleaseCancelSpinLock(irql);
}

static VOID LineReader(PVOID context)
{
    PRINTER *printer = context;
    UCHAR *buffer = ExAllocatePoolWithTag(NonPagedPool, CHUNK_BYTES, POOL_TAG);
    if (!buffer)
        return;
    for (;;) {
        IO_STATUS_BLOCK io;
        NTSTATUS status = ZwReadFile(printer->lineRead, NULL, NULL, NULL, &io, buffer, CHUNK_BYTES, NULL, NULL);
        if (!NT_SUCCESS(status) || !io.Information) {
            LARGE_INTEGER pause;
            pause.QuadPart = -10 * 1000 * 10; /* 10 ms */
            KeDelayExecutionThread(KernelMode, FALSE, &pause);
            continue;
        }
        Hold(printer, buffer, (ULONG)io.Information);
        ServePendingReads(printer);
    }
}

/* Keeps a request in list until it is served or cancelled. Call with the
 * cancel spin lock held; it is released. */
static NTSTATUS QueueLocked(LIST_ENTRY *list, PIRP irp, KIRQL irql)
{
    if (irp->Cancel) {
        IoReleaseCancelSpinLock(irql);
        return Complete(irp, STATUS_CANCELLED, 0);
    }
    IoMarkIrpPending(irp);
    InsertTailList(list, &irp->Tail.Overlay.ListEntry);
    IoSetCancelRoutine(irp, CancelQueued);
    IoReleaseCancelSpinLock(irql);
    return STATUS_PENDING;
}

static NTSTATUS DispatchRead(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    KIRQL irql;
    ULONG n;
    IoAcquireCancelSpinLock(&irql);
    if (printer->heldCount) {
        n = TakeHeld(printer, irp);
        IoReleaseCancelSpinLock(irql);
        return Complete(irp, STATUS_SUCCESS, n);
    }
    return QueueLocked(&printer->pendingReads, irp, irql);
}

static NTSTATUS DispatchWrite(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    KIRQL irql;
    NTSTATUS status;
    IoAcquireCancelSpinLock(&irql);
    status = QueueLocked(&printer->pendingWrites, irp, irql);
    KeSetEvent(&printer->writesQueued, IO_NO_INCREMENT, FALSE);
    return status;
}

/* The next queued write that is not being cancelled, out of the queue. */
static PIRP NextWrite(PRINTER *printer)
{
    PIRP irp = NULL;
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    while (!irp && !IsListEmpty(&printer->pendingWrites)) {
        PLIST_ENTRY entry = RemoveHeadList(&printer->pendingWrites);
        PIRP candidate = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
        if (IoSetCancelRoutine(candidate, NULL))
            irp = candidate;
        else /* being cancelled: its cancel routine removes it */
            InitializeListHead(entry);
    }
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
            Complete(irp, status, NT_SUCCESS(status) ? io.Information : 0);
        }
    }
}

#define STATUS_NEVER_ANSWERS 0xFFFFFFFFu

/* A printer that never answers: the request waits for its cancel. */
static NTSTATUS PendStatus(PRINTER *printer, PIRP irp)
{
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    return QueueLocked(&printer->unanswered, irp, irql);
}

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
        return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    if (stack->Parameters.DeviceIoControl.OutputBufferLength < 1)
        return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    status = ReadStatusValue(device->DeviceExtension, &number);
    if (NT_SUCCESS(status) && number == STATUS_NEVER_ANSWERS)
        return PendStatus(device->DeviceExtension, irp);
    if (!NT_SUCCESS(status) || number > 0xFF)
        return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
    *(UCHAR *)irp->AssociatedIrp.SystemBuffer = (UCHAR)number;
    return Complete(irp, STATUS_SUCCESS, 1);
}

/* A new open starts without what an earlier user left unread. */
static NTSTATUS DispatchCreate(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    printer->heldCount = 0;
    IoReleaseCancelSpinLock(irql);
    return Complete(irp, STATUS_SUCCESS, 0);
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
        Complete(found, STATUS_CANCELLED, 0);
    }
}

static NTSTATUS DispatchCleanup(PDEVICE_OBJECT device, PIRP irp)
{
    PRINTER *printer = device->DeviceExtension;
    PFILE_OBJECT file = IoGetCurrentIrpStackLocation(irp)->FileObject;
    CancelFileRequests(&printer->pendingReads, file);
    CancelFileRequests(&printer->pendingWrites, file);
    CancelFileRequests(&printer->unanswered, file);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS DispatchClose(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS QueryText(HANDLE key, PCWSTR valueName, UNICODE_STRING *text)
{
    UNICODE_STRING name;
    ULONG size = 0;
    PKEY_VALUE_PARTIAL_INFORMATION value;
    NTSTATUS status;
    RtlInitUnicodeString(&name, valueName);
    status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, NULL, 0, &size);
    if (status != STATUS_BUFFER_TOO_SMALL && status != STATUS_BUFFER_OVERFLOW)
        return status;
    value = ExAllocatePoolWithTag(PagedPool, size, POOL_TAG);
    if (!value)
        return STATUS_INSUFFICIENT_RESOURCES;
    status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, size, &size);
    if (NT_SUCCESS(status) && value->Type != REG_SZ)
        status = STATUS_OBJECT_TYPE_MISMATCH;
    if (NT_SUCCESS(status)) {
        /* Keeps the whole record; the text points into it. */
        text->Buffer = (PWSTR)value->Data;
        text->Length = (USHORT)(value->DataLength >= sizeof(WCHAR) ? value->DataLength - sizeof(WCHAR) : 0);
        while (text->Length && text->Buffer[text->Length / sizeof(WCHAR) - 1] == 0)
            text->Length -= sizeof(WCHAR);
        text->MaximumLength = (USHORT)value->DataLength;
    } else {
        ExFreePoolWithTag(value, POOL_TAG);
    }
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

static NTSTATUS OpenLine(PCUNICODE_STRING path, HANDLE *line, ACCESS_MASK access)
{
    OBJECT_ATTRIBUTES attributes;
    IO_STATUS_BLOCK io;
    InitializeObjectAttributes(&attributes, (PUNICODE_STRING)path, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    return ZwCreateFile(line, access | SYNCHRONIZE, &attributes, &io, NULL, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        FILE_OPEN, FILE_SYNCHRONOUS_IO_NONALERT | FILE_NON_DIRECTORY_FILE, NULL, 0);
}

/* Reads wait for the first byte, then return what came within the gap. */
static NTSTATUS SetReadGap(HANDLE line)
{
    SERIAL_TIMEOUTS timeouts = {LINE_GAP_MS, 0, 0, 0, 0};
    IO_STATUS_BLOCK io;
    return ZwDeviceIoControlFile(line, NULL, NULL, NULL, &io, IOCTL_SERIAL_SET_TIMEOUTS, &timeouts, sizeof(timeouts), NULL, 0);
}

static NTSTATUS CreatePrinter(PDRIVER_OBJECT driver, PCUNICODE_STRING parametersPath, PCUNICODE_STRING subkey, ULONG index)
{
    OBJECT_ATTRIBUTES attributes;
    UNICODE_STRING keyPath, link, line, linkPath, deviceName;
    UNICODE_STRING prefix = RTL_CONSTANT_STRING(L"\\??");
    UNICODE_STRING devicePrefix = RTL_CONSTANT_STRING(L"\\Device");
    WCHAR nameSpace[40], digitSpace[12];
    UNICODE_STRING number = {0, sizeof(nameSpace), nameSpace};
    UNICODE_STRING digits = {0, sizeof(digitSpace), digitSpace};
    PDEVICE_OBJECT device;
    PRINTER *printer;
    HANDLE key, thread;
    NTSTATUS status;

    status = JoinText(&keyPath, parametersPath, L"\\", subkey);
    if (!NT_SUCCESS(status))
        return status;
    InitializeObjectAttributes(&attributes, &keyPath, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    status = ZwOpenKey(&key, KEY_READ, &attributes);
    if (!NT_SUCCESS(status))
        return status;
    status = QueryText(key, L"Link", &link);
    if (NT_SUCCESS(status))
        status = QueryText(key, L"Line", &line);
    ZwClose(key);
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

    status = OpenLine(&line, &printer->lineRead, GENERIC_READ);
    if (NT_SUCCESS(status))
        status = SetReadGap(printer->lineRead);
    if (NT_SUCCESS(status))
        status = OpenLine(&line, &printer->lineWrite, GENERIC_WRITE);
    if (NT_SUCCESS(status))
        status = JoinText(&linkPath, &prefix, L"\\", &link);
    if (NT_SUCCESS(status))
        status = IoCreateSymbolicLink(&linkPath, &deviceName);
    if (NT_SUCCESS(status))
        status = PsCreateSystemThread(&thread, THREAD_ALL_ACCESS, NULL, NULL, NULL, LineReader, printer);
    if (!NT_SUCCESS(status))
        return status;
    ZwClose(thread);
    status = PsCreateSystemThread(&thread, THREAD_ALL_ACCESS, NULL, NULL, NULL, LineWriter, printer);
    if (!NT_SUCCESS(status))
        return status;
    ZwClose(thread);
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
