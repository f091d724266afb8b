#pragma once

// The programs make and drop pictures of a few hundred kilobytes for every image they convert
// in a download run, and buffers as large for the files they write. Handed back to the system
// each time, their memory comes back as fresh pages that fault in one by one at the next
// image, and unmapping it interrupts every other thread of the program.
namespace PictureMemory {

// Has the memory allocator keep blocks of up to a few megabytes, and a few times that freed,
// for reuse by the process. Called first thing in main(), before any thread starts.
void KeepFreedPictures();

} // namespace PictureMemory
