#pragma once

#include <cstdint>

// The stream converter library: turns a recorder's ".vrx" stream, handed over block by block, into a file
// of another container. The blocks are kept beside the output until Convexa_Flush converts them in one
// run; Convexa_Close ends the handle. Calls may come from any thread; one handle is used by one thread.

// Output type of Convexa_Open for MP4 files (MPEG-4 part 2 video).
const int CONVEXA_OUTPUT_MP4 = 18;

// True when the library is usable. Each successful call is matched by one Convexa_Cleanup.
bool Convexa_Init();
void Convexa_Cleanup();

// Creates (or empties) the output file at path (pathLength bytes of local 8-bit text, no terminator
// needed) and gives its handle. 0; -1 not initialised or a null argument, -2 an output type it cannot
// write, -3 a file that cannot be created.
int Convexa_Open(int outputType, const char* path, int pathLength, int64_t* handle);
// Takes the next block of the stream. 0; -1 unknown handle or no data, -2 the block cannot be kept.
int Convexa_InputData(int64_t handle, const char* data, int length);
// Converts everything taken so far into the output file. 0; -1 unknown handle, -2 the stream holds no
// picture that can be read, -3 the output cannot be written (the output file is then removed).
int Convexa_Flush(int64_t handle);
// Ends the handle and drops the blocks kept for it. An output never flushed stays as Convexa_Open left it.
// 0; -1 unknown handle.
int Convexa_Close(int64_t handle);

// For tests: the number of open handles, and the number of Convexa_Init calls not yet cleaned up.
int Convexa_OpenHandleCount();
int Convexa_InitCount();
