/*
 * Backs a fake kernel driver in tests. It parks read IRPs in a queue, keeps arriving bytes in a
 * FAKE_HELD store, and completes waiting reads as data comes in. FakeRead serves held bytes at
 * once or parks the IRP, FakeArrived stores bytes and then serves parked reads, and FakeEndQueued
 * completes whatever is still parked. The cancel spin lock guards both the queue and the held
 * bytes, so callers of the functions that take it must not already hold it. Other helpers read
 * REG_SZ registry values, open a serial-style line as two handles, and run a system thread that
 * feeds what it reads to a callback.
 */
#include "FakeDriverSupport.h"

#include <ntddser.h>

/* Size of each read the reader thread makes, and of the pool buffer it reads into. */
#define CHUNK_BYTES 4096
/* The gap after which a read of the line returns what it has. */
#define LINE_GAP_MS 2

/* Returns the status so dispatch routines can return it directly. */
NTSTATUS FakeComplete(PIRP irp, NTSTATUS status, ULONG_PTR information)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* The I/O manager calls this with the cancel spin lock held. It unlinks the IRP from whichever
   queue holds it, releases the lock at the IRQL saved in the IRP, and completes it as cancelled. */
static VOID CancelQueued(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    RemoveEntryList(&irp->Tail.Overlay.ListEntry);
    IoReleaseCancelSpinLock(irp->CancelIrql);
    FakeComplete(irp, STATUS_CANCELLED, 0);
}

/* The caller holds the cancel spin lock. An IRP already flagged for cancel isn't queued and is
   left for the caller to complete; otherwise it is marked pending before it is linked in. */
NTSTATUS FakeQueue(LIST_ENTRY *queue, PIRP irp)
{
    if (irp->Cancel)
        return STATUS_CANCELLED;
    IoMarkIrpPending(irp);
    InsertTailList(queue, &irp->Tail.Overlay.ListEntry);
    IoSetCancelRoutine(irp, CancelQueued);
    return STATUS_PENDING;
}

/* The caller holds the cancel spin lock. Clearing the cancel routine hands the IRP to the caller;
   a NULL result means cancellation already owns it, and re-initialising the entry to point at
   itself makes the cancel routine's later RemoveEntryList harmless. */
PIRP FakeTakeQueued(LIST_ENTRY *queue)
{
    while (!IsListEmpty(queue)) {
        PLIST_ENTRY entry = RemoveHeadList(queue);
        PIRP irp = CONTAINING_RECORD(entry, IRP, Tail.Overlay.ListEntry);
        if (IoSetCancelRoutine(irp, NULL))
            return irp;
        /* Being cancelled: its cancel routine removes it. */
        InitializeListHead(entry);
    }
    return NULL;
}

/* Takes one IRP per lock hold and completes it after releasing the lock. */
void FakeEndQueued(LIST_ENTRY *queue, NTSTATUS status)
{
    for (;;) {
        KIRQL irql;
        PIRP irp;
        IoAcquireCancelSpinLock(&irql);
        irp = FakeTakeQueued(queue);
        IoReleaseCancelSpinLock(irql);
        if (!irp)
            return;
        FakeComplete(irp, status, 0);
    }
}

/* Runs under the cancel spin lock. If n doesn't fit, all held bytes are dropped first: with room
   for 100 and 80 held, 30 new bytes leave just those 30. Only the first FAKE_HELD_BYTES of an
   oversized chunk are kept. */
void FakeHold(FAKE_HELD *held, const UCHAR *data, ULONG n)
{
    if (n > FAKE_HELD_BYTES - held->count) /* nobody reads: keep the newest */
        held->count = 0;
    if (n > FAKE_HELD_BYTES)
        n = FAKE_HELD_BYTES;
    RtlCopyMemory(held->bytes + held->count, data, n);
    held->count += n;
}

/* Oldest bytes first into the buffered-I/O system buffer, up to the read's length, then the rest
   shifts down: with 10 held and a 4-byte read, 4 go out and 6 remain at the start. */
ULONG FakeTakeHeld(FAKE_HELD *held, PIRP irp)
{
    ULONG capacity = IoGetCurrentIrpStackLocation(irp)->Parameters.Read.Length;
    ULONG n = held->count < capacity ? held->count : capacity;
    RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, held->bytes, n);
    RtlMoveMemory(held->bytes, held->bytes + n, held->count - n);
    held->count -= n;
    return n;
}

/* Goes on while there are both held bytes and parked reads, so one chunk can be split: 10 bytes
   and three 4-byte reads give 4, 4 and 2. */
void FakeServeReads(LIST_ENTRY *reads, FAKE_HELD *held)
{
    for (;;) {
        KIRQL irql;
        PIRP irp = NULL;
        ULONG n = 0;
        IoAcquireCancelSpinLock(&irql);
        if (held->count && (irp = FakeTakeQueued(reads)) != NULL)
            n = FakeTakeHeld(held, irp);
        IoReleaseCancelSpinLock(irql);
        if (!irp)
            return;
        FakeComplete(irp, STATUS_SUCCESS, n);
    }
}

void FakeArrived(LIST_ENTRY *reads, FAKE_HELD *held, const UCHAR *data, ULONG n)
{
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    FakeHold(held, data, n);
    IoReleaseCancelSpinLock(irql);
    FakeServeReads(reads, held);
}

/* Answers at once with whatever is held and never waits for a full buffer. With nothing held, the
   IRP is parked and STATUS_PENDING returned; an IRP already cancelled is completed as cancelled. */
NTSTATUS FakeRead(LIST_ENTRY *reads, FAKE_HELD *held, PIRP irp)
{
    KIRQL irql;
    NTSTATUS status;
    ULONG n;
    IoAcquireCancelSpinLock(&irql);
    if (held->count) {
        n = FakeTakeHeld(held, irp);
        IoReleaseCancelSpinLock(irql);
        return FakeComplete(irp, STATUS_SUCCESS, n);
    }
    status = FakeQueue(reads, irp);
    IoReleaseCancelSpinLock(irql);
    return status == STATUS_PENDING ? status : FakeComplete(irp, status, 0);
}

NTSTATUS FakeQueryText(HANDLE key, PCWSTR valueName, UNICODE_STRING *text)
{
    UNICODE_STRING name;
    ULONG size = 0;
    PKEY_VALUE_PARTIAL_INFORMATION value;
    NTSTATUS status;
    RtlInitUnicodeString(&name, valueName);
    /* The first call passes no buffer only to learn the size; any other status, such as a missing
       value, goes back as it is. */
    status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, NULL, 0, &size);
    if (status != STATUS_BUFFER_TOO_SMALL && status != STATUS_BUFFER_OVERFLOW)
        return status;
    value = ExAllocatePoolWithTag(PagedPool, size, FAKE_POOL_TAG);
    if (!value)
        return STATUS_INSUFFICIENT_RESOURCES;
    status = ZwQueryValueKey(key, &name, KeyValuePartialInformation, value, size, &size);
    if (NT_SUCCESS(status) && value->Type != REG_SZ)
        status = STATUS_OBJECT_TYPE_MISMATCH;
    /* On success the caller owns the pool block under FAKE_POOL_TAG, and text->Buffer points into
       it rather than at its start. */
    if (NT_SUCCESS(status)) {
        /* Keeps the whole record; the text points into it. */
        text->Buffer = (PWSTR)value->Data;
        /* Drops the last WCHAR as the terminator, and the loop strips further trailing nulls: 8
           bytes holding two characters and two nulls give 6, then 4. */
        text->Length = (USHORT)(value->DataLength >= sizeof(WCHAR) ? value->DataLength - sizeof(WCHAR) : 0);
        while (text->Length && text->Buffer[text->Length / sizeof(WCHAR) - 1] == 0)
            text->Length -= sizeof(WCHAR);
        text->MaximumLength = (USHORT)value->DataLength;
    } else {
        ExFreePoolWithTag(value, FAKE_POOL_TAG);
    }
    return status;
}

NTSTATUS FakeQueryTexts(PUNICODE_STRING keyPath, PCWSTR firstName, UNICODE_STRING *first, PCWSTR secondName,
                        UNICODE_STRING *second)
{
    OBJECT_ATTRIBUTES attributes;
    HANDLE key;
    NTSTATUS status;
    InitializeObjectAttributes(&attributes, keyPath, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    status = ZwOpenKey(&key, KEY_READ, &attributes);
    if (!NT_SUCCESS(status))
        return status;
    status = FakeQueryText(key, firstName, first);
    /* The second value is read only if the first succeeded. */
    if (NT_SUCCESS(status))
        status = FakeQueryText(key, secondName, second);
    ZwClose(key);
    return status;
}

static NTSTATUS OpenTerminal(PCUNICODE_STRING path, HANDLE *line, ACCESS_MASK access)
{
    OBJECT_ATTRIBUTES attributes;
    IO_STATUS_BLOCK io;
    InitializeObjectAttributes(&attributes, (PUNICODE_STRING)path, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL, NULL);
    /* Synchronous, alertless I/O with SYNCHRONIZE makes reads and writes on the handle wait for
       completion; shared read and write let the second handle open the same device. */
    return ZwCreateFile(line, access | SYNCHRONIZE, &attributes, &io, NULL, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        FILE_OPEN, FILE_SYNCHRONOUS_IO_NONALERT | FILE_NON_DIRECTORY_FILE, NULL, 0);
}

NTSTATUS FakeOpenLine(PCUNICODE_STRING path, HANDLE *lineRead, HANDLE *lineWrite)
{
    /* Only the read interval is set: a read returns once the gap between bytes exceeds 2 ms,
       instead of waiting for a full buffer. Separate read and write handles keep the reader's
       blocking reads from holding up writes, since synchronous I/O is serialized per file object. */
    SERIAL_TIMEOUTS timeouts = {LINE_GAP_MS, 0, 0, 0, 0};
    IO_STATUS_BLOCK io;
    NTSTATUS status = OpenTerminal(path, lineRead, GENERIC_READ);
    if (NT_SUCCESS(status))
        status = ZwDeviceIoControlFile(*lineRead, NULL, NULL, NULL, &io, IOCTL_SERIAL_SET_TIMEOUTS, &timeouts,
                                       sizeof(timeouts), NULL, 0);
    if (NT_SUCCESS(status))
        status = OpenTerminal(path, lineWrite, GENERIC_WRITE);
    return status;
}

typedef struct LINE_READER {
    HANDLE line;
    FAKE_ARRIVED arrived;
    PVOID context;
} LINE_READER;

/* Reads up to CHUNK_BYTES at a time and hands each non-empty chunk to the callback with its
   context. A failed or empty read waits 10 ms before retrying: the relative time is negative and
   in 100 ns units, and 10*1000*10 = 100000 units. */
static VOID LineReader(PVOID context)
{
    LINE_READER *reader = context;
    UCHAR *buffer = ExAllocatePoolWithTag(NonPagedPool, CHUNK_BYTES, FAKE_POOL_TAG);
    if (!buffer)
        return;
    for (;;) {
        IO_STATUS_BLOCK io;
        NTSTATUS status = ZwReadFile(reader->line, NULL, NULL, NULL, &io, buffer, CHUNK_BYTES, NULL, NULL);
        if (!NT_SUCCESS(status) || !io.Information) {
            LARGE_INTEGER pause;
            pause.QuadPart = -10 * 1000 * 10; /* 10 ms */
            KeDelayExecutionThread(KernelMode, FALSE, &pause);
            continue;
        }
        reader->arrived(reader->context, buffer, (ULONG)io.Information);
    }
}

/* The reader block passes to the new thread, and the thread handle is closed at once because
   nothing waits on it. */
NTSTATUS FakeStartLineReader(HANDLE lineRead, FAKE_ARRIVED arrived, PVOID context)
{
    HANDLE thread;
    NTSTATUS status;
    LINE_READER *reader = ExAllocatePoolWithTag(NonPagedPool, sizeof(*reader), FAKE_POOL_TAG);
    if (!reader)
        return STATUS_INSUFFICIENT_RESOURCES;
    reader->line = lineRead;
    reader->arrived = arrived;
    reader->context = context;
    status = PsCreateSystemThread(&thread, THREAD_ALL_ACCESS, NULL, NULL, NULL, LineReader, reader);
    if (NT_SUCCESS(status))
        ZwClose(thread);
    return status;
}
