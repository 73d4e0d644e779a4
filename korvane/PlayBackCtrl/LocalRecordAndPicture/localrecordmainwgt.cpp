#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "System/qsystem.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/splittoolbar.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxslider.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kPlayTickMs = 100;
const int kOpenSettleMs = 150;
const int kOpenVolume = 62;

// Pages that may still hear from the render component's threads: a callback queued before a page went must
// not reach it afterwards.
std::mutex g_pagesMutex;
std::set<const LocalRecordMainWgt*> g_pages;

// The device identifier text of a record: the first field of its channel identifier.
QString DeviceIdText(const Nexa::LocalRecordInfo_t& record)
{
    const QString channelId = QString::fromUtf8(record.szChannelId);
    const QStringList fields = channelId.split(QLatin1Char('$'));
    return fields.size() >= 4 ? fields.first() : QString();
}

void CopyText(char* target, size_t size, const QByteArray& text)
{
    const size_t length = std::min(size - 1, size_t(text.size()));
    std::copy(text.constData(), text.constData() + length, target);
    target[length] = '\0';
}
} // namespace

LocalRecordMainWgt::LocalRecordMainWgt(QWidget* parent) : QWidget(parent)
{
    {
        std::lock_guard<std::mutex> lock(g_pagesMutex);
        g_pages.insert(this);
    }
    SetupUi();

    // The play state, the components of the application and the zoom manager.
    m_playState.hWnd = m_pVideoPlayDlg->GetWndHandle(0);
    QTalClientApp& app = TalClientApp();
    m_pRender = app.m_pRenderComponent;
    m_pIvsDraw = app.m_pIvsDrawComponent;
    m_pTalk = app.m_pTalkStreamComponent;
    m_pPicAccessCtrl = app.m_pPicAccessCtrl;
    m_pZoomManager = new CEZoomManager;
    m_pZoomManager->SetVideoPlayDlg(m_pVideoPlayDlg->GetVideoWindow());
    if (m_pRender != nullptr) {
        m_pZoomManager->SetRenderComponent(m_pRender);
        m_pRender->RegisterNotify(&LocalRecordMainWgt::OnRenderNotify, this);
    }
    m_defaultPicture.load(QStringLiteral("./Skin/theme1/playback/Local_Record_def.png"));

    // While a drag runs, the outlines follow whenever the event loop is idle.
    m_fishOutlineTimer.setParent(this);
    m_fishOutlineTimer.setInterval(0);
    connect(&m_fishOutlineTimer, &QTimer::timeout, this, [this] { OnRefreshFishPointLine(0); });
    m_fishScaleTimer.setParent(this);
    m_fishScaleTimer.setInterval(500);
    connect(&m_fishScaleTimer, &QTimer::timeout, this, &LocalRecordMainWgt::OnSetOriginalScale);
    m_fishScaleTimer.start();
    ConnectSignals();
    InitContextMenu();
    UpdateControlStates();
}

LocalRecordMainWgt::~LocalRecordMainWgt()
{
    // The video area is hidden and destroyed by the base class after this body: its reports must not reach
    // a page that is gone.
    if (m_pVideoPlayDlg != nullptr)
        disconnect(m_pVideoPlayDlg, nullptr, this, nullptr);
    {
        std::lock_guard<std::mutex> lock(g_pagesMutex);
        g_pages.erase(this);
    }
    StopPlay();
    m_fishOutlineTimer.stop();
    m_fishScaleTimer.stop();
    m_pVideoPlayDlg->RemovePlayCtrlListener(this);
    if (m_pRender != nullptr)
        m_pRender->UnregisterNotify(&LocalRecordMainWgt::OnRenderNotify, this);
    if (m_pPicAccessCtrl != nullptr && m_pPicAccessCtrl->parentWidget() == m_pVideoPlayDlg)
        m_pPicAccessCtrl->setParent(nullptr);
    delete m_pZoomManager;
}

void LocalRecordMainWgt::SetupUi()
{
    m_pVideoPlayDlg = new QVideoPlayDlg(this);
    const QDate today = QDate::currentDate();
    m_pTimeProgressBar =
        new TimeProgressBar(QDateTime(today, QTime(11, 0, 0)), QDateTime(today, QTime(12, 0, 0)), this);
    m_pTimeProgressBar->setFixedHeight(40);
    m_pTimeProgressBar->SetDragSeek(false);
    m_pTimeProgressBar->SetScaleEnabled(false);

    m_pPlayCtrlToolBar = new PlayCtrlToolBar(this);
    m_pPlayCtrlToolBar->ui.wgtSplitBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pVideoPlayDlg, 1);
    layout->addWidget(m_pTimeProgressBar);
    layout->addWidget(m_pPlayCtrlToolBar);

    m_pSpeedSlider = new SliderPopupWidget(this);
    m_pSpeedSlider->hide();
    m_pVoiceSlider = new SliderPopupWidget(this);
    m_pVoiceSlider->hide();

    PlayCtrlToolBarForm& bar = m_pPlayCtrlToolBar->ui;
    bar.btnSmartSearch->hide();
    bar.btnSyncPlay->hide();
    bar.btnCutDownload->hide();
    bar.btnPalyPause->setCheckable(true);
    bar.btnPalyPause->setChecked(true);
    bar.btnDaofang->setCheckable(true);
    bar.btnDaofang->setChecked(true);
    LXGUI::LXSlider* speed = m_pSpeedSlider->m_pSlider;
    speed->setRange(0, 6);
    speed->setPageStep(1);
    speed->setTracking(false);
    speed->setValue(3);
    bar.btnFastPlay->setText(QStringLiteral("1X"));
    LXGUI::LXSlider* voice = m_pVoiceSlider->m_pSlider;
    voice->setRange(0, 100);
    voice->setPageStep(1);
    voice->setTracking(false);
    voice->setValue(0);
    bar.btnVoice->setToolTip(tr("No Voice"));

    const int buttons[3] = {1, 4, 6};
    m_pVideoPlayDlg->SetShowBtns(buttons, 3);
    SetTitle(QString());
    m_pVideoPlayDlg->AddPlayCtrlListener(this);
    m_pVideoPlayDlg->SetSplitNum(1);
    m_pVideoPlayDlg->SetWndScaleType(0, 0, 0, 0);
}

void LocalRecordMainWgt::ConnectSignals()
{
    PlayCtrlToolBarForm& bar = m_pPlayCtrlToolBar->ui;
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalFullScreen, this, &LocalRecordMainWgt::OnFullScreen);
    const QList<QPushButton*> played = {bar.btnPalyPause,  bar.btnStop,   bar.btnPreviousFrame,
                                        bar.btnNextFrame, bar.btnDaofang, bar.btnOpenLocalRecord};
    for (QPushButton* button : played)
        connect(button, &QPushButton::clicked, this, &LocalRecordMainWgt::OnBtnClicked);
    connect(bar.btnSave, &QPushButton::clicked, this, &LocalRecordMainWgt::OnExportRecords);
    connect(bar.btnDownloadDlg, &QPushButton::clicked, this, &LocalRecordMainWgt::OnShowLocalExportDlg);
    connect(this, &LocalRecordMainWgt::SignalPictureSize, this, &LocalRecordMainWgt::OnPictureSize);
    connect(this, &LocalRecordMainWgt::SignalFileRefDone, this, &LocalRecordMainWgt::OnFileRefDone);
    connect(this, &LocalRecordMainWgt::SignalFileTime, this, &LocalRecordMainWgt::OnFileTime);
    connect(m_pTimeProgressBar, &TimeProgressBar::SignalClicked, this, &LocalRecordMainWgt::OnPlayRecordBySeek);
    connect(this, &LocalRecordMainWgt::SignalFisheyeStreamOccur, this, &LocalRecordMainWgt::OnReOpenFisheye);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnKeyPressed, this, &LocalRecordMainWgt::OnKeyPressed);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnRefreshVideo, this, &LocalRecordMainWgt::OnRefreshVideo);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnOnMouseWheel, this, &LocalRecordMainWgt::OnMouseWheel);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnEnterEvent, this, &LocalRecordMainWgt::OnEnterEvent);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnLeaveEvent, this, &LocalRecordMainWgt::OnLeaveEvent);
    connect(m_pSpeedSlider->m_pSlider, &QSlider::valueChanged, this, &LocalRecordMainWgt::OnSliderSpeedValueChanged);
    connect(m_pVoiceSlider->m_pSlider, &QSlider::valueChanged, this, &LocalRecordMainWgt::OnSliderVoiceValueChanged);
    connect(bar.btnFastPlay, &QPushButton::clicked, this, &LocalRecordMainWgt::OnShowPlaySpeedCtrl);
    connect(bar.btnVoice, &QPushButton::clicked, this, &LocalRecordMainWgt::OnShowPlayVoiceCtrl);
}

QPushButton* LocalRecordMainWgt::Button(const char* name) const
{
    return m_pPlayCtrlToolBar->findChild<QPushButton*>(QLatin1String(name));
}

QWidget* LocalRecordMainWgt::PlayWnd() const
{
    return reinterpret_cast<QWidget*>(quintptr(m_playState.hWnd));
}

void LocalRecordMainWgt::SetTitle(const QString& title)
{
    m_strTitle = title;
    m_pVideoPlayDlg->SetBtnTitle(title);
}

void LocalRecordMainWgt::Notify(const QString& title, const QString& text)
{
    TalClientApp().AddNotification(title, text, 1);
}

QString LocalRecordMainWgt::SpeedText(int level)
{
    if (level > 3)
        return QStringLiteral("%1X").arg(1 << (level - 3));
    if (level < 3)
        return QStringLiteral("1/%1X").arg(1 << (3 - level));
    return QStringLiteral("1X");
}

// --- the local record query -------------------------------------------------------------------------------

void LocalRecordMainWgt::OnLocalRecordResult(std::map<int, Nexa::LocalRecordInfo_t>* records)
{
    if (records != nullptr) {
        for (const auto& entry : *records)
            m_recordList[entry.first] = entry.second;
    }
    m_pVideoPlayDlg->SetWndPixmap(0, m_recordList.empty() ? QPixmap() : m_defaultPicture, false);
    UpdateControlStates();
}

void LocalRecordMainWgt::OnClickLocalRecord(int recordNo)
{
    m_nCurrentKey = recordNo;
    UpdateControlStates();
}

void LocalRecordMainWgt::OnDoubleClickLocalRecord(int recordNo)
{
    StopPlay();
    const auto it = m_recordList.find(recordNo);
    if (it == m_recordList.end())
        return;
    m_currentRecord = it->second;
    SetCurrentFile(m_currentRecord);
    m_nCurrentKey = recordNo;
    SetForwardPlay();
    m_playState.nIvsRuleShow = 1;
    m_playState.nIvsObjShow = 1;
    StartPlay();
}

void LocalRecordMainWgt::SetCurrentFile(const Nexa::LocalRecordInfo_t& record)
{
    // Records of this program are opened in mode 1.
    m_playState.nOpenMode = 1;
    QString folder = QString::fromUtf8(record.szDirectory);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QString::fromUtf8(record.szFileName);
    m_playState.strFilePath = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void LocalRecordMainWgt::OnCheckedLocalRecordItem(int key, bool checked)
{
    const auto it = std::find(m_checkedKeys.begin(), m_checkedKeys.end(), key);
    if (checked && it == m_checkedKeys.end())
        m_checkedKeys.push_back(key);
    else if (!checked && it != m_checkedKeys.end())
        m_checkedKeys.erase(it);
}

// --- buttons ------------------------------------------------------------------------------------------------

void LocalRecordMainWgt::OnBtnClicked()
{
    PlayCtrlToolBarForm& bar = m_pPlayCtrlToolBar->ui;
    QObject* button = sender();
    if (button == bar.btnPalyPause) {
        switch (m_playState.nState) {
        case LocalPlayState::Stopped: {
            const auto it = m_recordList.find(m_nCurrentKey);
            if (it == m_recordList.end()) {
                qDebug("%s, can't find record, id:%d\n", "LocalRecordMainWgt::OnBtnClicked", m_nCurrentKey);
                // The button keeps the look of a stopped page.
                bar.btnPalyPause->setChecked(true);
                return;
            }
            m_currentRecord = it->second;
            SetCurrentFile(m_currentRecord);
            SetForwardPlay();
            StartPlay();
            bar.btnPalyPause->setChecked(m_playState.nState != LocalPlayState::Playing);
            break;
        }
        case LocalPlayState::Playing:
            m_playState.nState = LocalPlayState::Paused;
            if (m_pRender != nullptr && m_pRender->Pause(m_playState.nPort) < 0)
                Notify(tr("Tips"), tr("Pause Play failed!"));
            bar.btnPalyPause->setChecked(true);
            UpdateControlStates();
            break;
        default:
            if (m_bForward)
                SetForwardPlay();
            else
                SetBackwardPlay();
            StartPlay();
            bar.btnPalyPause->setChecked(m_playState.nState != LocalPlayState::Playing);
            break;
        }
    } else if (button == bar.btnStop) {
        StopPlay();
    } else if (button == bar.btnPreviousFrame) {
        StepFrame(false);
    } else if (button == bar.btnNextFrame) {
        StepFrame(true);
    } else if (button == bar.btnDaofang) {
        m_bForward = !m_bForward;
        if (m_bForward)
            SetForwardPlay();
        else if (SetBackwardPlay() != 0)
            m_bForward = true;
    } else if (button == bar.btnOpenLocalRecord) {
        OnOpenLocalFiles();
    }
}

void LocalRecordMainWgt::StepFrame(bool forward)
{
    if (m_playState.nState == LocalPlayState::Stopped || m_pRender == nullptr) {
        UpdateControlStates();
        return;
    }
    m_playState.nState = LocalPlayState::SingleFrame;
    const int port = m_playState.nPort;
    if ((forward ? m_pRender->StepForward(port) : m_pRender->StepBackward(port)) < 0) {
        Notify(tr("Tips"), forward ? tr("Play ahead onebyone failed!") : tr("Play back onebyone failed!"));
        return;
    }
    SetSpeedLevelQuietly(3);
    m_pPlayCtrlToolBar->ui.btnFastPlay->setText(SpeedText(3));
    UpdateControlStates();
}

void LocalRecordMainWgt::SetSpeedLevelQuietly(int level)
{
    LXGUI::LXSlider* slider = m_pSpeedSlider->m_pSlider;
    disconnect(slider, &QSlider::valueChanged, this, &LocalRecordMainWgt::OnSliderSpeedValueChanged);
    slider->setValue(level);
    connect(slider, &QSlider::valueChanged, this, &LocalRecordMainWgt::OnSliderSpeedValueChanged);
}

void LocalRecordMainWgt::SetForwardPlay()
{
    if (m_pRender != nullptr && m_playState.nPort != 0)
        m_pRender->SetPlayDirection(m_playState.nPort, 0);
    m_playState.nBackward = 0;
    m_bForward = true;
    m_pPlayCtrlToolBar->ui.btnDaofang->setChecked(true);
    UpdateControlStates();
    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule) {
        SetIvsRuleShow(0, true);
        SetIvsObjShow(0, true);
    }
}

int LocalRecordMainWgt::SetBackwardPlay()
{
    if (m_pRender == nullptr)
        return -1;
    const int answer = m_pRender->SetPlayDirection(m_playState.nPort, 1);
    if (answer != 0)
        return answer;
    m_playState.nBackward = 1;
    m_pPlayCtrlToolBar->ui.btnDaofang->setChecked(false);
    UpdateControlStates();
    SetIvsRuleShow(0, false);
    SetIvsObjShow(0, false);
    return 0;
}

// --- starting and stopping ----------------------------------------------------------------------------------

int LocalRecordMainWgt::StartPlay()
{
    if (m_pRender == nullptr)
        return -1;
    switch (m_playState.nState) {
    case LocalPlayState::Playing:
        return -1;
    case LocalPlayState::Paused:
        if (m_pRender->Resume(m_playState.nPort) < 0) {
            Notify(tr("Tips"), tr("Start Play failed!"));
            return -1;
        }
        m_playState.nState = LocalPlayState::Playing;
        break;
    case LocalPlayState::SingleFrame:
        if (m_pRender->NormalSpeed(m_playState.nPort) < 0) {
            Notify(tr("Tips"), tr("Start Play failed!"));
            return -1;
        }
        m_playState.nState = LocalPlayState::Playing;
        m_playState.nSpeedLevel = 3;
        if (m_nPlayTimer != -1)
            killTimer(m_nPlayTimer);
        m_nPlayTimer = startTimer(kPlayTickMs);
        break;
    default:
        if (OpenCurrentFile() != 0)
            return -1;
        break;
    }
    m_pVideoPlayDlg->SetWndUpdatesEnabled(0, false);
    UpdateControlStates();
    return 0;
}

int LocalRecordMainWgt::OpenCurrentFile()
{
    PlayCtrlToolBarForm& bar = m_pPlayCtrlToolBar->ui;
    m_playState.bFileIndexReady = false;
    int port = 0;
    if (m_pRender->OpenPort(m_playState.nOpenMode, PlayWnd(), &port) < 0) {
        if (port > 0)
            m_pRender->ReleasePort(port);
        Notify(tr("Tips"), tr("Start Play failed!"));
        return -1;
    }
    if (m_pIvsDraw != nullptr) {
        void* handle = m_pRender->GetPortHandle(port);
        m_pIvsDraw->OpenDrawPort(port, PlayWnd(), handle, 0);
        m_pIvsDraw->RefreshDraw(port, false);
        m_pRender->RegisterDrawFun(port, m_pIvsDraw->GetDrawFunction(), m_pIvsDraw->GetDrawUser(port));
        m_pRender->SetIvsDrawer(port, m_pIvsDraw->GetDrawHandler(), m_pIvsDraw);
        m_pRender->SetDecodeCallback(port, &LocalRecordMainWgt::OnFisheyeDecoded, this);
        m_pRender->StartRender(port);
    }
    m_pRender->BuildFileIndex(port);
    m_pRender->SetFileTimeCallback(port, &LocalRecordMainWgt::GetFileTimeStartAndEndTimeCallback, this);
    if (m_pRender->PlayFile(port, m_playState.strFilePath.toLocal8Bit().constData()) < 0) {
        if (m_pIvsDraw != nullptr)
            m_pIvsDraw->CloseDrawPort(port);
        m_pRender->ReleasePort(port);
        Notify(tr("Tips"), tr("Start Play failed!"));
        return -1;
    }
    m_playState.nPort = port;

    if (m_nPlayTimer != -1)
        killTimer(m_nPlayTimer);
    m_nPlayTimer = startTimer(kPlayTickMs);
    // The component settles on the file before the page goes on.
    QThread::msleep(kOpenSettleMs);
    m_pZoomManager->AddPort(PlayWnd(), port);
    m_playState.nSpeedLevel = 3;
    SetSpeedLevelQuietly(3);
    bar.btnFastPlay->setText(SpeedText(3));
    m_playState.nVolume = kOpenVolume;
    m_pVoiceSlider->m_pSlider->blockSignals(true);
    m_pVoiceSlider->m_pSlider->setValue(0);
    m_pVoiceSlider->m_pSlider->blockSignals(false);
    bar.btnVoice->setChecked(false);
    bar.btnVoice->setToolTip(tr("No Voice"));
    m_playState.nState = LocalPlayState::Playing;
    if (m_pIvsDraw != nullptr && !QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule) {
        SetIvsRuleShow(0, false);
        SetIvsObjShow(0, false);
    }
    m_playState.bSoundOff = true;
    bar.btnPalyPause->setChecked(false);
    return 0;
}

int LocalRecordMainWgt::StopPlay()
{
    if (m_playState.nState == LocalPlayState::Stopped || m_pRender == nullptr)
        return -1;
    const int port = m_playState.nPort;
    if (m_playState.nBackward == 1) {
        m_bForward = true;
        m_playState.nBackward = 0;
    }
    StopFisheyeView(port, 0, false);
    if (!m_playState.bSoundOff) {
        m_pRender->CloseSound(port, 0);
        m_playState.bSoundOff = true;
    }
    if (m_pRender->Stop(port) < 0 || m_pRender->CloseFile(port) < 0) {
        Notify(tr("Tips"), tr("Stop Play failed!"));
        return -1;
    }
    m_pRender->ReleasePort(port);
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->CloseDrawPort(port);
    m_playState.nPort = 0;
    m_playState.nState = LocalPlayState::Stopped;
    m_playState.nSpeedLevel = 3;
    SetSpeedLevelQuietly(3);
    m_pPlayCtrlToolBar->ui.btnFastPlay->setText(SpeedText(3));
    if (m_nPlayTimer != -1) {
        killTimer(m_nPlayTimer);
        m_nPlayTimer = -1;
    }
    m_pVideoPlayDlg->SetWndUpdatesEnabled(0, true);
    SetTitle(QString());
    m_pVideoPlayDlg->SetBtnsEnabled(false, 0, 0);
    m_pZoomManager->RemovePort(PlayWnd());
    UpdateControlStates();
    return 0;
}

// --- controls -----------------------------------------------------------------------------------------------

void LocalRecordMainWgt::UpdateControlStates()
{
    PlayCtrlToolBarForm& bar = m_pPlayCtrlToolBar->ui;
    const int state = m_playState.nState;
    const bool open = state != LocalPlayState::Stopped;
    const bool playing = state == LocalPlayState::Playing;
    if (!open) {
        bar.btnPalyPause->setChecked(true);
        bar.btnPalyPause->setEnabled(m_nCurrentKey >= 0);
        if (m_playState.nDigitalZoom != 0) {
            // The window leaves its zoom pointer mode with the video.
            m_pVideoPlayDlg->SetBtnState(4, false);
            m_pVideoPlayDlg->SetWndEZoom(0, false);
        }
        m_playState.nDigitalZoom = 0;
    } else {
        bar.btnPalyPause->setChecked(!playing);
        bar.btnPalyPause->setEnabled(true);
    }
    bar.btnStop->setEnabled(open);
    bar.btnPreviousFrame->setEnabled(open);
    bar.btnNextFrame->setEnabled(open);
    bar.btnDaofang->setEnabled(playing);
    bar.btnVoice->setEnabled(playing);
    bar.btnFastPlay->setEnabled(playing);
    m_pSpeedSlider->m_pSlider->setEnabled(playing);
    m_pVoiceSlider->m_pSlider->setEnabled(playing);
    for (QPushButton* button : {bar.btnPalyPause, bar.btnDaofang, bar.btnVoice}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    bar.btnPalyPause->setToolTip(bar.btnPalyPause->isChecked() ? tr("Play") : tr("Pause"));
    bar.btnDaofang->setToolTip(bar.btnDaofang->isChecked() ? tr("Backward") : tr("Playback"));
}

void LocalRecordMainWgt::OnSliderSpeedValueChanged(int level)
{
    if (m_playState.nState != LocalPlayState::Stopped && m_pRender != nullptr) {
        const int port = m_playState.nPort;
        while (m_playState.nSpeedLevel != level) {
            if (m_playState.nState == LocalPlayState::SingleFrame) {
                // Leaving single frames plays at normal speed again: the steps count from there.
                m_pRender->NormalSpeed(port);
                m_playState.nState = LocalPlayState::Playing;
                m_playState.nSpeedLevel = 3;
                UpdateControlStates();
                continue;
            }
            if (level > m_playState.nSpeedLevel) {
                m_pRender->Fast(port);
                ++m_playState.nSpeedLevel;
            } else {
                m_pRender->Slow(port);
                --m_playState.nSpeedLevel;
            }
        }
    }
    m_playState.nSpeedLevel = level;
    m_pPlayCtrlToolBar->ui.btnFastPlay->setText(SpeedText(level));
}

void LocalRecordMainWgt::OnSliderVoiceValueChanged(int value)
{
    if (m_playState.nState == LocalPlayState::Stopped || m_pRender == nullptr)
        return;
    QPushButton* voice = m_pPlayCtrlToolBar->ui.btnVoice;
    const int port = m_playState.nPort;
    if (m_playState.bSoundOff) {
        if (m_pRender->OpenSound(port, 0) != 0) {
            Notify(tr("Prompt"), tr("Open audio failed!"));
            return;
        }
        m_playState.bSoundOff = false;
        voice->setChecked(true);
    }
    m_pRender->SetVolume(port, VolumeValue(value));
    m_playState.nVolume = value;
    if (value > 0) {
        voice->setChecked(true);
        voice->setToolTip(QString::number(value) + QLatin1Char('%'));
        m_playState.bSoundOff = false;
    } else {
        voice->setChecked(false);
        voice->setToolTip(tr("No Voice"));
        m_playState.bSoundOff = true;
    }
    voice->style()->unpolish(voice);
    voice->style()->polish(voice);
}

void LocalRecordMainWgt::ToggleSound()
{
    if (m_pTalk != nullptr) {
        const int talk = m_pTalk->IsTalking();
        if (talk == 1 || talk == 2) {
            Notify(tr("Prompt"), tr("Open audio failed, talk is opening!"));
            return;
        }
    }
    if (m_pRender == nullptr || m_playState.nState == LocalPlayState::Stopped)
        return;
    QPushButton* voice = m_pPlayCtrlToolBar->ui.btnVoice;
    LXGUI::LXSlider* slider = m_pVoiceSlider->m_pSlider;
    const int port = m_playState.nPort;
    if (m_playState.bSoundOff) {
        if (m_pRender->OpenSound(port, 0) != 0) {
            Notify(tr("Prompt"), tr("Open audio failed!"));
            return;
        }
        m_playState.bSoundOff = false;
        m_playState.nVolume = kOpenVolume;
        m_pRender->SetVolume(port, VolumeValue(kOpenVolume));
        voice->setChecked(true);
        voice->setToolTip(QString::number(kOpenVolume) + QLatin1Char('%'));
        slider->blockSignals(true);
        slider->setValue(kOpenVolume);
        slider->blockSignals(false);
    } else {
        if (m_pRender->CloseSound(port, 0) != 0) {
            Notify(tr("Prompt"), tr("Stop audio failed!"));
            return;
        }
        m_playState.bSoundOff = true;
        voice->setChecked(false);
        voice->setToolTip(tr("No Voice"));
        slider->blockSignals(true);
        slider->setValue(0);
        slider->blockSignals(false);
    }
    UpdateControlStates();
}

void LocalRecordMainWgt::OnShowPlaySpeedCtrl()
{
    m_pPlayCtrlToolBar->ShowAboveSpeedButton(m_pSpeedSlider);
}

void LocalRecordMainWgt::OnShowPlayVoiceCtrl()
{
    m_pPlayCtrlToolBar->ShowAboveVoiceButton(m_pVoiceSlider);
}

void LocalRecordMainWgt::OnKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape)
        SetVideoFullScreen(false);
}

void LocalRecordMainWgt::OnRefreshVideo(int) {}

// --- seeking and the file's times ---------------------------------------------------------------------------

void LocalRecordMainWgt::OnPlayRecordBySeek(uint time)
{
    if (m_playState.nState == LocalPlayState::Stopped || m_pRender == nullptr)
        return;
    const int port = m_playState.nPort;
    m_pRender->ResetBuffer(port);
    // Before the file's times are known there is no length to place the click in: it goes to the start. A
    // click outside the file goes to its nearer end.
    float position = 0.0f;
    if (m_nFileDuration > 0) {
        const double share = (double(time) - double(m_nFileStart)) / double(m_nFileDuration);
        position = float(std::clamp(share, 0.0, 1.0));
    }
    m_pRender->SetPlayPos(port, position);
}

void LocalRecordMainWgt::GetFileTimeStartAndEndTimeCallback(int port, uint32_t start, uint32_t end, void* user)
{
    if (user == nullptr || start == 0)
        return;
    std::lock_guard<std::mutex> lock(g_pagesMutex);
    auto* page = static_cast<LocalRecordMainWgt*>(user);
    if (g_pages.count(page) != 0)
        emit page->SignalFileTime(port, start, end);
}

void LocalRecordMainWgt::OnFileTime(int port, uint start, uint end)
{
    if (port != m_playState.nPort)
        return;
    m_nFileDuration = end >= start ? end - start : 0;
    m_nFileStart = start;
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(start);
    const QDateTime finish = QDateTime::fromSecsSinceEpoch(end);
    for (const auto& line : {std::make_pair("local start time", begin), std::make_pair("local end time", finish)}) {
        const QDate d = line.second.date();
        const QTime t = line.second.time();
        WKL_INFO("%s : %d-%d-%d %d:%d:%d", line.first, d.year(), d.month(), d.day(), t.hour(), t.minute(),
                 t.second());
        WKL_INFO("%s(seconds) : %d", line.first, int(line.second.toSecsSinceEpoch()));
    }
    RecordTimeRegion region;
    region.begin = start;
    region.end = end;
    region.type = 0;
    m_pTimeProgressBar->SetRecordList({region}, false);
    m_pTimeProgressBar->SetTimeRange(begin, finish, 0, 0, 0, 0, false);
}

// --- render notifications -----------------------------------------------------------------------------------

int LocalRecordMainWgt::OnRenderNotify(int, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    auto* page = static_cast<LocalRecordMainWgt*>(user);
    if (event->nClass == Nexa::RENDER_CLASS_STATE && event->nKind == Nexa::RENDER_NOTIFY_SIZE)
        emit page->SignalPictureSize(event->nPort, event->nValue1, event->nValue2);
    else if (event->nClass == Nexa::RENDER_CLASS_STATE && event->nKind == Nexa::RENDER_NOTIFY_FILE_INDEX)
        emit page->SignalFileRefDone(event->nPort, event->nResult == 0);
    return 0;
}

int LocalRecordMainWgt::OnFisheyeDecoded(int port, void* user)
{
    std::lock_guard<std::mutex> lock(g_pagesMutex);
    auto* page = static_cast<LocalRecordMainWgt*>(user);
    if (page == nullptr || g_pages.count(page) == 0)
        return -1;
    emit page->SignalFisheyeStreamOccur(port);
    return 0;
}

void LocalRecordMainWgt::OnPictureSize(int port, int width, int height)
{
    if (port != m_playState.nPort || port == 0)
        return;
    m_nPicWidth = width;
    m_nPicHeight = height;
    if (m_nScaleType == 0)
        m_pVideoPlayDlg->SetWndScaleType(0, 0, width, height);
}

void LocalRecordMainWgt::OnFileRefDone(int port, bool ok)
{
    if (port != m_playState.nPort || port == 0)
        return;
    m_playState.bFileIndexReady = ok;
    m_pPlayCtrlToolBar->ui.btnPreviousFrame->setEnabled(ok);
    m_pPlayCtrlToolBar->ui.btnDaofang->setEnabled(ok);
}

// --- the play tick ------------------------------------------------------------------------------------------

void LocalRecordMainWgt::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nPlayTimer || m_pRender == nullptr)
        return;
    const int port = m_playState.nPort;
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    if (m_pRender->GetPlayedTime(port, &year, &month, &day, &hour, &minute, &second) == 8)
        return;
    m_pTimeProgressBar->SetCurrentTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
    double rate = 0;
    int width = 0;
    int height = 0;
    if (m_pRender->GetBitrateInfo(port, &rate) != 0 || m_pRender->GetPictureSize(port, &width, &height) != 0) {
        SetTitle(QString());
        return;
    }
    rate = std::floor(rate * 100) / 100;
    if (rate > 0 && width > 0 && height > 0) {
        SetTitle(QStringLiteral("(%2 kb/s, %3*%4)").arg(rate, 0, 'g', 6).arg(width).arg(height));
        if (width != m_playState.nPicWidth || height != m_playState.nPicHeight) {
            emit SignalPictureSize(port, width, height);
            m_playState.nPicWidth = width;
            m_playState.nPicHeight = height;
        }
    } else {
        SetTitle(QString());
    }
}

void LocalRecordMainWgt::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pIvsDraw != nullptr && m_playState.nFishInstallType != -1 && m_playState.nFishDisplayMode != 0 &&
        m_playState.nFishDisplayMode != 1 && m_playState.nPort != 0)
        m_pIvsDraw->RefreshDraw(m_playState.nPort, false);
}

// --- snapshots ----------------------------------------------------------------------------------------------

int LocalRecordMainWgt::CaptureSnapshot()
{
    if (m_pPicAccessCtrl == nullptr || m_pRender == nullptr)
        return -1;
    m_pPicAccessCtrl->setParent(m_pVideoPlayDlg, Qt::Dialog | Qt::FramelessWindowHint);
    CaptureSourceInfo_t source = m_emptyCaptureInfo;
    const QString deviceId = DeviceIdText(m_currentRecord);
    if (!deviceId.isEmpty()) {
        source.strDeviceId = deviceId.toStdString();
        source.strDeviceName = m_currentRecord.szTitle1;
        source.strChannelId = m_currentRecord.szChannelId;
        source.strChannelName = m_currentRecord.szTitle2;
    }
    const int port = m_playState.nPort;
    // A position the component cannot give counts as the start.
    const float position = std::clamp(m_pRender->GetPlayPos(port), 0.0f, 1.0f);
    int64_t captureTime = 0;
    if (m_currentRecord.nStartTime != 0 || m_currentRecord.nEndTime != 0) {
        const uint32_t length = uint32_t(m_currentRecord.nEndTime - m_currentRecord.nStartTime);
        captureTime = m_currentRecord.nStartTime + int64_t(double(length) * double(position));
    } else {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        captureTime = m_pRender->GetPlayedTime(port, &year, &month, &day, &hour, &minute, &second);
    }
    const int stream = QString::fromUtf8(m_currentRecord.szFileName).contains(QLatin1String("main")) ? 1 : 2;
    return m_pPicAccessCtrl->CapturePicture(source, port, QSystem::GetInstance()->m_SystemConfig.CaptureFormat,
                                            stream, true, QDateTime::fromSecsSinceEpoch(captureTime),
                                            m_playState.nFishInstallType >= 0);
}

// --- files picked by the operator ---------------------------------------------------------------------------

int LocalRecordMainWgt::OnOpenLocalFiles()
{
    QFileDialog dialog(this, tr("Open Files"), QSystem::GetInstance()->m_SystemConfig.RecordPath,
                       QStringLiteral("*.vrx"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return -1;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return -1;
    return PlayLocalFile(chosen.first());
}

int LocalRecordMainWgt::PlayLocalFile(const QString& path)
{
    QString file = path;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    Nexa::LocalRecordInfo_t record;
    record.nRecordId = -1;
    CopyText(record.szDirectory, sizeof(record.szDirectory), file.left(slash + 1).toUtf8());
    CopyText(record.szFileName, sizeof(record.szFileName), file.mid(slash + 1).toUtf8());
    StopPlay();
    m_currentRecord = record;
    SetCurrentFile(m_currentRecord);
    m_nCurrentKey = -1;
    SetForwardPlay();
    return StartPlay();
}

