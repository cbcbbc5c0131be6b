// The worker-thread pool: plain int -> int calls run away from the main thread, each waited for
// by its number, with a failure inside a call carried back as an XException.
//
// A caller submits with THREAD_RunAsync and gets a call number at once, does its own work, waits
// with THREAD_IsDone and a limit, reads THREAD_DoneValue and forgets the call with
// THREAD_Cleanup(call). Before THREAD_Init (and after THREAD_Cleanup()) every call runs on the
// calling thread before THREAD_RunAsync returns. Every entry point may be called from any
// thread; the programs call them from the main thread.
#pragma once

// What a worker runs: one int in, one int out.
using thread_call_fn = int (*)(int inParam);

// Starts one worker per processor; the calling thread becomes the main thread. Called once by
// start-up. A refused thread is the fatal "CreateThread failed." alert.
void THREAD_Init();

// Stops the pool: calls still queued are dropped (they never finish), every worker is asked to
// stop and is waited for, each after the call it is running, so no worker outlives the pool.
// Calls submitted later run on the caller.
void THREAD_Cleanup();

// Submits inFunc(inParam) and returns its number: 0 for the first call of the program, then one
// more for each call, never reused. With one processor only disk work (inDiskIO non-zero) goes to
// the worker; other calls run at once on the caller, since one worker would gain nothing.
int THREAD_RunAsync(thread_call_fn inFunc, int inParam, int inDiskIO);

// 1 when the call has finished, waiting up to inWaitSeconds (on the monotonic clock) for it; 0
// when the time ran out, and at once for a limit of 0 or less or a call number with no record.
// When the call raised, this throws a copy of its XException instead, on every ask until the call
// is forgotten.
int THREAD_IsDone(int inCall, float inWaitSeconds);

// The call's return value; 0 for a call that raised, has not finished or has no record.
int THREAD_DoneValue(int inCall);

// Forgets everything recorded about the call; a stored exception is dropped without being raised.
void THREAD_Cleanup(int inCall);

// 1 on the thread that ran THREAD_Init, while the pool runs; 0 on every other thread.
int THREAD_IsMainThread();

// 1 from the end of THREAD_Init until THREAD_Cleanup() begins.
int THREAD_IsInited();

// 1 on a worker of the pool, for its whole life (also while THREAD_Cleanup() waits for it).
int THREAD_IsWorkerThread();
