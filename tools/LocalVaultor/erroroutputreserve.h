#pragma once

// The client reads the program's notices from its error output, a file in the data folder, on the disk the
// program records to: once that disk is full, the lines that say so would find no room. Room for them is
// kept allocated past the file's end (its size unchanged), taken again while the disk has plenty.
namespace ErrorOutputReserve {

// Keeps the reserve allocated when the error output is a file and its disk has clearly more room than the
// reserve; does nothing otherwise (on a full disk the reserve already held stays as it is).
void Keep();

} // namespace ErrorOutputReserve
