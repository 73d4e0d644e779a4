#include "VideoWall/ptzcontroldlg.h"

#include <QGridLayout>
#include <QSpacerItem>

#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzcontrol.h"
#include "VideoWall/ptzpanelcommands.h"
#include "VideoWall/ptzwidget.h"
#include "VideoWall/showpreviewwidget.h"
#include "VideoWall/videowallwidget.h"
#include "lxgui/lxmessagebox.h"

using namespace VideoWall;

PTZControlDlg::PTZControlDlg(const std::string& channelId, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton), m_strChannelId(channelId)
{
    SetupUi();
    SetTitle(tr("Ptz Control"));
    setFixedSize(760, 500);
    setUpdatesEnabled(true);
    m_pPreview->OpenPreview(m_strChannelId, 0);

    connect(m_pPanel, &PTZWidget::SignalPTZEvent, this, &PTZControlDlg::OnSignalPTZEvent);
    connect(m_pPanel, &PTZWidget::SignalStopPTZ, this, &PTZControlDlg::OnSignalStopPTZ);
    connect(m_pPreview, &ShowPreviewWidget::Signal3DSite, this, &PTZControlDlg::OnSignal3DSite);

    m_pControl.reset(new PtzControl);
    m_pNames.reset(new PresetNameFile(PresetNameFile::DialogFilePath()));
    m_pCommands.reset(new PtzPanelCommands(m_pControl.get(), m_pNames.get()));
    m_pCommands->SetChannel(m_strChannelId);
    LoadPresetNames();
    m_pPage = qobject_cast<VideoWallWidget*>(parent);
}

PTZControlDlg::~PTZControlDlg()
{
    EndPreview();
}

void PTZControlDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    if (central->objectName().isEmpty())
        central->setObjectName(QStringLiteral("PTZControlDlg"));
    central->setWindowTitle(QStringLiteral("PTZControlDlg"));
    auto* gridLayout = new QGridLayout(central);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(4);
    gridLayout->setVerticalSpacing(10);
    gridLayout->setContentsMargins(18, 18, 6, 18);

    m_pPreview = new ShowPreviewWidget(central);
    m_pPreview->setObjectName(QStringLiteral("widgetPreview"));
    m_pPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout->addWidget(m_pPreview, 0, 0, 2, 1);

    m_pPanel = new PTZWidget(central);
    m_pPanel->setObjectName(QStringLiteral("widgetPTZ"));
    m_pPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pPanel->setMinimumSize(200, 0);
    m_pPanel->setMaximumSize(200, 16777215);
    gridLayout->addWidget(m_pPanel, 0, 1);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
}

void PTZControlDlg::SetPtzState(const PTZStateInfo& state)
{
    m_pPanel->SetPtzState(state);
}

PTZStateInfo PTZControlDlg::GetPtzState() const
{
    return m_pPanel->GetPtzState();
}

void PTZControlDlg::SetStepValue(int value)
{
    if (value != m_pPanel->GetStepValue())
        m_pPanel->SetStepValue(value);
}

void PTZControlDlg::OnSignalPTZEvent(PTZBtnType_e enumType, QVariant vtValue)
{
    const int code = enumType;
    if (code == PTZ_BTN_3D_START || code == PTZ_BTN_3D_STOP)
        m_pPreview->SetPositionMode(code == PTZ_BTN_3D_START);
    else if (code == PTZ_BTN_PRESET_LOCATE)
        m_pCommands->LocatePreset(vtValue.toString());
    else if (code == PTZ_BTN_PRESET_SET)
        SetPreset(vtValue);
    else if (code == PTZ_BTN_PRESET_DELETE)
        DeletePreset(vtValue);
    else
        m_pCommands->Start(code, vtValue); // continuous moves and single commands; other codes send nothing
}

void PTZControlDlg::OnSignalStopPTZ(PTZBtnType_e enumType)
{
    m_pCommands->Stop(enumType);
}

void PTZControlDlg::OnSignal3DSite(int iXPos, int iYPos, int iMultiple)
{
    m_pCommands->Position3D(iXPos, iYPos, iMultiple);
}

void PTZControlDlg::LoadPresetNames()
{
    m_pNames->Load();
    m_pPanel->SetPresetList(m_pNames->NamesOf(QString::fromStdString(m_strChannelId)));
}

void PTZControlDlg::SetPreset(const QVariant& vtValue)
{
    int index = -1;
    QString name;
    const bool accepted = m_pCommands->SetPreset(vtValue.toString(), &index, &name);
    m_pPanel->ResetPresetMode();
    if (!accepted) {
        RestorePresetItem(vtValue.toString());
        return;
    }
    if (m_pPage != nullptr)
        m_pPage->SetPtzPresetName(index, name);
}

void PTZControlDlg::DeletePreset(const QVariant& vtValue)
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to clear preset?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    int index = -1;
    const bool accepted = m_pCommands->DeletePreset(vtValue.toString(), &index);
    m_pPanel->ResetPresetMode();
    if (!accepted) {
        RestorePresetItem(vtValue.toString());
        return;
    }
    if (m_pPage != nullptr)
        m_pPage->SetPtzPresetName(index, QString());
}

void PTZControlDlg::RestorePresetItem(const QString& itemText)
{
    int number = 0;
    QString name;
    if (!PtzPanelCommands::ParsePresetText(itemText, &number, &name))
        return;
    m_pPanel->SetPresetName(number - 1, m_pNames->NamesOf(QString::fromStdString(m_strChannelId)).value(number - 1));
}

void PTZControlDlg::OnCloseBtmClicked()
{
    // The box may cover the video: no repaint of the preview behind it while the operator decides.
    m_pPreview->setUpdatesEnabled(false);
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to close PTZ?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok) {
        // Here the video is painted through the widget, so it must repaint again for the dialog to go on.
        m_pPreview->setUpdatesEnabled(true);
        return;
    }
    EndPreview();
    reject();
}

void PTZControlDlg::done(int result)
{
    EndPreview();
    LXGUI::LXDialog::done(result);
}

void PTZControlDlg::EndPreview()
{
    // Switching positioning off first leaves no frame over a closed video.
    m_pPanel->StopPositionMode();
    if (m_pPreview->IsPreviewOpen())
        m_pPreview->ClosePreview();
    m_pPreview->setUpdatesEnabled(true);
}
