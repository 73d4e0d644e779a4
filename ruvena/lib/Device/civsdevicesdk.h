#pragma once

#include <cstdint>

#include <QList>
#include <QString>
#include <QStringList>

#include "netsdk/ivsmediafile.h"
#include "orbsdk/orbsdk_c.h"

// The library's only road to a device or a management platform: named configurations and system queries
// of one device channel (through the device network SDK and the configuration SDK), named methods, device
// control, the media-file search, a platform session and PTZ either on the device or, in platform mode, on
// the platform.
//
// Results: the device reads and queries give 1 (ok), 0 (the device call failed) or -1 (the device
// answered, but the text does not turn into the record); a write gives -1 when the record does not turn
// into text (nothing is sent), 0 when the device refused or did not answer, 1 on success. Platform calls
// give the platform SDK's code (0 success). Nothing here shows a message or takes a lock: one owner uses an
// object from one thread at a time, and reads the last reply text right after the call that made it.
//
// Waits are in milliseconds; callers pass their own (configuration reads 3000, writes 7000, capability
// queries 1000, remote devices 60000, platform calls 10000 and platform group loading 20000 are fixed here).
class CIvsDeviceSdk
{
public:
    // Text buffers: a system query's reply, and a configuration read or written.
    static constexpr int kQueryBufferSize = 32768;
    static constexpr int kConfigBufferSize = 524288;
    // The wait of every platform call but group loading, and of group loading.
    static constexpr int kPlatformWaitMs = 10000;
    static constexpr int kPlatformGroupWaitMs = 20000;

    CIvsDeviceSdk() = default;

    // --- configurations and system queries by name --------------------------------------------------------
    // Reads the named configuration of the channel into the record (recordSize bytes; bytes the text does
    // not name are left as they are). The reply text is kept (GetLastReplyText), also when it does not
    // parse and when the device call fails (then it is what the zero-filled buffer holds: empty).
    int GetConfig(long login, const char* name, int channel, void* record, int recordSize, int* error, int waitMs);
    // The same for a system query (capability sets, analyse mode, channel counts) with the smaller buffer;
    // the reply is kept as local 8-bit text.
    int QuerySystemInfo(long login, const char* name, int channel, void* record, int recordSize, int* error,
                        int waitMs);
    // Packs the record into the named configuration's text and writes it to the channel. The last reply
    // text stays as it was.
    int SetConfig(long login, const char* name, int channel, const void* record, int recordSize, int* error,
                  int waitMs);
    // Turns a configuration text (read back from an exported rule file) into the record.
    bool ParseConfigText(const char* name, const QString& text, void* record, int recordSize);
    // The most exclude regions one detection module of a "VideoAnalyseModule" text lists; -1 when the text
    // does not read. A module record takes a fixed number of them, so this tells why a text did not parse.
    static int MostExcludeRegions(const QString& moduleText);
    QString GetLastReplyText() const { return m_lastReplyText; }

    // The analyser's number of analysis channels into the record's first 32-bit value: the newer query
    // "devVideoAnalyse.factory.getCollect" first, the older "intelli.getVideoAnalyseDeviceChannels" only
    // when the newer one gave no parsed record (below 1). The result of the query that was used.
    int GetAnalyseChannels(long login, void* record, int recordSize, int* error, int waitMs);
    // A device state or configuration by command number (15: device type and model; 54: the dome position
    // of the channel in the record's first field). The record is the caller's, as it is.
    bool QueryDeviceState(long login, int stateType, void* record, int recordSize, int waitMs);
    // The channel's split capability record (IvsSplitCaps, zeroed and its size field set first).
    bool GetSplitCaps(long login, int channel, void* record, int waitMs);
    // The split capability record's values as decimal text joined by ";" (the editors keep it beside
    // the reply texts). A list's count is written as the record holds it; of its values at most the list's
    // capacity follow (none for a negative count).
    static QString SplitCapsToText(const void* splitCaps);
    // The device's voice files (local 8-bit names, at most 100); names is cleared first.
    bool QueryVoiceFiles(long login, QStringList& names, int waitMs);

    // --- named methods ------------------------------------------------------------------------------------
    // Request and reply records begin with their own 32-bit size, set by the caller.
    bool CallDeviceMethod(long login, int channel, const char* method, void* request, void* reply, int waitMs);
    // "devVideoAnalyse.resetInternalOptions": the analyser's default parameters.
    bool ResetInternalOptions(long login, int channel, int waitMs);
    // "devVideoAnalyse.setModuleState" with the two values in this order (redraw background: 1, -1).
    bool SetModuleState(long login, int channel, int value1, int value2, int waitMs);
    // Master-slave calibration. A calibration point is {x, y}; it travels as 16-bit values.
    // GetCalibratePoints fills an IvsCalibratePointList (its size fields are set here).
    bool GetCalibratePoints(long login, int channel, void* record, int waitMs);
    // On success the device's answer (sign-extended) replaces slavePoint.
    bool AddCalibratePoint(long login, int channel, const int* masterPoint, int* slavePoint, bool flag, int waitMs);
    bool Calibrate(long login, int channel, int waitMs);
    bool MarkSceneMaxZoom(long login, int channel, int waitMs);
    bool SelectPointTrack(long login, int channel, const int* point, int waitMs);
    bool RemoveCalibratePoint(long login, int channel, const int* point, int waitMs);

    // --- device control and files -------------------------------------------------------------------------
    // The analyser's default configuration (control 110).
    bool RestoreDefault(long login, int waitMs);
    // Every media file of the type in the directory (an empty text: all directories), fetched at once. On
    // success out holds exactly the files found (none: empty); a failed count leaves out as it was.
    bool FindMediaFiles(long login, const char* directory, int mediaType, QList<IvsMediaFileInfo>& out, int waitMs);

    // --- platform session ---------------------------------------------------------------------------------
    // A session of that type unless one exists (then 0 and nothing else).
    int CreatePlatformSession(int type);
    int PlatformLogin(tagLoginInfo info);
    int PlatformLogout();
    // Ends the session; on success the handle is cleared. 0 when there is none.
    int PlatformDestroy();
    int32_t GetPlatformHandle() const { return m_platformHandle; }
    // The device's channels into the list: its code copied, room for count entries (the caller frees them
    // with ReleasePlatformChannels). On failure nothing is kept.
    int GetPlatformChannels(const char* deviceCode, unsigned count, ORBSDK_ChannelList* out);
    static void ReleasePlatformChannels(ORBSDK_ChannelList* list);
    // The group's child groups and devices into the record (ReleasePlatformGroup frees them). On failure
    // nothing is kept.
    int LoadPlatformGroup(const char* groupCode, ORBSDK_DGroupInfo* out);
    static void ReleasePlatformGroup(ORBSDK_DGroupInfo* group);

    // --- PTZ ----------------------------------------------------------------------------------------------
    // handle is the device login, or the platform handle in platform mode (g_bPlatformMode); channel is the
    // channel number, or in platform mode the address of the platform channel identifier text. True on
    // success. Commands as the PTZ canvas sends them: 0 up, 1 down, 2 left, 3 right, 4 zoom in, 5 zoom out,
    // 32 left-up, 33 right-up, 34 left-down, 35 right-down.
    bool PtzMove(long handle, long channel, int command, int param1, int param2, bool stop);
    // Centres on (x, y) of 0..8191 and zooms.
    bool PtzPosition(long handle, long channel, int x, int y, int zoom);
    bool PtzGotoPreset(long handle, long channel, int preset);
    bool PtzPresetOperation(long handle, long channel, int preset, const char* name);
    bool PtzRemovePreset(long handle, long channel, int preset);

    // Device-only PTZ (never through the platform).
    bool GotoPreset(long login, int channel, int preset);
    bool SetPreset(long login, int channel, int preset);
    // Command 69 with the three values and speed factors of 1.0.
    bool PtzExactGoto(long login, int channel, int p1, int p2, int p3);
    // Extended command 67 with the three values.
    bool PtzControlEx67(long login, int channel, int p1, int p2, int p3);
    // The scene preset: go to it (OperateScenePreset) or store the dome's present position there
    // (OperateScenePresetEx).
    bool OperateScenePreset(long login, int channel, int preset, int waitMs);
    bool OperateScenePresetEx(long login, int channel, int preset, int waitMs);

private:
    bool ScenePreset(long login, int channel, int operation, int preset, int waitMs);

    int32_t m_platformHandle = 0;
    QString m_lastReplyText;
};
