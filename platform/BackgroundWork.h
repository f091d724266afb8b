#pragma once

// Threads that work beside the one a user waits on, such as those that make and write a
// download run's pictures while the run fetches the next image. The kernel may wake a thread
// the user waits on (the run's, the terminal's worker) on the processor that background work
// holds, and lets it wait there until that work's turn is over, milliseconds in an ordinary
// turn: background work therefore takes short turns and gives way between its steps. It stays
// ordinary work otherwise: woken from a wait on the disk it takes a processor as any thread
// does, so that on a busy machine each of its many waits does not cost it a whole turn of every
// other program, and the user, who waits for its pictures too, is not kept waiting by them.
namespace BackgroundWork {

// Makes the calling thread background work: in turns of a tenth of a millisecond where the
// kernel takes such a request, its policy and nice value kept; elsewhere it stays as it was.
void enterThread();

// In a thread of background work in short turns, lets a thread waiting for this processor run
// before the next step. Elsewhere it does nothing: a thread in ordinary turns would wait a whole
// turn of every other thread for it.
void giveWay();

} // namespace BackgroundWork
