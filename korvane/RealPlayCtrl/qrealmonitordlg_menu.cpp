/*
 * Builds the context menu of the selected live window, runs it modally and carries out the choice.
 * ShowWndContextMenu takes one snapshot of the window's play info and derives from it which
 * entries appear, are checked or are enabled. Ordinary entries carry their command number as
 * action data, map entries call slots of the map view directly, and the fisheye popups answer
 * through m_wndMenuPopupCommand. Once exec returns, the menu is deleted and only then does
 * RunWndMenuCommand act, using the same snapshot.
 */
#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidgetAction>

#include "Emap/qemapview.h"
#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "lxgui/lxmenu.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// A 16 x 16 tile of a button strip of the window bar.
QIcon WindowIcon(const char* file, int x)
{
    // The path is relative, so the strip is found only when the working directory holds the Skin
    // folder. A strip that fails to load gives an empty icon, and the entry still shows its text.
    // An x of 32 cuts the third tile, 64 the fifth.
    const QPixmap strip(QStringLiteral("./Skin/theme1/real/window/") + QLatin1String(file));
    return strip.isNull() ? QIcon() : QIcon(strip.copy(x, 0, 16, 16));
}

QAction* AddCommand(QMenu* menu, const QString& text, int command, bool enabled, const QIcon& icon = QIcon())
{
    QAction* action = menu->addAction(icon, text);
    // ShowWndContextMenu reads this number back from the action that exec returns; an action
    // without it counts as no command.
    action->setData(command);
    action->setEnabled(enabled);
    return action;
}

QAction* AddCheckable(QMenu* menu, const QString& text, int command, bool checked, bool enabled = true)
{
    QAction* action = AddCommand(menu, text, command, enabled);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The device's assist streams; 0 when the device logic does not know it.
int AssistStreamCount(MeridLogic::IDeviceManager* devices, qint64 deviceId, int deviceType)
{
    // Only device types 1 and 6 are asked. The caller passes -1 for an unknown type, which also
    // ends here with 0.
    if (devices == nullptr || deviceId == 0 || (deviceType != 1 && deviceType != 6))
        return 0;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return 0;
    const int count = device->GetAssistStreamCount();
    // The device obtained from GetDevice has to be released on this side, so the count is read
    // first and the pointer is not used afterwards.
    device->Release();
    return count;
}

} // namespace

void QRealMonitorDlg::ShowWndContextMenu()
{
    WndPlayInfo_t record;
    // This copy is taken before the menu opens and is also what the command receives later, so it
    // describes the window as it was when the menu was built.
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    const bool playing = record.nState == 1;
    const bool multiChannel = record.nStreamType == 0;
    // Stream type 0 is treated as a multi-channel picture; entries that need exactly one playing
    // channel are enabled by this flag.
    const bool single = playing && !multiChannel;
    qint64 deviceId = 0;
    int channelNo = -1;
    // An id that cannot be parsed resets deviceId to 0, and every device lookup below takes 0 as
    // having no device.
    if (playing && ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channelNo) != 0)
        deviceId = 0;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    const int deviceType = devices != nullptr && deviceId != 0 ? devices->GetDeviceType(deviceId) : -1;
    QSystem* system = QSystem::GetInstance();
    const bool chinese = system->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    const int wnd = record.nWndIndex;

    auto* menu = new LXGUI::LXMenu(m_playCtrl);
    // The menu and both popups are held in members while exec runs; DeleteWndContextMenu clears
    // all three together.
    m_wndMenu = menu;
    m_fishInstallMenu = new QFisheyeInstallMenu(menu);
    m_fishDisplayMenu = new QFisheyeDisplayMenu(menu);
    const QString popupStyle = QStringLiteral("background-image:url(./Skin/theme1/menu/menu-fisheyebtn.png);");
    m_fishInstallMenu->setStyleSheet(popupStyle);
    m_fishDisplayMenu->setStyleSheet(popupStyle);
    connect(m_fishInstallMenu, &QFisheyeInstallMenu::sgnInstallMenuClicked, this,
            &QRealMonitorDlg::OnFishInstallBtnClicked);
    connect(m_fishDisplayMenu, &QFisheyeDisplayMenu::sgnDisplayMenuClicked, this,
            &QRealMonitorDlg::OnFishDisplayBtnClicked);

    if (!m_embedded) {
        AddCommand(menu, tr("Close Video"), CRealPlayCommand::CMD_CLOSE_VIDEO, record.nState != 0,
                   WindowIcon("close.png", 0));
        AddCommand(menu, tr("Close All Video"), CRealPlayCommand::CMD_CLOSE_ALL_VIDEO, true);
    }
    menu->addSeparator();

    if (record.nState == 4) {
        // A map window without a view gets no map entries, just the separators and the full-screen
        // entry. The map entries have no action data: their slot runs when they are triggered, and
        // the command after exec stays -1.
        if (QEmapView* map = record.pEmapView) {
            if (map->IsTaskViewOpened())
                menu->addAction(tr("Close All Channels"), map, SLOT(onCloseTaskView()), QKeySequence());
            else
                menu->addAction(tr("Open All Channels"), map, SLOT(onOpenTaskView()), QKeySequence());
            if (!map->IsTvWallOpened())
                menu->addAction(tr("TV Wall"), map, SLOT(onOpenTvWall()), QKeySequence());
            // The two flags are independent, so a map with both closed and open doors offers both
            // entries.
            bool anyClosed = false;
            bool anyOpen = false;
            map->CheckDoorItems(&anyClosed, &anyOpen);
            if (anyClosed)
                menu->addAction(tr("Open All Door"), map, SLOT(onOpenAllDoor()), QKeySequence());
            if (anyOpen)
                menu->addAction(tr("Close All Door"), map, SLOT(onCloseAllDoor()), QKeySequence());
        }
    } else {
        AddCommand(menu, record.bSoundOpen ? tr("Stop Audio") : tr("Start Audio"), CRealPlayCommand::CMD_AUDIO,
                   single, record.bSoundOpen ? WindowIcon("voice_on.png", 32) : WindowIcon("voice_off.png", 0));
        AddCommand(menu, record.bTalkOpen ? tr("Stop Talk") : tr("Start Talk"), CRealPlayCommand::CMD_TALK, single,
                   WindowIcon("talk.png", record.bTalkOpen ? 64 : 0));
        if (deviceType == 3)
            AddCommand(menu, record.bTalk2Open ? tr("Stop Remote Talk") : tr("Start Remote Talk"),
                       CRealPlayCommand::CMD_REMOTE_TALK, single);
        // Local recording cannot be switched while instant replay runs in the window, even though
        // a single channel is playing.
        AddCommand(menu, record.bRecording ? tr("Stop Record") : tr("Start Record"),
                   CRealPlayCommand::CMD_LOCAL_RECORD, single && !record.bInstantReplay,
                   WindowIcon("record.png", record.bRecording ? 64 : 0));
        AddCommand(menu, tr("Capture Picture"), CRealPlayCommand::CMD_CAPTURE_PICTURE, single,
                   WindowIcon("capture.png", 0));
        AddCommand(menu, tr("Continue Capture Picture"), CRealPlayCommand::CMD_CONTINUE_CAPTURE, single);
        menu->addSeparator();

        if (!m_embedded) {
            AddCommand(menu, record.bInstantReplay ? tr("Stop Replay") : tr("Start Replay"),
                       CRealPlayCommand::CMD_INSTANT_REPLAY,
                       single && CheckChannelRight(record.strCameraId.c_str(), 64),
                       WindowIcon("instant_replay.png", record.bInstantReplay ? 32 : 0));
            AddCommand(menu, tr("Playback"), CRealPlayCommand::CMD_PLAYBACK, single && CheckUserRight(2));
        }

        QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
        const int fisheyeKind = engine != nullptr ? engine->GetFisheyeType(wnd) : 0;
        bool fisheyeShown = false;
        // An embedded page leaves window 0 without fisheye and split entries; its other windows
        // can still get the fisheye ones.
        if (!m_embedded || wnd != 0) {
            menu->addSeparator();
            if ((fisheyeKind == 1 || fisheyeKind == 3) && !record.bInstantReplay) {
                fisheyeShown = true;
                // The submenus appear for a suitable camera even when they cannot be used; a split
                // picture or a stopped window only disables them.
                const bool fishEnabled = playing && record.nSplitKind == 0 && !multiChannel;
                auto* installMenu = new LXGUI::LXMenu(menu);
                installMenu->setTitle(tr("Fisheye Install"));
                installMenu->setIcon(WindowIcon("fisheye.png", record.bFisheyeOn ? 32 : 0));
                m_fishInstallMenu->SetInstallType(record.nFishInstall);
                m_fishInstallMenu->SetRestricted(fisheyeKind == 3);
                auto* installAction = new QWidgetAction(installMenu);
                // setDefaultWidget hands the popup to the action and hides it, which is why show()
                // follows once the action is in the submenu.
                installAction->setDefaultWidget(m_fishInstallMenu);
                installMenu->addAction(installAction);
                m_fishInstallMenu->show();
                QAction* installEntry = menu->addMenu(installMenu);
                // The value -1 marks an entry that only opens a submenu, so it can never be taken
                // for a command.
                installEntry->setData(-1);
                installEntry->setEnabled(fishEnabled);

                auto* displayMenu = new LXGUI::LXMenu(menu);
                displayMenu->setTitle(tr("Fisheye View"));
                m_fishDisplayMenu->SetInstallType(record.nFishInstall);
                m_fishDisplayMenu->SetCurrentMode(record.nFishMode);
                // With fisheye off, the install type from the record is replaced by 1 and the
                // buttons are disabled, so the popup is shown but cannot be used.
                if (!record.bFisheyeOn)
                    m_fishDisplayMenu->SetInstallType(1);
                m_fishDisplayMenu->SetButtonsEnabled(record.bFisheyeOn != 0);
                auto* displayAction = new QWidgetAction(displayMenu);
                displayAction->setDefaultWidget(m_fishDisplayMenu);
                displayMenu->addAction(displayAction);
                m_fishDisplayMenu->show();
                QAction* displayEntry = menu->addMenu(displayMenu);
                displayEntry->setData(-1);
                displayEntry->setEnabled(fishEnabled);
            }
            // Splitting is offered for stream type 1 only, outside instant replay. Split kinds 0,
            // 1 and 2 match commands 58, 59 and 60, so a window with kind 1 shows 1+3 Mode
            // checked. Active fisheye disables the submenu.
            if (!m_embedded && record.nStreamType == 1 && !record.bInstantReplay) {
                auto* splitMenu = new LXGUI::LXMenu(menu);
                splitMenu->setTitle(tr("Video Split"));
                AddCheckable(splitMenu, tr("Normal Mode"), 58, record.nSplitKind == 0);
                AddCheckable(splitMenu, tr("1+3 Mode"), 59, record.nSplitKind == 1);
                AddCheckable(splitMenu, tr("1+5 Mode"), 60, record.nSplitKind == 2);
                QAction* splitEntry = menu->addMenu(splitMenu);
                splitEntry->setData(-1);
                splitEntry->setEnabled(!record.bFisheyeOn && playing);
            }
        }
        // Popups that no submenu has taken are still plain children of the menu, and Qt would show
        // them together with it unless they are hidden explicitly.
        if (!fisheyeShown) {
            m_fishInstallMenu->hide();
            m_fishDisplayMenu->hide();
        }

        // The starting value 8 stays for devices of another type and when no device is found; only
        // a device of type 1 supplies its own kind.
        int masterSlaveKind = 8;
        if (devices != nullptr && deviceId != 0) {
            if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
                if (device->GetDeviceType() == 1)
                    masterSlaveKind = device->GetMasterSlaveType();
                device->Release();
            }
        }
        // Scale and stream choices are missing only from window 0 of an embedded page, unless its
        // device reports kind 4.
        const bool scaleAndStream = !m_embedded || wnd != 0 || masterSlaveKind == 4;
        if (scaleAndStream) {
            int scaleType = 0;
            m_playCtrl->GetSelectedWndScaleType(&scaleType);
            auto* scaleMenu = new LXGUI::LXMenu(menu);
            scaleMenu->setTitle(tr("Scale Type"));
            scaleMenu->setEnabled(record.nSplitKind == 0 && !record.bFisheyeOn);
            const QString scaleTexts[] = {tr("Original Scale"), tr("Full"), QStringLiteral("1:1"),
                                          QStringLiteral("4:3"), QStringLiteral("3:4"), QStringLiteral("5:4"),
                                          QStringLiteral("4:5"), QStringLiteral("16:9"), QStringLiteral("9:16"),
                                          QStringLiteral("64:9"), QStringLiteral("9:64")};
            // The position in scaleTexts is both the scale type and the offset from
            // CMD_SCALE_FIRST: type 2 shows 1:1 and sends CMD_SCALE_FIRST + 2. A new scale must
            // keep texts, loop limit and command numbers in step.
            for (int type = 0; type <= 10; ++type)
                AddCheckable(scaleMenu, scaleTexts[type], CRealPlayCommand::CMD_SCALE_FIRST + type, type == scaleType);
            menu->addMenu(scaleMenu)->setData(-1);
        }
        menu->addSeparator();
        if (scaleAndStream) {
            auto* streamMenu = new LXGUI::LXMenu(menu);
            streamMenu->setTitle(tr("Stream Type"));
            AddCheckable(streamMenu, tr("Main Stream"), CRealPlayCommand::CMD_MAIN_STREAM, record.nStreamType == 1);
            // Numbered entries appear from two assist streams upwards. A count of 0 or 1, which
            // includes an unknown device, gives the single unnumbered entry.
            if (AssistStreamCount(devices, deviceId, deviceType) >= 2) {
                AddCheckable(streamMenu, tr("Assist Stream1"), CRealPlayCommand::CMD_ASSIST_STREAM,
                             record.nStreamType == 2);
                AddCheckable(streamMenu, tr("Assist Stream2"), CRealPlayCommand::CMD_ASSIST_STREAM2,
                             record.nStreamType == 3);
            } else {
                AddCheckable(streamMenu, tr("Assist Stream"), CRealPlayCommand::CMD_ASSIST_STREAM,
                             record.nStreamType == 2);
            }
            QAction* streamEntry = menu->addMenu(streamMenu);
            streamEntry->setData(-1);
            streamEntry->setEnabled(single);
        }
        AddCommand(menu, tr("Image Adjust"), CRealPlayCommand::CMD_IMAGE_ADJUST, playing);
        menu->addSeparator();

        if (fisheyeKind != 2) {
            if (system->m_SystemConfig.IsShowIVSRule) {
                // Rule overlays need a single playing channel with no fisheye install type set,
                // which a negative nFishInstall indicates. The zh_cn interface gets a submenu with
                // rules and objects, other languages just the rule entry in the main menu.
                const bool ivsEnabled = single && record.nFishInstall < 0;
                if (chinese) {
                    auto* ivsMenu = new LXGUI::LXMenu(menu);
                    ivsMenu->setTitle(tr("Ivs Overlapped"));
                    AddCheckable(ivsMenu, tr("Ivs Rule"), CRealPlayCommand::CMD_IVS_RULE, record.bIvsRule);
                    AddCheckable(ivsMenu, tr("Ivs Obj"), CRealPlayCommand::CMD_IVS_OBJECT, record.bIvsObject);
                    QAction* ivsEntry = menu->addMenu(ivsMenu);
                    ivsEntry->setData(-1);
                    ivsEntry->setEnabled(ivsEnabled);
                } else {
                    AddCheckable(menu, tr("Ivs Rule"), CRealPlayCommand::CMD_IVS_RULE, record.bIvsRule && playing,
                                 ivsEnabled);
                }
            }
            menu->addSeparator();
        }

        menu->addSeparator();
        AddCommand(menu, m_fullScreen ? tr("Exit Full Screen") : tr("Full Screen"), CRealPlayCommand::CMD_FULLSCREEN,
                   true);
        menu->addSeparator();

        // The crowd map entry is left out rather than disabled unless everything fits: the window
        // plays, the engine allows it, and no split, zoom or instant replay is active.
        if (playing && engine != nullptr && engine->GetIvsDrawState(record.nPlayPort) &&
            engine->CanShowCrowdMap(wnd) && record.nSplitKind == 0 && !record.bEZoom && !record.bInstantReplay)
            AddCommand(menu, record.bCrowdMap ? tr("Close CrowdDistributeMap") : tr("Open CrowdDistributeMap"),
                       CRealPlayCommand::CMD_CROWD_MAP, true);
    }
    if (record.nState == 4) {
        // A map window's menu ends like every other with the full-screen entry.
        menu->addSeparator();
        AddCommand(menu, m_fullScreen ? tr("Exit Full Screen") : tr("Full Screen"), CRealPlayCommand::CMD_FULLSCREEN,
                   true);
        menu->addSeparator();
    }

    // Reset before exec, because a popup button may set it while the menu runs, and a value left
    // from an earlier menu must not be executed.
    m_wndMenuPopupCommand = -1;
    QAction* chosen = menu->exec(QCursor::pos());
    // exec returns null when the menu is dismissed, and toInt reports false for actions without
    // data; both end as -1, so the popup's answer is looked at next.
    bool valid = false;
    int command = chosen != nullptr ? chosen->data().toInt(&valid) : -1;
    if (!valid)
        command = -1;
    // A fisheye popup's button closes the menu without a chosen action.
    if (command == -1)
        command = m_wndMenuPopupCommand;
    m_wndMenuPopupCommand = -1;
    // The menu goes whole, popups with their submenus, and before the command runs: a submenu holds its popup
    // by a plain pointer, so a popup deleted first leaves the submenu pointing at it, and the first layout of
    // that never-shown submenu (a grab of the window, say, sends the pending resize events of all its widgets)
    // reads the deleted popup. Nothing a command does can then reach a menu half taken down.
    DeleteWndContextMenu();
    if (command != -1)
        RunWndMenuCommand(command, record);
}

// Deleting the menu destroys the popups as well, so their pointers are only cleared. A second call
// does no harm, since deleting a null pointer has no effect.
void QRealMonitorDlg::DeleteWndContextMenu()
{
    delete m_wndMenu;
    m_wndMenu = nullptr;
    m_fishInstallMenu = nullptr;
    m_fishDisplayMenu = nullptr;
}

void QRealMonitorDlg::RunWndMenuCommand(int command, const WndPlayInfo_t& record)
{
    if (m_command == nullptr)
        return;
    // An nFishInstall of 0 or more, or any split kind but 0, takes this path; a plain picture goes
    // on to the normal command below.
    if (command == CRealPlayCommand::CMD_CONTINUE_CAPTURE && (record.nFishInstall >= 0 || record.nSplitKind != 0)) {
        // A dewarped or split picture cannot be captured continuously by the component: three pictures
        // of the window as shown are taken instead.
        if (m_picAccessCtrl != nullptr)
            m_picAccessCtrl->AddExpectedCaptures(QString::fromStdString(record.strCameraId), 3);
        // One session id is queued for each of the three calls below: one at once, the others
        // after 2.5 and 5 seconds. The id comes from the snapshot, so the later calls do not
        // depend on which window is selected by then.
        for (int n = 0; n < 3; ++n)
            m_fisheyeCaptureSessions.enqueue(record.nSessionId);
        OnContinueCaptureForFisheye();
        QTimer::singleShot(2500, this, &QRealMonitorDlg::OnContinueCaptureForFisheye);
        QTimer::singleShot(5000, this, &QRealMonitorDlg::OnContinueCaptureForFisheye);
        return;
    }
    // Listeners hear of the stream change before the command runs, while the old stream is still
    // in place.
    if (command == CRealPlayCommand::CMD_MAIN_STREAM || command == CRealPlayCommand::CMD_ASSIST_STREAM ||
        command == CRealPlayCommand::CMD_ASSIST_STREAM2)
        emit SignalStreamChanged();
    // m_command outlives this call, so the target is set again before each execution instead of
    // relying on an earlier one.
    m_command->SetTargetWnd(-1);
    m_command->ExecuteCommand(command);
}
