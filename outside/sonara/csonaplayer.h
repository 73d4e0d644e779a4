#pragma once

#include <memory>

#include "sonara/sonatypes.h"

// The stream player. It takes a device's real-time stream (inputData: the packets of sim/simstreampacket.h
// as the network SDK's data callback hands them over), decodes it on its own render thread and shows the
// picture in display regions: region 0 is the window given to play, regions 1 to 16 are set with
// setDisplayRegion. For every frame and every shown region the render thread composes the region's picture
// (the region's source rectangle of the frame scaled to the window), calls the region's draw function with
// a painter on it, and hands it to the window, which paints it on the GUI thread: the picture covers the
// window and lets the mouse through to it.
//
// Threads: inputData may come from any thread. play, stop, setDisplayRegion, closeStream and the destructor
// belong to the GUI thread (they touch widgets). A draw function runs only on the render thread; once
// RegisterDrawFunEx, stop, closeStream or the destructor returned, no call of the replaced function runs.
// Every operation is false (or leaves its outputs) when it does not apply: no stream open, a region out of
// range, a window handle that is no widget of this process.
class CSonaPlayer
{
public:
    static constexpr long kMaxRegions = 16;
    // Buffer types of GetBufferValue and ResetBuffer: 3 counts the frames decoded in the last 500 ms.
    static constexpr long kDecodedBuffer = 3;

    // port: the number the player reports to its draw functions; reserved is not read.
    CSonaPlayer(long port, long reserved);
    ~CSonaPlayer();
    CSonaPlayer(const CSonaPlayer&) = delete;
    CSonaPlayer& operator=(const CSonaPlayer&) = delete;

    long port() const;

    // 0 real-time stream (the only mode of this player); false for another mode or while a stream is open.
    bool setStreamOpenMode(long mode);
    // Opens the stream with room for bufferSize bytes of undecoded data (the oldest frames are dropped
    // beyond it); no header is needed. False while one is open or for room below one packet.
    bool openStream(const unsigned char* header, unsigned long headerSize, unsigned long bufferSize);
    // Stops playing and drops the stream and its buffers; the display regions stay set.
    bool closeStream();
    // Starts decoding into window (region 0) and the display regions.
    bool play(HWND window);
    // Stops decoding; the regions keep their last picture.
    bool stop();
    // While paused nothing is decoded and the stream's data wait in the source buffer.
    bool pause(bool paused);
    bool inputData(const unsigned char* data, unsigned long size);

    // Shows (or hides) the source rectangle of the picture (null: the whole picture) in window as region
    // 1 to 16; a window handle 0 only hides the region.
    bool setDisplayRegion(long region, const SONA_RECT* source, HWND window, bool show);
    // The draw function of region 0 to 16 (null: none) with its user value.
    bool RegisterDrawFunEx(long region, SonaDrawFunEx drawFun, void* user);
    // Composes the region again from the last decoded frame (while paused: shapes edited since are seen).
    bool RefreshPlayEx(long region);

    // Drops the undecoded data.
    bool ResetSourceBuffer();
    bool ResetBuffer(long type);
    // Undecoded bytes waiting.
    unsigned long GetSourceBufferRemain() const;
    unsigned long GetBufferValue(long type) const;
    // The size of the last decoded picture; false before the first one.
    bool GetPictureSize(long* width, long* height) const;

    // Frames decoded since the stream was opened (tests and diagnostics).
    unsigned long GetDecodedFrames() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
