#pragma once

#include <QFrame>

class CustomSplit;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;

namespace MeridComponent {
class SplitToolBar;
}

// The widgets of the playback control toolbar, by the object names the playback pages reach them by.
struct PlayCtrlToolBarForm
{
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* btnDownloadDlg = nullptr;
    QPushButton* btnCutDownload = nullptr;
    QPushButton* btnSmartSearch = nullptr;
    QPushButton* btnModifySearch = nullptr;
    QPushButton* btnExitSearch = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnOpenLocalRecord = nullptr;
    QPushButton* btnSyncPlay = nullptr;
    QPushButton* btnDaofang = nullptr;
    QPushButton* btnPalyPause = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnPreviousFrame = nullptr;
    QPushButton* btnNextFrame = nullptr;
    QPushButton* btnFastPlay = nullptr;
    QPushButton* btnVoice = nullptr;
    MeridComponent::SplitToolBar* wgtSplitBar = nullptr;
    QPushButton* btnFullScreen = nullptr;
    QButtonGroup* buttonGroup = nullptr;
};

// The strip of buttons under the time bar of the record players: split choice, play controls, speed and
// volume, search, clip, export and full screen. It decides nothing about playback: it turns split choices
// into split-mode codes, wraps some clicks into its signals and leaves the other buttons to its owner.
class PlayCtrlToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit PlayCtrlToolBar(QWidget* parent = nullptr);
    ~PlayCtrlToolBar() override;

    void SetPlayPauseEnabled(bool enabled);
    void SetStopEnabled(bool enabled);
    void SetPreviousFrameEnabled(bool enabled);
    void SetNextFrameEnabled(bool enabled);
    CustomSplit* GetSplitPopup() const { return m_splitPopup; }
    // The speed button's tool tip for a speed text ("1/8X" .. "8X"); empty for another text.
    static QString SpeedToolTip(const QString& speedText);
    // Shows the owner's speed slider, or its volume slider, just above the speed or the volume button.
    void ShowAboveSpeedButton(QWidget* popup) const;
    void ShowAboveVoiceButton(QWidget* popup) const;

    PlayCtrlToolBarForm ui;

signals:
    void SignalSyncPlay();
    void SignalPlaybackResverse();
    void SignalStop();
    void SignalPreviousFrame();
    void SignalFullScreen();
    void sgnOnNormalSplit(int nIndex);
    void sgnOnCustomSplit(int nIndex);
    void SignalBtnSSClick();
    void SignalBtnSSModifyClick();
    void SignalBtnExitSSClick();

public slots:
    void OnNormalSplit(int iSplit);
    void OnCustomSplit(int iIndex);
    void OnCustom();
    void OnEditSplit();
    void OnLikeSplit(int likeType, int windowCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupUi();
    void ShowLikeSplits();

    static constexpr int kLikeCount = 3;

    CustomSplit* m_splitPopup = nullptr;
    int m_likeSlot = 0;
    int m_likeSplits[kLikeCount] = {4, 9, 16};
};
