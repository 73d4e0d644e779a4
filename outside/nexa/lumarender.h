#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <QRect>
#include <QRectF>

#include "nexa/lumafishlinkblocks.h"

class QImage;
class QPainter;
class QWidget;

namespace Nexa {

class IStreamDataSink;

// A render event handed to the notify callbacks: class 2 with kind 3 (pause (flag 1) or resume (flag 0)
// request of a port), 4 (no more data on the port), 10 (picture size of the port changed: value1 width,
// value2 height) or 11 (digital signature of a recorded picture checked: value2 frame id, flag 1 valid).
// The flag is the first byte of value1. Kind 6 hands over the snapshot asked for with SetSnapMode: the frame
// buffer (new[]-allocated, owned by the receiver from here on, which frees it with delete[]), its byte size,
// width, height and pixel type. Class 1 with kind 2 ends a CaptureFrameForRecord: value1 the picture's byte
// count, nResult 0 when it was written into the caller's buffer.
struct RenderNotifyEvent
{
    int32_t nReserved0 = 0;
    int32_t nReserved1 = 0;
    // Exports (ExportFile): class 2 kind 9 reports progress (nSequence, nValue1 = sequence, nValue2 =
    // percent); class 1 kind 8 the end (nResult 0 done, else failed; nSequence; strFileName the exported
    // source file, local 8-bit text).
    int32_t nResult = 0;
    int32_t nSequence = 0;
    int32_t nClass = 2;
    int32_t nKind = 0;
    int32_t nPort = 0;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nFrameSize = 0;
    char* pFrame = nullptr;
    int32_t nFrameWidth = 0;
    int32_t nFrameHeight = 0;
    int32_t nFrameType = 0;
    std::string strFileName;
};
// Readers that take the record as bytes find the result at 8, the class at 16, the kind at 20 and the three
// values from 24 on.
static_assert(std::is_standard_layout<RenderNotifyEvent>::value, "a render event is a plain record");
static_assert(offsetof(RenderNotifyEvent, nResult) == 8 && offsetof(RenderNotifyEvent, nClass) == 16 &&
                  offsetof(RenderNotifyEvent, nKind) == 20 && offsetof(RenderNotifyEvent, nPort) == 24 &&
                  offsetof(RenderNotifyEvent, nValue1) == 28 && offsetof(RenderNotifyEvent, nValue2) == 32,
              "render event fields at their offsets");
typedef RenderNotifyEvent RenderNotifyInfo;
// Classes of render events: 1 an operation ended, 2 progress and state.
enum RenderNotifyClass : int {
    RENDER_CLASS_END = 1,
    RENDER_CLASS_STATE = 2,
};
// Results of an export's end report besides 0.
enum RenderExportResult : int {
    RENDER_EXPORT_FAILED = 1,
    RENDER_EXPORT_CANCELLED = 2,
    RENDER_EXPORT_NO_SPACE = 13,
};
enum RenderNotifyKind : int {
    RENDER_NOTIFY_PAUSE = 3,
    RENDER_NOTIFY_DATA_OVER = 4,
    RENDER_NOTIFY_SNAPSHOT = 6,
    RENDER_NOTIFY_EXPORT_END = 8,       // class 1
    RENDER_NOTIFY_EXPORT_PROGRESS = 9,  // class 2
    RENDER_NOTIFY_SIZE = 10,
    RENDER_NOTIFY_SIGNATURE = 11,
};
// Kind of class 1: a capture for a local recording ended.
const int RENDER_NOTIFY_RECORD_CAPTURE = 2;
typedef int (*RenderNotifyCallback)(int reserved, const RenderNotifyEvent* event, void* user);
// Called on a render thread when a port starts showing a fisheye stream: once per stream bound to it.
typedef int (*RenderDecodeCallback)(int port, void* user);
// Audio captured for a talk port, on a render thread (16-bit samples as bytes).
typedef void (*TalkAudioCallback)(const char* data, int length, void* user);
// Receives talk audio from the network for the render component given as user.
typedef void (*TalkDataSink)(const char* data, int length, void* user);
// Paints an overlay over a port's picture, on the GUI thread: target is the area the picture fills,
// picture the decoded picture's size.
typedef void (*IvsDrawFunction)(int port, QPainter* painter, const QRect& target, const QSize& picture,
                                void* user);

// The times of a file a port opened (seconds since 1970: the first picture's, and the end of the recorded span
// rounded up), on a render thread.
typedef void (*RenderFileTimeCallback)(int port, uint32_t start, uint32_t end, void* user);
// Kind of class 2: the index of a port's file was read (BuildFileIndex).
const int RENDER_NOTIFY_FILE_INDEX = 5;

// Called on a render thread when a port shows the first picture of a stream bound to it: once per stream.
typedef int (*RenderStreamOpenCallback)(int port, void* user);

// Hands a port's analysis data (Sim::EncodeCrowdGrid records carried by its stream) to the port's IVS drawer,
// on the GUI thread, once per record: data is valid during the call.
typedef void (*IvsDrawHandler)(int port, const char* data, int length, void* ivsComponent);

// Decodes stream sessions and paints them into windows through render ports (numbers above 0, one per
// window). Calls come from the GUI thread; pictures arrive through the data sinks on session threads and are
// painted by a GUI-thread timer that takes the latest picture of each port's session; nothing is copied
// before the paint, which scales each new picture once to the window and copies that from then on (a picture
// handed again in the buffer the window shows is not painted again). Events and callbacks come on the
// component's own threads.
class IRenderComponent
{
public:
    // Starts the paint timer on the calling (GUI) thread. 0.
    virtual int Init() = 0;
    // Closes every port. 0.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;

    virtual int SetAudioEnhanceLevel(int level) = 0;
    virtual int GetAudioEnhanceLevel() const = 0;
    virtual int SetVideoDecodeType(int type) = 0;
    virtual int GetVideoDecodeType() const = 0;

    // --- live-view road ---------------------------------------------------------------------------------
    // The sink of live and talk sessions, and the sink of playback sessions.
    virtual IStreamDataSink* GetDataSink() = 0;
    virtual IStreamDataSink* GetPlaybackSink() = 0;
    // A port for the window: 0 and the port; -1 when not initialised or without a window or port pointer.
    virtual int SetPlayParam(int provider, QWidget* window, int* port) = 0;
    // 0 when the port now shows the session (a port with a window paints it from here on; StartRender, which
    // starts the overlay, is not needed for that); -1 for an unknown port or a negative session.
    virtual int SetPlaySession(int port, long session) = 0;
    // Both at once: a port for the window that shows the session. 0 and the port; -1 (no port kept) otherwise.
    int PreparePort(int provider, QWidget* window, long session, int* port)
    {
        int opened = -1;
        if (port == nullptr || SetPlayParam(provider, window, &opened) != 0)
            return -1;
        if (SetPlaySession(opened, session) != 0) {
            ClosePort(opened);
            return -1;
        }
        *port = opened;
        return 0;
    }
    // The port's native play handle (what the IVS-drawing component's OpenDrawPort takes); null for none.
    virtual void* GetPortHandle(int port) = 0;
    // The overlay of the port: painted over each picture. 0; -1 unknown port.
    virtual int RegisterDrawFun(int port, IvsDrawFunction function, void* user) = 0;
    virtual int SetIvsDrawer(int port, IvsDrawHandler handler, void* ivsComponent) = 0;
    // Starts painting the port's pictures. 0; -1 unknown port.
    virtual int StartRender(int port) = 0;
    virtual int SetDecodeCallback(int port, RenderDecodeCallback callback, void* user) = 0;
    // 0; -1 for a null callback. Removing an unknown pair: -1.
    virtual int RegisterNotify(RenderNotifyCallback callback, void* user) = 0;
    virtual int UnregisterNotify(RenderNotifyCallback callback, void* user) = 0;
    // Ports showing (or, after ClosePort, having shown) the old session show the new one: a port closed after
    // the stream broke shows the reconnected stream again. 0; -1 when no port knew the old session.
    virtual int ResetPlaySession(long oldSession, long newSession) = 0;
    // Releases the port: the window no longer shows its pictures. 0; -1 unknown port.
    virtual int ClosePort(int port) = 0;
    // Sound of audio channel 0 or 1 of a playing port. 0; -1 unknown port or channel.
    virtual int OpenSound(int port, int channel) = 0;
    virtual int CloseSound(int port, int channel) = 0;
    virtual bool IsSoundOpen(int port, int channel) const = 0;
    virtual int SetPortOption(int option, int port) = 0;

    // --- talk ----------------------------------------------------------------------------------------------
    // 0 and the port whose talk audio is open (0 when none).
    virtual int GetOpenTalkPort(int* port) = 0;
    // A port without a window; mode 1 is a talk port. 0 and the port; -1 otherwise.
    virtual int GetFreePort(int mode, int* port) = 0;
    virtual TalkDataSink GetTalkSink() = 0;
    virtual int SetTalkAudioCallback(int port, TalkAudioCallback callback, void* user) = 0;
    // Starts capture (the callback gets blocks) and playback of the port's talk audio. 0; -1 unknown port.
    virtual int OpenTalkAudio(int port, int audioType, int bitsPerSample, int samplesPerSecond) = 0;
    virtual int CloseTalkAudio(int port) = 0;
    // Bytes of talk audio played on the port (the sink of this stand-in has no device).
    virtual int64_t GetTalkAudioPlayed(int port) const = 0;

    // --- replay --------------------------------------------------------------------------------------------
    // Pausing and resuming a port is asked of its owner with a pause event (kind 3); the picture holds.
    virtual int Pause(int port) = 0;
    virtual int Resume(int port) = 0;
    // The local time of the picture shown: its seconds since 1970 with the six values; 8 while none is known.
    virtual int GetPlayedTime(int port, int* year, int* month, int* day, int* hour, int* minute,
                              int* second) = 0;

    // --- recorded playback ------------------------------------------------------------------------------------
    // A port bound to a playback session that takes recorded data (the playback sink) shows it by its own
    // clock: the picture of the recorded time the clock stands at, moving at 2^step times real time in the
    // data's play order. Its buffer asks the owner to pause the session (event 3, flag 1) when it holds more
    // than PLAYBACK_BUFFER_HIGH_MS of recorded time and to go on (flag 0) below PLAYBACK_BUFFER_LOW_MS; when
    // the session ended and everything was shown, event 4 with value1 1 follows once. Pause and Resume stop
    // and restart the clock (the picture holds), besides the event they send.
    static const int PLAYBACK_BUFFER_HIGH_MS = 6000;
    static const int PLAYBACK_BUFFER_LOW_MS = 3000;
    // One speed step up or down (step -4..4). 0; -1 unknown port or already at the end.
    virtual int Fast(int port) = 0;
    virtual int Slow(int port) = 0;
    // Continuous play at 1x: step 0, not paused, no frame stepping. 0; -1 unknown port.
    virtual int NormalSpeed(int port) = 0;
    // The port stops showing pictures until it is closed. 0; -1 unknown port.
    virtual int Stop(int port) = 0;
    // Holds the clock and shows the next picture in play order (when it has come). 0; -1 unknown port.
    virtual int StepOneFrame(int port) = 0;
    // The port's data comes backwards in time (the picture order follows the data). 0; -1 unknown port.
    virtual int EnableReverseRender(int port, int on) = 0;
    // Forgets the clock's owed time and pending frame steps; the data the session sent since its last answer
    // stays. 0; -1 unknown port.
    virtual int ResetBuffer(int port) = 0;
    virtual int SetStreamOpenCallback(int port, RenderStreamOpenCallback callback, void* user) = 0;
    // Kept with the port. 0; -1 unknown port.
    virtual int SetFileIndexCallback(int port) = 0;
    virtual int SetIvsDrawerEx(int port, void* portDrawer, void* ivsComponent) = 0;
    // 0..65535, kept with the port (this stand-in has no loudspeaker). 0; -1 unknown port or volume.
    virtual int SetVolume(int port, int volume) = 0;
    virtual int GetVolume(int port) const = 0;
    // 3 while the port shows the live fisheye stream (mounted on a wall only), 1 while it plays a file of
    // fisheye pictures (any install type), 0 otherwise.
    virtual int GetFisheyeType(int port) = 0;

    // --- recorded files ------------------------------------------------------------------------------------
    // A file port plays a ".vrx" file by its own clock: the picture of the recorded time the clock stands at,
    // the clock moving at 2^step times real time (Fast, Slow, NormalSpeed), forwards or backwards, held by
    // Pause (Resume goes on) and by single-frame steps, and stopping at either end of the file with that
    // picture held. Pause, Resume, Stop, ResetBuffer, GetPlayedTime, GetBitrateInfo (the file's bit rate as
    // written), GetPictureSize, the sound and volume calls and the overlay calls work on it as on any port.
    // A port for the window, in open mode (kept): 0 and the port; -1 when not initialised or without a window
    // or port pointer.
    virtual int OpenPort(int openMode, QWidget* window, int* port) = 0;
    // Opens the file (local 8-bit path) on the port and plays it from its first picture at 1x. The file-time
    // callback set for the port gets the file's times and an index asked for before is read. 0; -1 for an
    // unknown port or a file that holds no readable picture (the port stays as it was).
    virtual int PlayFile(int port, const char* path) = 0;
    // The port shows nothing more and forgets its file. 0; -1 for an unknown port or one without a file.
    virtual int CloseFile(int port) = 0;
    // Releases the port, as ClosePort.
    virtual int ReleasePort(int port) = 0;
    // The same two under the names the small players use: a file port for the window, and giving it back.
    virtual int OpenFilePort(int openMode, QWidget* window, int* port) { return OpenPort(openMode, window, port); }
    virtual int FreePort(int port) { return ReleasePort(port); }
    // The recorded or stream time of the picture a port shows, in seconds since 1970; 0 while none is shown
    // or for an unknown port.
    virtual int64_t GetPlayTime(int port) { return GetShownTimeMs(port) / 1000; }
    // Holds the clock on the next or the previous picture (single-frame state, left with NormalSpeed or
    // Resume); at an end of the file the picture stays. 0; -1 for a port without a file.
    virtual int StepForward(int port) = 0;
    virtual int StepBackward(int port) = 0;
    // 1 backward, 0 forward. 0; -1 for a port without a file.
    virtual int SetPlayDirection(int port, int backward) = 0;
    // Puts the clock at that share of the file's recorded span (0 the first picture, 1 the end of the last);
    // a share outside 0..1 is taken as the nearer end. 0; -1 for a port without a file.
    virtual int SetPlayPos(int port, float position) = 0;
    // Where the picture shown lies in the file's recorded span, 0..1; -1 for a port without a file.
    virtual float GetPlayPos(int port) = 0;
    // Reads the time of every picture of the port's file (now, or once PlayFile opened it), on a thread of its
    // own; the end is reported as class 2 kind RENDER_NOTIFY_FILE_INDEX with the port (nResult 0 when read).
    // 0; -1 unknown port.
    virtual int BuildFileIndex(int port) = 0;
    // Called on the render thread with the times of the first and last picture of each file the port opens
    // (now, when one is open). 0; -1 unknown port.
    virtual int SetFileTimeCallback(int port, RenderFileTimeCallback callback, void* user) = 0;

    // Synchronous groups: the ports of a group show the pictures of one group clock, which starts at the
    // time the first port shows, moves at the group's speed in that port's play order, and holds (up to
    // one second) while a member whose stream goes on has nothing to show. A port is in one group at most;
    // closing it leaves its group. The group handle (above 0), 0 for an unknown port.
    virtual uint64_t CreateSyncGroup(int port) = 0;
    // 0; -1 unknown group or port.
    virtual int AddSyncPort(uint64_t group, int port) = 0;
    virtual int RemoveSyncPort(uint64_t group, int port) = 0;
    // factor above 0 and at most 16. 0; -1 unknown group or factor.
    virtual int SetPlaybackSpeed(uint64_t group, float factor, int port) = 0;
    // Non-zero when the group is known.
    virtual int PausePlayback(uint64_t group, int pause, int port) = 0;
    // Holds the group and moves its clock one picture on. 0; -1 unknown group.
    virtual int StepPlayback(uint64_t group, int port) = 0;
    virtual int DestroySyncGroup(uint64_t group, int port) = 0;

    // --- picture and stream facts ---------------------------------------------------------------------------
    // 0 and the decoded picture's size; -1 unknown port or no picture yet.
    virtual int GetStreamStatistics(int port, int* width, int* height) = 0;
    virtual int GetPictureSize(int port, int* width, int* height) = 0;
    // 0 and the bit rate of the port's stream in kilobits per second; -1 unknown port.
    virtual int GetBitrateInfo(int port, double* kbps) = 0;
    // Play mode 0 quality, 1 smoothness. 0; -1 otherwise.
    virtual int SetDisplayScale(int port, int mode) = 0;
    // Shows only that part of the picture (picture pixels; all 0: the whole picture).
    virtual int SetDisplayRegion(int port, int left, int top, int right, int bottom) = 0;
    // Six values: 1 while the port shows a picture, picture width and height, window width and height, play
    // mode. 0; -1 unknown port or null.
    virtual int GetDisplayInfo(int port, int* values) = 0;
    // Digital zoom: rect is left, top, right, bottom in picture pixels, all 0 for the whole picture.
    virtual int SetZoomRect(int port, const int32_t* rect, QWidget* window, int flag) = 0;
    // Brightness, contrast, saturation and hue, 0..128, 64 leaves the picture as it is.
    virtual int SetColor(int port, int brightness, int contrast, int saturation, int hue) = 0;
    virtual int GetColor(int port, int* brightness, int* contrast, int* saturation, int* hue) = 0;

    // --- fisheye -------------------------------------------------------------------------------------------
    // 1 fisheye stream (or a file of fisheye pictures), 0 another, -1 unknown port.
    virtual int GetStreamKind(int port) = 0;
    virtual int StartFisheye(int port) = 0;
    virtual int StopFisheye(int port) = 0;
    // Dewarps the port in display mode (0..14; 15 stops it) for the install type. The window shows the
    // regions of the mode side by side, region index 0 first: the source region (when the mode has one)
    // the whole picture, the others the dewarped views. modeInfo is null or the 304-byte block of stored
    // region parameters: each available entry starts its view at the stored centre and angles (moved back
    // onto the lens when it lies beyond it; an entry of a size no view has leaves the view as it starts
    // without one). 0; -1 unknown port or mode.
    virtual int SetFisheyeMode(int port, int installType, int displayMode, int width, int height,
                               void* modeInfo) = 0;
    // A region operation on the dewarped view of region index of the display mode: 4 zoom in and 5 zoom out
    // by value steps of 1/64 of the picture; k (0 up, 1 down, 2 left, 3 right) a drag inside the view, 15 + k
    // a pan of it and 19 + k a drag of its outline over the source region; 8 ends a drag. (x, y) is the
    // pointer in 0..8192 of the region it is in (of the source region for 19 + k), value the drag's speed.
    // A drag follows the pointer's travel since its first operation: the picture is taken along inside the
    // view (the part shown moves the other way), the part goes with the pointer for a pan or an outline.
    // Where the pointer does not travel (display mode 1 is not told it), each speed step above 1 moves the
    // part an eighth of its size in direction k; 19 + k at speed 0 puts the view's centre on the point. A
    // view keeps its size, its centre stays on the lens and its part inside the picture. Display mode 1 is
    // one view over the whole window. 0; -1 unknown port, a region that is not a dewarped view, or another
    // code.
    virtual int SetFisheyeWindowParam(int port, int operation, int displayMode, int region, int value, int x,
                                      int y) = 0;
    // The view of region index of the display mode: 1 with the layout sizes p, q, r, s of a W x H window
    // (W, H, W times the mode's split ratio, H times it), the outline of the view over the source picture
    // (160 pairs (x, y) of 0..8191; zeros for the source region), its centre and angles, and the offset;
    // 0 for an unknown port, another mode or a region the mode does not have, and for kind 2 (the source
    // picture's own outline: none; the sizes are given all the same).
    virtual int GetFisheyePointInfo(int port, int installType, int displayMode, int region, int kind, int* p,
                                    int* q, int* r, int* s, int16_t* points, int width, int height, int* x,
                                    int* y, int* hAngle, int* vAngle, int* offset) = 0;
    // The dewarped view whose part of the picture holds (nx, ny) (0..8191): 1 and its region index in out;
    // 0 none.
    virtual int GetFisheyeRegion(int port, int installType, int displayMode, int nx, int ny, int* out) = 0;
    // 1 while the port is dewarped in a display mode whose views have outlines (2 to 14); 0 otherwise.
    virtual int GetFisheyeLinePoints(int port) = 0;
    // The lens circle and the picture (the fisheye geometry): radius on a scale of 8192 of the picture
    // height, centre on a scale of 8192 of the picture's width and height, and the picture size in pixels.
    // 0; -1 unknown port or no picture yet.
    virtual int GetFisheyeCircle(int port, int* radius, int* centreX, int* centreY, int* width,
                                 int* height) = 0;
    // Fisheye linkage: a fisheye picture steers speed domes. The port takes the picture and its domes, makes
    // one link description per dome from its calibration pairs, and turns a rectangle on the picture into a
    // dome's pan, tilt and zoom (the blocks are in lumafishlinkblocks.h; pan and tilt in tenths of a degree,
    // zoom in times, as IPtzComponent::PtzLocate takes them).
    // Non-zero once the port decodes its picture at a known size; 0 before (and for an unknown port).
    virtual int GetOriginalScale(int port) = 0;
    // 0 taken; -1 for an unknown port, a picture whose size is not known yet, or a block that does not
    // describe the port's picture.
    virtual int SetFisheyeLinkParam(int port, const FisheyeLinkParam* param) = 0;
    // Forgets the port's linkage. 0; -1 unknown port.
    virtual int StopFisheyeLink(int port) = 0;
    // A description of mode 0, 1 or 2 (LumaFishLink::Mode) from one dome's pairs: 1 with it in out (valid
    // until the next call on the port), 0 when the pairs do not make that mode, -1 unknown port or no
    // linkage yet.
    virtual int SetFisheyeLinkRegion(int port, int mode, const FisheyeLinkPointSet* points,
                                     FisheyeLinkRegion* out) = 0;
    // Notes the picture size of the following steering calls. 0; -1 unknown port or no linkage yet.
    virtual int FisheyeLinkLocate(int port, FisheyeLinkScale* scale) = 0;
    // 1 with the position of dome index (0..2) that looks at the block's rectangle; 0 when its description
    // gives none; -1 unknown port or no linkage yet.
    virtual int GetFisheyeLinkPoint(int port, int index, const FisheyeLinkLocateInfo* locate, int32_t* x,
                                    int32_t* y, int32_t* z) = 0;
    // Point (nx, ny) (0..8192) of the dewarped view of region index to a point of the picture, in picture
    // pixels: 1 translated; 0 unknown port, region or picture size.
    virtual int FisheyeTranslatePoint(int port, int region, int nx, int ny, int* x, int* y) = 0;

    // --- snapshots -----------------------------------------------------------------------------------------
    // Frame buffers of snapshots hold 32-bit pixels (0xffRRGGBB, rows without padding): pixel type 0.
    static const int SnapFrameType = 0;
    // On: the port's picture as the window shows it (dewarped, split) is reported once through the notify
    // callbacks (kind 6), now when the port shows one, else with its next picture. 0; -1 unknown port.
    virtual int SetSnapMode(int port, bool on) = 0;
    // Writes a snapshot frame as a picture file at path (UTF-8): format 1 JPEG (quality 0..100), else BMP.
    // 0; -1 for a frame that does not match its size or type, or a file that cannot be written.
    virtual int SnapPicture(int port, const char* frame, int size, int width, int height, int frameType,
                            int quality, const char* path, int format) = 0;
    // The size of the picture the port decodes, as GetPictureSize. 0; -1 unknown port or no picture yet.
    virtual int GetVideoSize(int port, int* width, int* height) = 0;
    // Encodes the port's current picture in format (0 BMP, 1 JPEG, 2 TIFF) into buffer on the render thread
    // and sets *written to its byte count; buffer and written must stay valid until the end is reported
    // (class 1, kind 2), also when it fails (a picture that does not fit is not written). 0 taken; -1 unknown
    // port or a missing buffer.
    virtual int CaptureFrameForRecord(int port, char* buffer, int size, int* written, int format) = 0;

    // --- picture split ---------------------------------------------------------------------------------------
    // Type 1 "1+3", 2 "1+5", 0 off: non-zero when taken, 0 refused.
    virtual int SetPicSplitMode(int port, int type) = 0;
    // The parts of the picture the cells after the overview show, in 0..1 of the picture.
    virtual int SetPicSplitRegions(int port, const std::vector<QRectF>& regions) = 0;

    // --- export ----------------------------------------------------------------------------------------------
    // Writes a recorded ".vrx" file (source, local 8-bit) as target (local 8-bit) in format 0 (the
    // recorder's own, copied), 1 AVI or 2 ASF, on a thread of its own; size is the source's size as the
    // caller knows it (the free space of the target's file system must hold it). Returns the sequence
    // number of the export's progress (2, 9) and end (1, 8) reports, which every registered callback sees;
    // -1 refused at once (unreadable source, unknown format, null path).
    virtual int ExportFile(const char* source, const char* target, int64_t size, int format) = 0;
    // Stops the export of that sequence number: its partial target is removed and its end is reported with
    // RENDER_EXPORT_CANCELLED. 0; -1 when no such export runs.
    virtual int CancelExport(int sequence) = 0;

    // --- for tests -----------------------------------------------------------------------------------------
    // The picture the port shows now (null before the first one).
    virtual QImage GetShownFrame(int port) const = 0;
    // The recorded or stream time of that picture in milliseconds since 1970 (0 before the first one).
    virtual int64_t GetShownTimeMs(int port) const = 0;
    // Ports handed out and not closed (a port closed after a break that may come back counts until its
    // session ends or it is closed again).
    virtual int GetPortCount() const = 0;

protected:
    virtual ~IRenderComponent() = default;
};

// Pictures of every render component of the process since it started, for measuring the render path:
// delivered to a data sink, changed (delivered in a buffer other than the one its session delivered before),
// painted (counted at the first paint of each, or when a window that shows its very buffer already takes it),
// and dropped (replaced by a newer picture before any paint showed it); paintedAtNs is the steady-clock time
// of the latest counted paint.
struct RenderFrameStatistics
{
    uint64_t delivered = 0;
    uint64_t changed = 0;
    uint64_t painted = 0;
    uint64_t dropped = 0;
    int64_t paintedAtNs = 0;
};
RenderFrameStatistics GetRenderFrameStatistics();

class CRenderComponentImp;

class CRenderInstance
{
public:
    CRenderInstance();
    virtual ~CRenderInstance();
    // The component of this instance, owned by it.
    IRenderComponent* CreateRenderInstance();

private:
    std::unique_ptr<CRenderComponentImp> m_component;
};

} // namespace Nexa
