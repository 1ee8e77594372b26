/*
 * Requests a test sends to the fake serial driver's control device
 * (\\.\FakeSerialControl), shared by the driver and the test programs.
 */
#pragma once

#define FAKE_SERIAL_CONTROL_NAME L"FakeSerialControl"

/* Input: ULONG modem lines (MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON). */
#define IOCTL_FAKE_SERIAL_SET_MODEM CTL_CODE(FILE_DEVICE_UNKNOWN, 0x800, METHOD_BUFFERED, FILE_ANY_ACCESS)
/* Input: ULONG, one of the FAKE_SERIAL_WRITES modes. */
#define IOCTL_FAKE_SERIAL_SET_WRITES CTL_CODE(FILE_DEVICE_UNKNOWN, 0x801, METHOD_BUFFERED, FILE_ANY_ACCESS)
/* A framing error: EV_ERR, reported by the next ClearCommError. */
#define IOCTL_FAKE_SERIAL_RAISE_ERROR CTL_CODE(FILE_DEVICE_UNKNOWN, 0x802, METHOD_BUFFERED, FILE_ANY_ACCESS)
/* The pending read completes with no bytes; fails when no read is pending. */
#define IOCTL_FAKE_SERIAL_END_READ CTL_CODE(FILE_DEVICE_UNKNOWN, 0x803, METHOD_BUFFERED, FILE_ANY_ACCESS)
/* Input: ULONG, 0 when the port answers the event mask and WaitCommEvent
 * with STATUS_NOT_SUPPORTED, as some drivers do; 1 (the start) when it serves them. */
#define IOCTL_FAKE_SERIAL_SET_LINE_EVENTS CTL_CODE(FILE_DEVICE_UNKNOWN, 0x805, METHOD_BUFFERED, FILE_ANY_ACCESS)
/* Output: FAKE_SERIAL_STATE. */
#define IOCTL_FAKE_SERIAL_GET_STATE CTL_CODE(FILE_DEVICE_UNKNOWN, 0x804, METHOD_BUFFERED, FILE_ANY_ACCESS)

enum {
    FAKE_SERIAL_WRITES_RELAY = 0, /* to the emulator's line */
    FAKE_SERIAL_WRITES_STALL = 1, /* pend until cancelled, purged or the mode changes */
    FAKE_SERIAL_WRITES_FAIL = 2   /* fail at once with a device error */
};

/* What the port was asked, for the test to check. */
typedef struct FAKE_SERIAL_STATE {
    ULONG Opens;
    ULONG BaudRate;
    UCHAR Parity;   /* NO_PARITY 0, ODD 1, EVEN 2 ... */
    UCHAR DataBits;
    UCHAR StopBits; /* STOP_BIT_1 0, STOP_BITS_1_5 1, STOP_BITS_2 2 */
    UCHAR QueueSizeSet;
    ULONG ControlHandShake;
    ULONG FlowReplace;
    ULONG ReadIntervalTimeout;
    ULONG WaitMask;
    ULONG Purges;        /* SERIAL_PURGE_ bits of every purge so far */
    ULONG ErrorsCleared; /* ClearCommError calls that found an error */
    ULONG ReadsPending;
    ULONG WaitPending;
} FAKE_SERIAL_STATE;
