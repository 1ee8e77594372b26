/*
 * Test-only kernel-mode driver: a serial port whose modem lines the test sets.
 *
 * The service's Parameters key names the port and the line behind it:
 *   Port  REG_SZ  name under \?? that programs open, e.g. COM21
 *   Line  REG_SZ  NT path of the terminal a printer emulator serves
 * The port answers the serial requests of the communication functions: line
 * settings and time-outs are kept and handed back, the event mask and
 * WaitCommEvent, modem status, error state, purge and queue sizes. Writes go
 * to the line; reads pend until the line brings bytes and then complete short.
 *
 * A second device, \??\FakeSerialControl, takes the test's requests (see
 * FakeSerialControl.h): the modem lines (a change raises EV_CTS, EV_DSR,
 * EV_RLSD, EV_RING), a line error (EV_ERR), how writes end, ending the
 * pending read, line events refused, and a look at what the port was asked.
 */
#include <ntddk.h>
#include <ntddser.h>

#include "FakeDriverSupport.h"
#include "FakeSerialControl.h"

/* The port device's extension, and the only port this driver serves. The line handles are set once
   in DriverEntry; every other field is read and changed under the cancel spin lock. */
typedef struct PORT {
    HANDLE lineRead;
    HANDLE lineWrite;
    /* Everything below is guarded by the cancel spin lock. */
    LIST_ENTRY pendingReads;
    LIST_ENTRY pendingWrites;
    PIRP pendingWait;
    ULONG waitMask;
    /* Collects events whether or not a wait is pending, so a WaitCommEvent issued after the event
       still completes at once. */
    ULONG eventsSeen; /* events since the last wait took them */
    ULONG modem;
    ULONG errors;     /* CE_ bits until the error state is read */
    ULONG writeMode;
    /* Nonzero while the test asks the port to refuse the event mask and WaitCommEvent. */
    ULONG noLineEvents;
    FAKE_SERIAL_STATE state;
    SERIAL_BAUD_RATE baud;
    SERIAL_LINE_CONTROL lineControl;
    SERIAL_HANDFLOW handflow;
    SERIAL_CHARS chars;
    SERIAL_TIMEOUTS timeouts;
    FAKE_HELD held;
} PORT;

/* Both dispatch paths reach the port through this pointer, since the control device has no
   extension of its own. */
static PORT *ThePort;
static PDEVICE_OBJECT ControlDevice;

static VOID CancelWait(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    /* Runs with the cancel spin lock held, as cancel routines do. The pointer is cleared only if
       this IRP is still the pending wait, and the IRP is completed after the lock is released. */
    if (ThePort->pendingWait == irp)
        ThePort->pendingWait = NULL;
    IoReleaseCancelSpinLock(irp->CancelIrql);
    FakeComplete(irp, STATUS_CANCELLED, 0);
}

/* The pending wait, taken off unless it is being cancelled; lock held. */
static PIRP TakeWait(PORT *port)
{
    PIRP wait = port->pendingWait;
    /* IoSetCancelRoutine returning NULL means cancellation already owns the IRP, so it is left for
       CancelWait to clear and complete. */
    if (!wait || !IoSetCancelRoutine(wait, NULL))
        return NULL;
    port->pendingWait = NULL;
    return wait;
}

/* Records events and ends a wait that asked for one of them. */
static void RaiseEvents(PORT *port, ULONG events)
{
    KIRQL irql;
    PIRP wait = NULL;
    ULONG reported = 0;
    IoAcquireCancelSpinLock(&irql);
    port->eventsSeen |= events;
    /* Everything seen is cleared once a wait takes it, including events outside the mask. For
       example, with mask EV_CTS|EV_RXCHAR and seen EV_ERR|EV_CTS, the wait gets EV_CTS and the
       EV_ERR is dropped. With no wait pending, events keep accumulating. */
    if ((port->eventsSeen & port->waitMask) && (wait = TakeWait(port)) != NULL) {
        reported = port->eventsSeen & port->waitMask;
        port->eventsSeen = 0;
    }
    IoReleaseCancelSpinLock(irql);
    /* Completion happens after the lock is released, since completing an IRP must not run under
       the cancel spin lock. */
    if (wait) {
        *(ULONG *)wait->AssociatedIrp.SystemBuffer = reported;
        FakeComplete(wait, STATUS_SUCCESS, sizeof(ULONG));
    }
}

/* A chunk from the line: held for the reads. */
static void Arrived(PVOID context, const UCHAR *data, ULONG n)
{
    PORT *port = context;
    /* Runs in the line reader thread. Pending reads get the bytes before EV_RXCHAR is raised. */
    FakeArrived(&port->pendingReads, &port->held, data, n);
    RaiseEvents(port, SERIAL_EV_RXCHAR);
}

static NTSTATUS DispatchWrite(PORT *port, PIRP irp)
{
    ULONG length = IoGetCurrentIrpStackLocation(irp)->Parameters.Write.Length;
    IO_STATUS_BLOCK io;
    NTSTATUS status;
    KIRQL irql;
    ULONG mode;
    IoAcquireCancelSpinLock(&irql);
    /* The mode is sampled once under the lock, so a concurrent mode change cannot split one write
       between two modes. */
    mode = port->writeMode;
    if (mode == FAKE_SERIAL_WRITES_STALL) {
        status = FakeQueue(&port->pendingWrites, irp);
        IoReleaseCancelSpinLock(irql);
        /* FakeQueue returns something other than STATUS_PENDING when the IRP is already being
           cancelled, and that IRP is completed here with that status. */
        return status == STATUS_PENDING ? status : FakeComplete(irp, status, 0);
    }
    IoReleaseCancelSpinLock(irql);
    if (mode == FAKE_SERIAL_WRITES_FAIL)
        return FakeComplete(irp, STATUS_IO_DEVICE_ERROR, 0);
    /* Synchronous relay of the buffered write to the terminal. The byte count reported back comes
       from the line write and is used only on success. */
    status = ZwWriteFile(port->lineWrite, NULL, NULL, NULL, &io, irp->AssociatedIrp.SystemBuffer, length, NULL, NULL);
    return FakeComplete(irp, status, NT_SUCCESS(status) ? io.Information : 0);
}

/* Copies a kept record into the request's output. */
static NTSTATUS Give(PIRP irp, const void *record, ULONG size)
{
    /* A short output buffer completes with STATUS_BUFFER_TOO_SMALL and copies nothing. */
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.OutputBufferLength < size)
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, record, size);
    return FakeComplete(irp, STATUS_SUCCESS, size);
}

/* Keeps the request's input in a record. */
static NTSTATUS Keep(PIRP irp, void *record, ULONG size)
{
    /* On a short input the record keeps its earlier value, and the request returns no bytes either
       way. */
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.InputBufferLength < size)
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    RtlCopyMemory(record, irp->AssociatedIrp.SystemBuffer, size);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS WaitOnMask(PORT *port, PIRP irp)
{
    KIRQL irql;
    ULONG reported;
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.OutputBufferLength < sizeof(ULONG))
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    IoAcquireCancelSpinLock(&irql);
    /* A wait is refused while no mask is set, or while another wait is already pending, since only
       one pending wait is kept. */
    if (!port->waitMask || port->pendingWait) {
        IoReleaseCancelSpinLock(irql);
        return FakeComplete(irp, STATUS_INVALID_PARAMETER, 0);
    }
    /* Events that came before the wait complete it at once without pending. */
    reported = port->eventsSeen & port->waitMask;
    if (reported) {
        port->eventsSeen = 0;
        IoReleaseCancelSpinLock(irql);
        *(ULONG *)irp->AssociatedIrp.SystemBuffer = reported;
        return FakeComplete(irp, STATUS_SUCCESS, sizeof(ULONG));
    }
    /* Checked under the cancel spin lock, so a cancel that came before queuing is completed here
       rather than left with no cancel routine. */
    if (irp->Cancel) {
        IoReleaseCancelSpinLock(irql);
        return FakeComplete(irp, STATUS_CANCELLED, 0);
    }
    IoMarkIrpPending(irp);
    port->pendingWait = irp;
    IoSetCancelRoutine(irp, CancelWait);
    IoReleaseCancelSpinLock(irql);
    return STATUS_PENDING;
}

/* A new mask ends a pending wait with no events, as on Windows. */
static NTSTATUS SetWaitMask(PORT *port, PIRP irp)
{
    KIRQL irql;
    PIRP wait = NULL;
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    IoAcquireCancelSpinLock(&irql);
    port->waitMask = *(ULONG *)irp->AssociatedIrp.SystemBuffer;
    port->state.WaitMask = port->waitMask;
    /* Events seen under the old mask are discarded, so the next wait reports only events after
       this call. */
    port->eventsSeen = 0;
    wait = TakeWait(port);
    IoReleaseCancelSpinLock(irql);
    if (wait) {
        *(ULONG *)wait->AssociatedIrp.SystemBuffer = 0;
        FakeComplete(wait, STATUS_SUCCESS, sizeof(ULONG));
    }
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

/* ClearCommError: reports and clears the error state. */
static NTSTATUS GetCommStatus(PORT *port, PIRP irp)
{
    SERIAL_STATUS status;
    KIRQL irql;
    RtlZeroMemory(&status, sizeof(status));
    IoAcquireCancelSpinLock(&irql);
    status.Errors = port->errors;
    /* AmountInInQueue is the number of held bytes no read has taken yet. */
    status.AmountInInQueue = port->held.count;
    /* ErrorsCleared counts only calls that found an error. After one RaiseError, two
       ClearCommError calls raise it from 0 to 1. */
    if (port->errors)
        ++port->state.ErrorsCleared;
    port->errors = 0;
    IoReleaseCancelSpinLock(irql);
    return Give(irp, &status, sizeof(status));
}

static NTSTATUS Purge(PORT *port, PIRP irp)
{
    ULONG what;
    KIRQL irql;
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    what = *(ULONG *)irp->AssociatedIrp.SystemBuffer;
    /* The abort bits end queued requests before the lock is taken, because FakeEndQueued expects
       the lock not to be held. */
    if (what & SERIAL_PURGE_RXABORT)
        FakeEndQueued(&port->pendingReads, STATUS_CANCELLED);
    if (what & SERIAL_PURGE_TXABORT)
        FakeEndQueued(&port->pendingWrites, STATUS_CANCELLED);
    IoAcquireCancelSpinLock(&irql);
    if (what & SERIAL_PURGE_RXCLEAR)
        port->held.count = 0;
    /* Bits are ORed in, so after RXCLEAR and then TXABORT purges, the state shows both bits. */
    port->state.Purges |= what;
    IoReleaseCancelSpinLock(irql);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS PortControl(PORT *port, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case IOCTL_SERIAL_SET_BAUD_RATE: {
        NTSTATUS status = Keep(irp, &port->baud, sizeof(port->baud));
        /* The checked state copies the kept record after Keep, so a short input repeats the
           earlier value. */
        port->state.BaudRate = port->baud.BaudRate;
        return status;
    }
    case IOCTL_SERIAL_GET_BAUD_RATE: return Give(irp, &port->baud, sizeof(port->baud));
    case IOCTL_SERIAL_SET_LINE_CONTROL: {
        NTSTATUS status = Keep(irp, &port->lineControl, sizeof(port->lineControl));
        port->state.Parity = port->lineControl.Parity;
        port->state.DataBits = port->lineControl.WordLength;
        port->state.StopBits = port->lineControl.StopBits;
        return status;
    }
    case IOCTL_SERIAL_GET_LINE_CONTROL: return Give(irp, &port->lineControl, sizeof(port->lineControl));
    case IOCTL_SERIAL_SET_HANDFLOW: {
        NTSTATUS status = Keep(irp, &port->handflow, sizeof(port->handflow));
        port->state.ControlHandShake = port->handflow.ControlHandShake;
        port->state.FlowReplace = port->handflow.FlowReplace;
        return status;
    }
    case IOCTL_SERIAL_GET_HANDFLOW: return Give(irp, &port->handflow, sizeof(port->handflow));
    case IOCTL_SERIAL_SET_CHARS: return Keep(irp, &port->chars, sizeof(port->chars));
    case IOCTL_SERIAL_GET_CHARS: return Give(irp, &port->chars, sizeof(port->chars));
    case IOCTL_SERIAL_SET_TIMEOUTS: {
        NTSTATUS status = Keep(irp, &port->timeouts, sizeof(port->timeouts));
        port->state.ReadIntervalTimeout = port->timeouts.ReadIntervalTimeout;
        return status;
    }
    case IOCTL_SERIAL_GET_TIMEOUTS: return Give(irp, &port->timeouts, sizeof(port->timeouts));
    case IOCTL_SERIAL_SET_WAIT_MASK:
    case IOCTL_SERIAL_WAIT_ON_MASK:
        /* Both requests are refused while the test has line events turned off. Other requests are
           unaffected. */
        if (port->noLineEvents)
            return FakeComplete(irp, STATUS_NOT_SUPPORTED, 0);
        return stack->Parameters.DeviceIoControl.IoControlCode == IOCTL_SERIAL_SET_WAIT_MASK ? SetWaitMask(port, irp)
                                                                                              : WaitOnMask(port, irp);
    case IOCTL_SERIAL_GET_WAIT_MASK: return Give(irp, &port->waitMask, sizeof(port->waitMask));
    case IOCTL_SERIAL_GET_MODEMSTATUS: return Give(irp, &port->modem, sizeof(port->modem));
    case IOCTL_SERIAL_GET_COMMSTATUS: return GetCommStatus(port, irp);
    case IOCTL_SERIAL_PURGE: return Purge(port, irp);
    case IOCTL_SERIAL_SET_QUEUE_SIZE:
        /* Only notes that a queue size was asked for; the input is not read. */
        port->state.QueueSizeSet = 1;
        return FakeComplete(irp, STATUS_SUCCESS, 0);
    case IOCTL_SERIAL_SET_DTR:
    case IOCTL_SERIAL_CLR_DTR:
    case IOCTL_SERIAL_SET_RTS:
    case IOCTL_SERIAL_CLR_RTS:
    case IOCTL_SERIAL_SET_XON:
    case IOCTL_SERIAL_SET_XOFF:
    case IOCTL_SERIAL_SET_BREAK_ON:
    case IOCTL_SERIAL_SET_BREAK_OFF:
        /* Line and flow signals are accepted without any effect on the port. */
        return FakeComplete(irp, STATUS_SUCCESS, 0);
    default:
        return FakeComplete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

/* Which events a change of the modem lines raises. */
static ULONG ModemEvents(ULONG before, ULONG after)
{
    /* CTS, DSR and DCD raise their event on any change. RING is raised only when RI goes from on
       to off. For example, before CTS|RI and after DSR gives EV_CTS|EV_DSR|EV_RING. */
    ULONG changed = before ^ after, events = 0;
    if (changed & SERIAL_CTS_STATE)
        events |= SERIAL_EV_CTS;
    if (changed & SERIAL_DSR_STATE)
        events |= SERIAL_EV_DSR;
    if (changed & SERIAL_DCD_STATE)
        events |= SERIAL_EV_RLSD;
    if ((changed & SERIAL_RI_STATE) && !(after & SERIAL_RI_STATE))
        events |= SERIAL_EV_RING;
    return events;
}

static NTSTATUS SetModem(PORT *port, PIRP irp)
{
    KIRQL irql;
    ULONG events;
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    IoAcquireCancelSpinLock(&irql);
    /* The events are computed against the old lines under the lock. They are raised only after
       release, because RaiseEvents takes the same lock itself. */
    events = ModemEvents(port->modem, *(ULONG *)irp->AssociatedIrp.SystemBuffer);
    port->modem = *(ULONG *)irp->AssociatedIrp.SystemBuffer;
    IoReleaseCancelSpinLock(irql);
    if (events)
        RaiseEvents(port, events);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS SetWrites(PORT *port, PIRP irp)
{
    KIRQL irql;
    if (IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
        return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    IoAcquireCancelSpinLock(&irql);
    /* Stall mode affects only writes that arrive after this call; relay and fail modes are read
       per write in DispatchWrite. */
    port->writeMode = *(ULONG *)irp->AssociatedIrp.SystemBuffer;
    IoReleaseCancelSpinLock(irql);
    /* Writes held back fail once writes no longer stall. */
    if (port->writeMode != FAKE_SERIAL_WRITES_STALL)
        FakeEndQueued(&port->pendingWrites, STATUS_IO_DEVICE_ERROR);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS RaiseError(PORT *port, PIRP irp)
{
    KIRQL irql;
    IoAcquireCancelSpinLock(&irql);
    /* The bit stays set until GetCommStatus reads and clears it. */
    port->errors |= SERIAL_ERROR_FRAMING;
    IoReleaseCancelSpinLock(irql);
    RaiseEvents(port, SERIAL_EV_ERR);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

/* The waiting read ends with nothing, as a line that went away ends it. */
static NTSTATUS EndRead(PORT *port, PIRP irp)
{
    KIRQL irql;
    PIRP read;
    IoAcquireCancelSpinLock(&irql);
    /* Only a read that is not being cancelled is taken. It completes successfully with zero bytes,
       and a call with no such read fails with STATUS_NOT_FOUND. */
    read = FakeTakeQueued(&port->pendingReads);
    IoReleaseCancelSpinLock(irql);
    if (!read)
        return FakeComplete(irp, STATUS_NOT_FOUND, 0);
    FakeComplete(read, STATUS_SUCCESS, 0);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS ControlControl(PORT *port, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    KIRQL irql;
    FAKE_SERIAL_STATE state;
    switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case IOCTL_FAKE_SERIAL_SET_MODEM: return SetModem(port, irp);
    case IOCTL_FAKE_SERIAL_SET_WRITES: return SetWrites(port, irp);
    case IOCTL_FAKE_SERIAL_RAISE_ERROR: return RaiseError(port, irp);
    case IOCTL_FAKE_SERIAL_END_READ: return EndRead(port, irp);
    case IOCTL_FAKE_SERIAL_SET_LINE_EVENTS:
        if (stack->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
            return FakeComplete(irp, STATUS_BUFFER_TOO_SMALL, 0);
        /* The flag is inverted, so input 0 turns refusal on and any nonzero value serves events
           again. */
        port->noLineEvents = !*(ULONG *)irp->AssociatedIrp.SystemBuffer;
        return FakeComplete(irp, STATUS_SUCCESS, 0);
    case IOCTL_FAKE_SERIAL_GET_STATE:
        IoAcquireCancelSpinLock(&irql);
        state = port->state;
        /* ReadsPending and WaitPending are 1 or 0, not counts. The snapshot is taken under the
           lock so all its fields agree. */
        state.ReadsPending = !IsListEmpty(&port->pendingReads);
        state.WaitPending = port->pendingWait != NULL;
        IoReleaseCancelSpinLock(irql);
        return Give(irp, &state, sizeof(state));
    default:
        return FakeComplete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

static NTSTATUS DispatchControl(PDEVICE_OBJECT device, PIRP irp)
{
    /* One dispatch table serves both devices, so each routine tells them apart by the device
       object. */
    return device == ControlDevice ? ControlControl(ThePort, irp) : PortControl(ThePort, irp);
}

static NTSTATUS DispatchRw(PDEVICE_OBJECT device, PIRP irp)
{
    /* The control device takes only device-control requests and opens. */
    if (device == ControlDevice)
        return FakeComplete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    if (IoGetCurrentIrpStackLocation(irp)->MajorFunction == IRP_MJ_READ)
        return FakeRead(&ThePort->pendingReads, &ThePort->held, irp);
    return DispatchWrite(ThePort, irp);
}

/* A new open of the port starts without what an earlier user left unread. */
static NTSTATUS DispatchCreate(PDEVICE_OBJECT device, PIRP irp)
{
    KIRQL irql;
    if (device != ControlDevice) {
        IoAcquireCancelSpinLock(&irql);
        /* Clears held bytes and counts opens; opens of the control device just succeed. */
        ThePort->held.count = 0;
        ++ThePort->state.Opens;
        IoReleaseCancelSpinLock(irql);
    }
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

/* Requests still waiting for this file end with it. */
static NTSTATUS DispatchCleanup(PDEVICE_OBJECT device, PIRP irp)
{
    KIRQL irql;
    PIRP wait = NULL;
    if (device != ControlDevice) {
        /* Reads, stalled writes and the wait of the closing file all end as cancelled. */
        FakeEndQueued(&ThePort->pendingReads, STATUS_CANCELLED);
        FakeEndQueued(&ThePort->pendingWrites, STATUS_CANCELLED);
        IoAcquireCancelSpinLock(&irql);
        wait = TakeWait(ThePort);
        /* The mask is reset, so the next user must set a mask before WaitOnMask accepts a wait. */
        ThePort->waitMask = 0;
        IoReleaseCancelSpinLock(irql);
        if (wait)
            FakeComplete(wait, STATUS_CANCELLED, 0);
    }
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS DispatchClose(PDEVICE_OBJECT device, PIRP irp)
{
    UNREFERENCED_PARAMETER(device);
    return FakeComplete(irp, STATUS_SUCCESS, 0);
}

/* \Device\<name> linked as \??\<link>. */
static NTSTATUS MakeDevice(PDRIVER_OBJECT driver, PCWSTR name, PCUNICODE_STRING link, ULONG extension, DEVICE_TYPE type,
                           PDEVICE_OBJECT *device)
{
    /* Names are built in 64-character stack buffers; a name that does not fit fails the append. */
    WCHAR deviceSpace[64], linkSpace[64];
    UNICODE_STRING deviceName = {0, sizeof(deviceSpace), deviceSpace};
    UNICODE_STRING linkName = {0, sizeof(linkSpace), linkSpace};
    NTSTATUS status;
    RtlAppendUnicodeToString(&deviceName, L"\\Device\\");
    RtlAppendUnicodeToString(&deviceName, name);
    RtlAppendUnicodeToString(&linkName, L"\\??\\");
    status = RtlAppendUnicodeStringToString(&linkName, link);
    if (NT_SUCCESS(status))
        status = IoCreateDevice(driver, extension, &deviceName, type, 0, FALSE, device);
    if (NT_SUCCESS(status))
        status = IoCreateSymbolicLink(&linkName, &deviceName);
    if (NT_SUCCESS(status)) {
        (*device)->Flags |= DO_BUFFERED_IO;
        (*device)->Flags &= ~DO_DEVICE_INITIALIZING;
    }
    return status;
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath)
{
    WCHAR pathSpace[260];
    UNICODE_STRING parametersPath = {0, sizeof(pathSpace), pathSpace};
    UNICODE_STRING portName, line, controlName = RTL_CONSTANT_STRING(FAKE_SERIAL_CONTROL_NAME);
    PDEVICE_OBJECT device;
    NTSTATUS status;

    /* Dispatch routines are set first, so both devices answer as soon as they are created. */
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreate;
    driver->MajorFunction[IRP_MJ_CLEANUP] = DispatchCleanup;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchClose;
    driver->MajorFunction[IRP_MJ_READ] = DispatchRw;
    driver->MajorFunction[IRP_MJ_WRITE] = DispatchRw;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;

    /* The service key from registryPath plus \Parameters gives where the test wrote Port and Line. */
    RtlAppendUnicodeStringToString(&parametersPath, registryPath);
    status = RtlAppendUnicodeToString(&parametersPath, L"\\Parameters");
    if (!NT_SUCCESS(status))
        return status;
    status = FakeQueryTexts(&parametersPath, L"Port", &portName, L"Line", &line);
    if (!NT_SUCCESS(status))
        return status;

    status = MakeDevice(driver, L"FakeSerial", &portName, sizeof(PORT), FILE_DEVICE_SERIAL_PORT, &device);
    if (!NT_SUCCESS(status))
        return status;
    /* The extension is zeroed and the lists are set up before the line reader starts, since its
       Arrived callback uses them right away. */
    ThePort = device->DeviceExtension;
    RtlZeroMemory(ThePort, sizeof(*ThePort));
    InitializeListHead(&ThePort->pendingReads);
    InitializeListHead(&ThePort->pendingWrites);
    status = MakeDevice(driver, L"FakeSerialControl", &controlName, 0, FILE_DEVICE_UNKNOWN, &ControlDevice);
    if (NT_SUCCESS(status))
        status = FakeOpenLine(&line, &ThePort->lineRead, &ThePort->lineWrite);
    if (NT_SUCCESS(status))
        status = FakeStartLineReader(ThePort->lineRead, Arrived, ThePort);
    return status;
}
