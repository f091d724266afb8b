#pragma once

// Threads that work beside the one a user waits on, such as those that make and write a
// download run's pictures while the run fetches the next image. The kernel may wake a thread
// the user waits on (the run's, the terminal's worker) on the processor that background work
// holds, and often lets it wait there until that work blocks or the next scheduler tick,
// milliseconds later: background work therefore runs in short steps and gives way between them.
namespace BackgroundWork {

// Makes the calling thread background work: it never takes the processor from another thread
// when woken, runs in the processor time left over and at its fair share under load, and asks
// for turns of a tenth of a millisecond where the kernel takes such a request.
void enterThread();

// In a thread of background work, lets a thread waiting for this processor run before the
// next step; elsewhere it does nothing.
void giveWay();

} // namespace BackgroundWork
