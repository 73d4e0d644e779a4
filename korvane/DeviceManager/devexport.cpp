#include "DeviceManager/devexport.h"

#include "DeviceManager/devfiledialogparts.h"
#include "System/qsystem.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"

DevExport::DevExport(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent)
{
    SetupUi();
    SetTitle(tr("Device Export"));
    setFixedSize(420, 220);
    SetButtonText(Ok, tr("Export"));
    SetButtonText(Cancel, tr("Cancel"));

    // Read once: the channel numbers can be exported only while their setting is on.
    m_ui.tabWidget->setTabEnabled(1, QSystem::GetInstance()->m_SystemConfig.IsOpenChannelNumberSetting);

    m_ui.edtPath->SetDialogType(Facetta::LXLineEditWithDirButton::SaveFileDialog);
    m_ui.edtPath->SetSaveFile(tr("Save as..."), QStringLiteral("device.xml"), tr("XML Files (*.xml)"));
    m_ui.edtChannelPath->SetDialogType(Facetta::LXLineEditWithDirButton::SaveFileDialog);
    m_ui.edtChannelPath->SetSaveFile(tr("Save as..."), QStringLiteral("ChannelNumber.xls"), tr("EXCEL Files (*.xls)"));

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &DevExport::OnBtnClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
}

DevExport::~DevExport() = default;

void DevExport::SetupUi()
{
    using DevFileDialogParts::PathTab;
    m_ui.tabWidget = DevFileDialogParts::CreateTabWidget(GetCentralWidget(), QStringLiteral("DevExport"));
    m_ui.tabDev = PathTab(m_ui.tabWidget, m_ui.lblPath, m_ui.edtPath, tr("File Path:"));
    m_ui.tabNKB = PathTab(m_ui.tabWidget, m_ui.lblChannelPath, m_ui.edtChannelPath, tr("File Path:"));
    m_ui.tabWidget->addTab(m_ui.tabDev, tr("Device Export"));
    m_ui.tabWidget->addTab(m_ui.tabNKB, tr("Channel Export"));
    m_ui.tabWidget->setCurrentIndex(0);
}

int DevExport::GetCurrentIndex() const
{
    return m_ui.tabWidget->currentIndex();
}

void DevExport::OnBtnClicked()
{
    m_filePath = GetCurrentIndex() != 0 ? m_ui.edtChannelPath->text() : m_ui.edtPath->text();
    if (m_filePath.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please Select file for export!"));
        return;
    }
    // An existing file stays until the page's write replaces it whole, so a failed export keeps it.
    accept();
}
