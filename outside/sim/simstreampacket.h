#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>

namespace Sim {

// One frame of a simulated device's real-time stream as the device network SDK's data callback delivers it:
// the stream player (sonara/csonaplayer.h) draws the synthetic frame it names (simframe.h). A packet is a
// fixed little-endian header of kStreamPacketSize bytes:
//   0  "KVSF"            magic
//   4  uint32 size       the whole packet, kStreamPacketSize
//   8  int32  channel    0-based video channel
//  12  int32  width, height of the picture
//  20  int64  time       milliseconds since 1970 (UTC) of the frame
//  28  uint32 sequence   frame number of the stream, from 0
//  32  char[32] serial   NUL-terminated
//  64  char[96] name     the device's title, UTF-8, NUL-terminated
// Packets may arrive one per callback or several in one buffer, and a buffer may end inside a packet.
struct StreamFrame
{
    std::string serial;
    std::string deviceName;
    int channel = 0;
    int width = 704;
    int height = 576;
    int64_t msSinceEpoch = 0;
    uint32_t sequence = 0;
};

constexpr int kStreamPacketSize = 160;

QByteArray MakeStreamPacket(const StreamFrame& frame);
// Reads the packet at data; false when the bytes are not (or not yet whole) a packet. Texts are cut at 31
// and 95 bytes.
bool ReadStreamPacket(const char* data, int size, StreamFrame* out);
// Where the next packet may start in data: 0 at a packet's magic, else the next magic, else the last few
// bytes that may begin one (the player keeps them for the next buffer).
int FindStreamPacket(const char* data, int size);

} // namespace Sim
