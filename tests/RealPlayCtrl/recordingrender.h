#pragma once

#include <vector>

#include <QRect>

#include "nexa/lumarender.h"

// The render stand-in with what a test needs to see: every zoom rectangle and colour set is recorded before
// it is passed on, and the picture size it reports can be replaced (a failure, or a picture of no size).
// Everything else goes to the real component, so the window still shows what zoom and colour make of it.
class RecordingRender : public Nexa::IRenderComponent
{
public:
    struct ZoomCall
    {
        int port;
        QRect rect; // the corners as sent; a null rectangle for {0, 0, 0, 0}
    };
    struct ColourCall
    {
        int port;
        int values[4];
    };

    explicit RecordingRender(Nexa::IRenderComponent* inner) : m_inner(inner) {}

    // Answers GetStreamStatistics with result and size instead of the real component.
    void FakeStatistics(int result, int width, int height)
    {
        m_fake = true;
        m_fakeResult = result;
        m_fakeWidth = width;
        m_fakeHeight = height;
    }
    void RealStatistics() { m_fake = false; }

    std::vector<ZoomCall> zooms;
    std::vector<ColourCall> colours;

    int GetStreamStatistics(int port, int* width, int* height) override
    {
        if (!m_fake)
            return m_inner->GetStreamStatistics(port, width, height);
        *width = m_fakeWidth;
        *height = m_fakeHeight;
        return m_fakeResult;
    }
    int SetZoomRect(int port, const int32_t* rect, QWidget* window, int flag) override
    {
        const bool whole = rect[0] == 0 && rect[1] == 0 && rect[2] == 0 && rect[3] == 0;
        zooms.push_back({port, whole ? QRect() : QRect(QPoint(rect[0], rect[1]), QPoint(rect[2], rect[3]))});
        return m_inner->SetZoomRect(port, rect, window, flag);
    }
    int SetColor(int port, int brightness, int contrast, int saturation, int hue) override
    {
        colours.push_back({port, {brightness, contrast, saturation, hue}});
        return m_inner->SetColor(port, brightness, contrast, saturation, hue);
    }

    // --- passed on unchanged ---
    int Init() override { return m_inner->Init(); }
    int UnInit() override { return m_inner->UnInit(); }
    bool IsInitialised() const override { return m_inner->IsInitialised(); }
    int SetAudioEnhanceLevel(int level) override { return m_inner->SetAudioEnhanceLevel(level); }
    int GetAudioEnhanceLevel() const override { return m_inner->GetAudioEnhanceLevel(); }
    int SetVideoDecodeType(int type) override { return m_inner->SetVideoDecodeType(type); }
    int GetVideoDecodeType() const override { return m_inner->GetVideoDecodeType(); }
    Nexa::IStreamDataSink* GetDataSink() override { return m_inner->GetDataSink(); }
    Nexa::IStreamDataSink* GetPlaybackSink() override { return m_inner->GetPlaybackSink(); }
    int SetPlayParam(int provider, QWidget* window, int* port) override
    {
        return m_inner->SetPlayParam(provider, window, port);
    }
    int SetPlaySession(int port, long session) override { return m_inner->SetPlaySession(port, session); }
    void* GetPortHandle(int port) override { return m_inner->GetPortHandle(port); }
    int RegisterDrawFun(int port, Nexa::IvsDrawFunction function, void* user) override
    {
        return m_inner->RegisterDrawFun(port, function, user);
    }
    int SetIvsDrawer(int port, Nexa::IvsDrawHandler handler, void* ivsComponent) override
    {
        return m_inner->SetIvsDrawer(port, handler, ivsComponent);
    }
    int StartRender(int port) override { return m_inner->StartRender(port); }
    int SetDecodeCallback(int port, Nexa::RenderDecodeCallback callback, void* user) override
    {
        return m_inner->SetDecodeCallback(port, callback, user);
    }
    int RegisterNotify(Nexa::RenderNotifyCallback callback, void* user) override
    {
        return m_inner->RegisterNotify(callback, user);
    }
    int UnregisterNotify(Nexa::RenderNotifyCallback callback, void* user) override
    {
        return m_inner->UnregisterNotify(callback, user);
    }
    int ExportFile(const char* source, const char* target, int64_t size, int format) override
    {
        return m_inner->ExportFile(source, target, size, format);
    }
    int CancelExport(int sequence) override { return m_inner->CancelExport(sequence); }
    int ResetPlaySession(long oldSession, long newSession) override
    {
        return m_inner->ResetPlaySession(oldSession, newSession);
    }
    int ClosePort(int port) override { return m_inner->ClosePort(port); }
    int OpenSound(int port, int channel) override { return m_inner->OpenSound(port, channel); }
    int CloseSound(int port, int channel) override { return m_inner->CloseSound(port, channel); }
    bool IsSoundOpen(int port, int channel) const override { return m_inner->IsSoundOpen(port, channel); }
    int SetPortOption(int option, int port) override { return m_inner->SetPortOption(option, port); }
    int GetOpenTalkPort(int* port) override { return m_inner->GetOpenTalkPort(port); }
    int GetFreePort(int mode, int* port) override { return m_inner->GetFreePort(mode, port); }
    Nexa::TalkDataSink GetTalkSink() override { return m_inner->GetTalkSink(); }
    int SetTalkAudioCallback(int port, Nexa::TalkAudioCallback callback, void* user) override
    {
        return m_inner->SetTalkAudioCallback(port, callback, user);
    }
    int OpenTalkAudio(int port, int audioType, int bitsPerSample, int samplesPerSecond) override
    {
        return m_inner->OpenTalkAudio(port, audioType, bitsPerSample, samplesPerSecond);
    }
    int CloseTalkAudio(int port) override { return m_inner->CloseTalkAudio(port); }
    int64_t GetTalkAudioPlayed(int port) const override { return m_inner->GetTalkAudioPlayed(port); }
    int Pause(int port) override { return m_inner->Pause(port); }
    int Resume(int port) override { return m_inner->Resume(port); }
    int GetPlayedTime(int port, int* year, int* month, int* day, int* hour, int* minute, int* second) override
    {
        return m_inner->GetPlayedTime(port, year, month, day, hour, minute, second);
    }
    int Fast(int port) override { return m_inner->Fast(port); }
    int Slow(int port) override { return m_inner->Slow(port); }
    int NormalSpeed(int port) override { return m_inner->NormalSpeed(port); }
    int Stop(int port) override { return m_inner->Stop(port); }
    int StepOneFrame(int port) override { return m_inner->StepOneFrame(port); }
    int EnableReverseRender(int port, int on) override { return m_inner->EnableReverseRender(port, on); }
    int ResetBuffer(int port) override { return m_inner->ResetBuffer(port); }
    int SetStreamOpenCallback(int port, Nexa::RenderStreamOpenCallback callback, void* user) override
    {
        return m_inner->SetStreamOpenCallback(port, callback, user);
    }
    int SetFileIndexCallback(int port) override { return m_inner->SetFileIndexCallback(port); }
    int SetIvsDrawerEx(int port, void* portDrawer, void* ivsComponent) override
    {
        return m_inner->SetIvsDrawerEx(port, portDrawer, ivsComponent);
    }
    int SetVolume(int port, int volume) override { return m_inner->SetVolume(port, volume); }
    int GetVolume(int port) const override { return m_inner->GetVolume(port); }
    int GetFisheyeType(int port) override { return m_inner->GetFisheyeType(port); }
    int OpenPort(int openMode, QWidget* window, int* port) override
    {
        return m_inner->OpenPort(openMode, window, port);
    }
    int PlayFile(int port, const char* path) override { return m_inner->PlayFile(port, path); }
    int CloseFile(int port) override { return m_inner->CloseFile(port); }
    int ReleasePort(int port) override { return m_inner->ReleasePort(port); }
    int StepForward(int port) override { return m_inner->StepForward(port); }
    int StepBackward(int port) override { return m_inner->StepBackward(port); }
    int SetPlayDirection(int port, int backward) override { return m_inner->SetPlayDirection(port, backward); }
    int SetPlayPos(int port, float position) override { return m_inner->SetPlayPos(port, position); }
    float GetPlayPos(int port) override { return m_inner->GetPlayPos(port); }
    int BuildFileIndex(int port) override { return m_inner->BuildFileIndex(port); }
    int SetFileTimeCallback(int port, Nexa::RenderFileTimeCallback callback, void* user) override
    {
        return m_inner->SetFileTimeCallback(port, callback, user);
    }
    int64_t GetShownTimeMs(int port) const override { return m_inner->GetShownTimeMs(port); }
    uint64_t CreateSyncGroup(int port) override { return m_inner->CreateSyncGroup(port); }
    int AddSyncPort(uint64_t group, int port) override { return m_inner->AddSyncPort(group, port); }
    int RemoveSyncPort(uint64_t group, int port) override { return m_inner->RemoveSyncPort(group, port); }
    int SetPlaybackSpeed(uint64_t group, float factor, int port) override
    {
        return m_inner->SetPlaybackSpeed(group, factor, port);
    }
    int PausePlayback(uint64_t group, int pause, int port) override { return m_inner->PausePlayback(group, pause, port); }
    int StepPlayback(uint64_t group, int port) override { return m_inner->StepPlayback(group, port); }
    int DestroySyncGroup(uint64_t group, int port) override { return m_inner->DestroySyncGroup(group, port); }
    int GetPictureSize(int port, int* width, int* height) override
    {
        return m_inner->GetPictureSize(port, width, height);
    }
    int GetBitrateInfo(int port, double* kbps) override { return m_inner->GetBitrateInfo(port, kbps); }
    int SetDisplayScale(int port, int mode) override { return m_inner->SetDisplayScale(port, mode); }
    int SetDisplayRegion(int port, int left, int top, int right, int bottom) override
    {
        return m_inner->SetDisplayRegion(port, left, top, right, bottom);
    }
    int GetDisplayInfo(int port, int* values) override { return m_inner->GetDisplayInfo(port, values); }
    int GetColor(int port, int* brightness, int* contrast, int* saturation, int* hue) override
    {
        return m_inner->GetColor(port, brightness, contrast, saturation, hue);
    }
    int GetStreamKind(int port) override { return m_inner->GetStreamKind(port); }
    int StartFisheye(int port) override { return m_inner->StartFisheye(port); }
    int StopFisheye(int port) override { return m_inner->StopFisheye(port); }
    int SetFisheyeMode(
        int port, int installType, int displayMode, int width, int height, void* modeInfo) override
    {
        return m_inner->SetFisheyeMode(port, installType, displayMode, width, height, modeInfo);
    }
    int SetFisheyeWindowParam(int port, int operation, int displayMode, int region, int value, int x,
                              int y) override
    {
        return m_inner->SetFisheyeWindowParam(port, operation, displayMode, region, value, x, y);
    }
    int GetFisheyePointInfo(int port, int installType, int displayMode, int region, int kind, int* p, int* q,
                            int* r, int* s, int16_t* points, int width, int height, int* x, int* y, int* hAngle,
                            int* vAngle, int* offset) override
    {
        return m_inner->GetFisheyePointInfo(port, installType, displayMode, region, kind, p, q, r, s, points,
                                            width, height, x, y, hAngle, vAngle, offset);
    }
    int GetFisheyeRegion(int port, int installType, int displayMode, int nx, int ny, int* out) override
    {
        return m_inner->GetFisheyeRegion(port, installType, displayMode, nx, ny, out);
    }
    int GetFisheyeLinePoints(int port) override { return m_inner->GetFisheyeLinePoints(port); }
    int GetOriginalScale(int port) override { return m_inner->GetOriginalScale(port); }
    int SetFisheyeLinkParam(int port, const Nexa::FisheyeLinkParam* param) override
    {
        return m_inner->SetFisheyeLinkParam(port, param);
    }
    int StopFisheyeLink(int port) override { return m_inner->StopFisheyeLink(port); }
    int SetFisheyeLinkRegion(int port, int mode, const Nexa::FisheyeLinkPointSet* points,
                             Nexa::FisheyeLinkRegion* out) override
    {
        return m_inner->SetFisheyeLinkRegion(port, mode, points, out);
    }
    int FisheyeLinkLocate(int port, Nexa::FisheyeLinkScale* scale) override
    {
        return m_inner->FisheyeLinkLocate(port, scale);
    }
    int GetFisheyeLinkPoint(int port, int index, const Nexa::FisheyeLinkLocateInfo* locate, int32_t* x, int32_t* y,
                            int32_t* z) override
    {
        return m_inner->GetFisheyeLinkPoint(port, index, locate, x, y, z);
    }
    int GetFisheyeCircle(int port, int* radius, int* centreX, int* centreY, int* width, int* height) override
    {
        return m_inner->GetFisheyeCircle(port, radius, centreX, centreY, width, height);
    }
    int FisheyeTranslatePoint(int port, int region, int nx, int ny, int* x, int* y) override
    {
        return m_inner->FisheyeTranslatePoint(port, region, nx, ny, x, y);
    }
    int SetSnapMode(int port, bool on) override { return m_inner->SetSnapMode(port, on); }
    int SnapPicture(int port, const char* frame, int size, int width, int height, int frameType, int quality,
                    const char* path, int format) override
    {
        return m_inner->SnapPicture(port, frame, size, width, height, frameType, quality, path, format);
    }
    int GetVideoSize(int port, int* width, int* height) override { return m_inner->GetVideoSize(port, width, height); }
    int CaptureFrameForRecord(int port, char* buffer, int size, int* written, int format) override
    {
        return m_inner->CaptureFrameForRecord(port, buffer, size, written, format);
    }
    int SetPicSplitMode(int port, int type) override { return m_inner->SetPicSplitMode(port, type); }
    int SetPicSplitRegions(int port, const std::vector<QRectF>& regions) override
    {
        return m_inner->SetPicSplitRegions(port, regions);
    }
    QImage GetShownFrame(int port) const override { return m_inner->GetShownFrame(port); }
    int GetPortCount() const override { return m_inner->GetPortCount(); }

private:
    Nexa::IRenderComponent* m_inner;
    bool m_fake = false;
    int m_fakeResult = 0;
    int m_fakeWidth = 0;
    int m_fakeHeight = 0;
};
