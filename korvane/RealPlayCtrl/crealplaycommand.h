#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class QPicAccessCtrl;
class QRealMonitorDlg;
class QRealPlayCtrl;
class QWidget;

// Runs the commands of the live-view page's window menu, fisheye popups and hover buttons on the window
// selected in the page's video area (a single picture may aim at another window). Owned by the page; the
// four pointers it works with belong to the page or the application. Also hears the results of the
// continuous captures it started, which the snapshot control hands on on the GUI thread.
class CRealPlayCommand : public Nexa::IPicAccessListener
{
public:
    // The command numbers carried as menu-entry data.
    enum Command {
        CMD_FULLSCREEN = 1,
        CMD_CLOSE_VIDEO = 2,
        CMD_CLOSE_ALL_VIDEO = 3,
        CMD_LOCAL_RECORD = 4,
        CMD_REMOTE_TALK = 5,
        CMD_CAPTURE_PICTURE = 6,
        CMD_CONTINUE_CAPTURE = 7,
        CMD_MAIN_STREAM = 9,
        CMD_ASSIST_STREAM = 10,
        CMD_ASSIST_STREAM2 = 11,
        CMD_IMAGE_ADJUST = 18,
        CMD_AUDIO = 19,
        CMD_TALK = 20,
        CMD_INSTANT_REPLAY = 22,
        CMD_PLAYBACK = 23,
        CMD_IVS_RULE = 24,
        CMD_IVS_OBJECT = 26,
        CMD_FISHEYE_INSTALL_FIRST = 27, // 27, 28, 29: install type 1, 0, 2
        CMD_FISHEYE_INSTALL_LAST = 29,
        CMD_SCALE_FIRST = 30, // 30 to 40: scale type 0 to 10
        CMD_SCALE_LAST = 40,
        CMD_FISHEYE_MODE_FIRST = 43, // 43 to 57: display mode 0 to 14
        CMD_FISHEYE_MODE_LAST = 57,
        CMD_VIDEO_SPLIT_FIRST = 58, // 58, 59, 60: video split mode 0, 1, 2
        CMD_VIDEO_SPLIT_LAST = 60,
        CMD_CROWD_MAP = 61,
    };

    CRealPlayCommand();
    ~CRealPlayCommand() override;

    // -1 and nothing stored when any argument is null, else 0.
    int Init(QRealPlayCtrl* playCtrl, QPicAccessCtrl* picAccessCtrl, QWidget* colorAdjustCtrl,
             QRealMonitorDlg* page);
    int UnInit();
    // The window of the next single picture; -1 the selected one.
    void SetTargetWnd(int wnd);
    void ExecuteCommand(int command);

    // --- Window commands ---
    void FullScreen();
    void CloseVideo();
    void CloseAllVideo();
    void SwitchLocalRecord();
    void SwitchRemoteTalk();
    void CapturePicture();
    void ContinueCapture();
    void SwitchToMainStream();
    void SwitchToAssistStream();
    void SwitchToAssistStream2();
    void ShowImageAdjust();
    void SwitchAudio();
    void SwitchTalk();
    void SwitchInstantReplay();
    void OpenPlayback();
    void SwitchIvsRule();
    void SwitchIvsObject();
    void SetFisheyeInstallType(int installType);
    void SetScaleType(int scaleType);
    void SetFisheyeDisplayMode(int displayMode);
    void SetVideoSplitMode(int mode);
    void SwitchCrowdMap();
    // Plays a saved view in the playback module.
    void PlaybackByView(int groupId, int itemId);

    // --- Capture results (Nexa::IPicAccessListener) ---
    int OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result) override;
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override;
    int OnPictureNotify(int requestId, int kind) override;

private:
    QRealPlayCtrl* m_playCtrl = nullptr;
    QPicAccessCtrl* m_picAccessCtrl = nullptr;
    QWidget* m_colorAdjustCtrl = nullptr;
    QRealMonitorDlg* m_page = nullptr;
    // Continuous captures asked for and not yet reported: request id, the folder the pictures go to.
    QHash<int, QString> m_pendingCaptures;
    int m_targetWnd = -1;
    wkl::DMutex m_lock;
};
