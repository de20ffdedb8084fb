#pragma once
// Every wait of the bridge in one table, so tests can shorten them while the
// shipped program uses the defaults.
namespace usbbridge {

struct BridgeTimings {
    int mainLoopStepMs = 50;          // main thread's check of the closed flag
    int writeConfirmWaits = 40;       // WaitForWrite: number of waits ...
    int writeConfirmWaitMs = 500;     // ... of this length each
    int writeAttemptMs = 4000;        // one write attempt of the send thread
    int sendIdleMs = 100;             // send thread's sleep while the ring is empty
    int readPauseMs = 100;            // read thread's pause before each read
    int readWaitMs = 20000;           // one read of the read thread
    int readStepMs = 100;             // GetReadContent's step
    int recvDefaultTimeoutMs = 3000;  // "recv" without a time-out
    int longWritePolls = 10;          // long write: polls without progress before giving up ...
    int longWritePollMs = 500;        // ... of this length each
};

} // namespace usbbridge
