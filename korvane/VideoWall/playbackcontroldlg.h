#pragma once

#include <cstdint>
#include <vector>
#include <QString>

#include "lxgui/lxdialog.h"
#include "meridlogic/videowallrecords.h"

class QLabel;
class QTimer;
class QToolButton;
class PlayBackManager;
class TimeProgressBar;
class VideoWallSpeedCtrlButton;
class VideoWallStreamComboBox;
class WaitingWidget;

namespace LXGUI {
class LXComboBox;
class LXDateTimeCalendar;
class LXRadioButton;
} // namespace LXGUI
namespace Facetta {
class LXImpPushButton;
class LXVolumeButton;
} // namespace Facetta

// "Playback Control" of one wall window: searches the recordings of the window's source within one day,
// shows them on the time bar and steers the replay that the wall's decoder plays. Every request goes to the
// video-wall logic module; its answers come back through the dialog's own PlayBackManager and change what
// the dialog shows. Closing the dialog leaves the replay on the wall as it is.
class PlayBackControlDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    PlayBackControlDlg(qint64 iDevID, const QString& strCompositeID, int iWindowID, QWidget* parent = nullptr);
    ~PlayBackControlDlg() override;

    void SetVideoWallSource(const MeridLogic::VideoWallSource_t& source);

    int64_t ReplayHandle() const { return m_iReplayHandle; }
    bool IsStartsAnew() const { return m_bStartsAnew; }
    bool IsReplayActive() const { return m_bReplayActive; }
    QTimer* PollTimer() const { return m_pPollTimer; }
    WaitingWidget* Waiting() const { return m_pWaiting; }
    PlayBackManager* Relay() const { return m_pPlayBackManager; }

protected slots:
    void OnBtnSearchClicked();
    void OnPlayOperateBtnsClicked();
    void OnSignalSpeedChanged(float speed);
    void OnSeekPlay(uint iTime);
    void OnTimeOut();
    void OnSignalSoundOpened(bool bSoundOn);
    void OnSignalVolumeValueChanged(int iVolume);
    void OnDealWithGetReplayInstance(int iResult, int64_t iDevID, QString CompositeID, int iWindowID,
                                     int64_t iHandle);
    void OnDealWithOpenReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void OnDealWithGetReplayList(int iResult, int64_t iDevID, int64_t iReplayID,
                                 std::vector<MeridLogic::VideoWallReplayList_t> vecList);
    void OnDealWithReplayOperate(int iResult, int64_t iDevID, int64_t iReplayID, int iPlayType);
    void OnDealWithSeekReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void OnDealWithStepReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void OnDealWithlGetReplayTime(int iResult, int64_t iDevID, int64_t iReplayID, int64_t iDateTime);
    void OnDealWithlGetReplayStatus(int iResult, int64_t iDevID, int64_t iReplayID, int iStatus);
    void OnDealWithlGetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID, float fSpeed);
    void OnDealWithSetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID);
    void OnDealWithGetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID, int iVolume);
    void OnDealWithSetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID);

private:
    void SetupUi();
    void InitConnections();
    void SetPlayButtonState(const QString& objectName, const QString& toolTip);
    bool IsCurrentReplay(int64_t iDevID, int64_t iReplayID) const;
    // Status, volume and speed, in that order.
    void AskReplayState();
    void SetPlayControlsEnabled(bool bEnabled);
    void Notify(const QString& text);
    // The module's record type bits of the types ticked in the record-type box.
    int CheckedRecordTypes() const;

    int64_t m_iDevID;
    QString m_strCompositeID;
    int m_iWindowID;
    MeridLogic::VideoWallSource_t m_stSource;
    PlayBackManager* m_pPlayBackManager = nullptr;
    int64_t m_iReplayHandle = 0;
    bool m_bStartsAnew = true;
    bool m_bReplayActive = false;
    QTimer* m_pPollTimer = nullptr;
    WaitingWidget* m_pWaiting = nullptr;

    QLabel* labelRecordType = nullptr;
    LXGUI::LXRadioButton* radLocalRecord = nullptr;
    LXGUI::LXRadioButton* radRemoteRecord = nullptr;
    VideoWallStreamComboBox* cmbRecordType = nullptr;
    Facetta::LXImpPushButton* btnSearch = nullptr;
    QLabel* labelStreamType = nullptr;
    LXGUI::LXComboBox* cmbScreamType = nullptr;
    QLabel* labelTime = nullptr;
    LXGUI::LXDateTimeCalendar* dateTimeEditWidget = nullptr;
    TimeProgressBar* wgtTimeProgress = nullptr;
    QWidget* wgtToolBar = nullptr;
    QToolButton* btnPlay = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnSingleAhead = nullptr;
    VideoWallSpeedCtrlButton* btnSpeed = nullptr;
    Facetta::LXVolumeButton* btnVolume = nullptr;
};
