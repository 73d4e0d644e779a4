#include "VideoWall/ptzleftbarwidget.h"

#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzcontrol.h"
#include "VideoWall/ptzpanelcommands.h"
#include "VideoWall/videowallmanager.h"
#include "lxgui/lxmessagebox.h"

using namespace VideoWall;

PTZLeftBarWidget::PTZLeftBarWidget(QWidget* parent)
    : PTZWidget(parent),
      m_pControl(new PtzControl),
      m_pNames(new PresetNameFile(PresetNameFile::LeftBarFilePath())),
      m_pCommands(new PtzPanelCommands(m_pControl.get(), m_pNames.get()))
{
    // Positioning needs a preview to draw on, which only the PTZ dialog has.
    Set3DBtnVisible(false);
    connect(this, &PTZWidget::SignalPTZEvent, this, &PTZLeftBarWidget::OnSignalPTZEvent);
    connect(this, &PTZWidget::SignalStopPTZ, this, &PTZLeftBarWidget::OnSignalStopPTZ);
}

PTZLeftBarWidget::~PTZLeftBarWidget() = default;

void PTZLeftBarWidget::SetWindowInfo(int64_t iDevID, const QString& strCompositeID, int iWindowID)
{
    m_iDevID = iDevID;
    m_strCompositeID = strCompositeID;
    m_iWindowID = iWindowID;
}

void PTZLeftBarWidget::SetChannelId(const std::string& channelId)
{
    m_strChannelId = channelId;
    m_pCommands->SetChannel(channelId);
}

void PTZLeftBarWidget::LoadPresetNames()
{
    m_pNames->LoadAdding();
    SetPresetList(m_pNames->NamesOf(QString::fromStdString(m_strChannelId)));
}

bool PTZLeftBarWidget::IsWindowCycling() const
{
    return m_pVideoWallManager != nullptr &&
           m_pVideoWallManager->GetWindowCycleStatus(m_iDevID, m_strCompositeID, m_iWindowID);
}

void PTZLeftBarWidget::StoreState()
{
    // Without the page's manager there is no window to keep the state with.
    if (m_pVideoWallManager != nullptr)
        m_pVideoWallManager->SetWindowPtzState(m_iDevID, m_strCompositeID, m_iWindowID, GetPtzState());
}

void PTZLeftBarWidget::OnSignalPTZEvent(PTZBtnType_e enumType, QVariant vtValue)
{
    // A cycling window shows changing cameras: steering one of them is refused without a word here,
    // the release of a move says why.
    if (IsWindowCycling())
        return;
    DealWithPtzEvent(enumType, vtValue);
}

void PTZLeftBarWidget::OnSignalStopPTZ(PTZBtnType_e enumType)
{
    if (IsWindowCycling()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly close cycle video source!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    StopPtz(enumType);
}

void PTZLeftBarWidget::StopPtz(PTZBtnType_e enumType)
{
    m_pCommands->Stop(enumType);
}

void PTZLeftBarWidget::DealWithPtzEvent(PTZBtnType_e enumType, const QVariant& vtValue)
{
    const int code = enumType;
    if (IsContinuousPtzCode(code) || (code >= PTZ_BTN_MENU_UP && code <= PTZ_BTN_MENU_CLOSE)) {
        m_pCommands->Start(code, vtValue);
    } else if (code == PTZ_BTN_PRESET_LOCATE) {
        m_pCommands->LocatePreset(vtValue.toString());
        StoreState();
    } else if (code == PTZ_BTN_PRESET_SET) {
        SetPreset(vtValue);
        StoreState();
    } else if (code == PTZ_BTN_PRESET_DELETE) {
        DeletePreset(vtValue);
    } else if (code >= PTZ_BTN_AUTOROTATE_START && code <= PTZ_BTN_ASSTST_STOP) {
        // The panel's state goes with the window before the command, so that it holds even when the
        // camera is slow to answer.
        StoreState();
        m_pCommands->Start(code, vtValue);
    }
}

void PTZLeftBarWidget::SetPreset(const QVariant& vtValue)
{
    int index = -1;
    QString name;
    const bool accepted = m_pCommands->SetPreset(vtValue.toString(), &index, &name);
    ResetPresetMode();
    if (!accepted)
        RestorePresetItem(vtValue.toString());
}

void PTZLeftBarWidget::DeletePreset(const QVariant& vtValue)
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to clear preset?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    int index = -1;
    const bool accepted = m_pCommands->DeletePreset(vtValue.toString(), &index);
    ResetPresetMode();
    if (!accepted)
        RestorePresetItem(vtValue.toString());
    StoreState();
}

void PTZLeftBarWidget::RestorePresetItem(const QString& itemText)
{
    int number = 0;
    QString name;
    if (!PtzPanelCommands::ParsePresetText(itemText, &number, &name))
        return;
    const QMap<int, QString> names = m_pNames->NamesOf(QString::fromStdString(m_strChannelId));
    SetPresetName(number - 1, names.value(number - 1));
}
