/*
 * What the test-only kernel drivers share: ending requests, a queue of
 * pending requests, bytes held for reads, their registry parameters, and the
 * printer emulator's terminal behind them.
 */
#pragma once
#include <ntddk.h>

#define FAKE_HELD_BYTES 65536
#define FAKE_POOL_TAG 0x656b6146 /* "Fake" */

NTSTATUS FakeComplete(PIRP irp, NTSTATUS status, ULONG_PTR information);

/* Pending requests, linked through Tail.Overlay.ListEntry and guarded by the
 * cancel spin lock. */
/* Queues a request to end later (or says it is cancelled); lock held. */
NTSTATUS FakeQueue(LIST_ENTRY *queue, PIRP irp);
/* The first request that is not being cancelled, taken off; lock held. */
PIRP FakeTakeQueued(LIST_ENTRY *queue);
/* Ends every queued request with status; lock not held. */
void FakeEndQueued(LIST_ENTRY *queue, NTSTATUS status);

/* Bytes from the line that no read has taken yet; lock held for both. */
typedef struct FAKE_HELD {
    ULONG count;
    UCHAR bytes[FAKE_HELD_BYTES];
} FAKE_HELD;
void FakeHold(FAKE_HELD *held, const UCHAR *data, ULONG n);
/* Moves held bytes into a buffered read; returns how many. */
ULONG FakeTakeHeld(FAKE_HELD *held, PIRP irp);
/* Hands held bytes to the queued reads, completing them outside the lock;
 * lock not held. */
void FakeServeReads(LIST_ENTRY *reads, FAKE_HELD *held);
/* A chunk from the line: held, and handed to the queued reads; lock not held. */
void FakeArrived(LIST_ENTRY *reads, FAKE_HELD *held, const UCHAR *data, ULONG n);
/* A read: served at once from held bytes, else queued until bytes come;
 * lock not held. */
NTSTATUS FakeRead(LIST_ENTRY *reads, FAKE_HELD *held, PIRP irp);

/* A REG_SZ value of key; the text points into a pool block kept for good. */
NTSTATUS FakeQueryText(HANDLE key, PCWSTR valueName, UNICODE_STRING *text);
/* Two REG_SZ values of the key at keyPath. */
NTSTATUS FakeQueryTexts(PUNICODE_STRING keyPath, PCWSTR firstName, UNICODE_STRING *first, PCWSTR secondName,
                        UNICODE_STRING *second);

/* Opens the terminal at path twice, for reading (reads return what came
 * within a short gap after the first byte) and for writing. */
NTSTATUS FakeOpenLine(PCUNICODE_STRING path, HANDLE *lineRead, HANDLE *lineWrite);
/* Runs for good in a system thread: every chunk the line brings goes to arrived. */
typedef void (*FAKE_ARRIVED)(PVOID context, const UCHAR *data, ULONG n);
NTSTATUS FakeStartLineReader(HANDLE lineRead, FAKE_ARRIVED arrived, PVOID context);
