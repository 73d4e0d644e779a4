#include "DeviceManager/devexport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"

namespace {
// One tab: "File Path:" and the picker, then room below.
QWidget* PathTab(QWidget* parent, QLabel*& label, Facetta::LXLineEditWithDirButton*& edit, const QString& text)
{
    auto* tab = new QWidget(parent);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 14, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    label = new QLabel(text, tab);
    label->setMinimumWidth(80);
    label->setMaximumWidth(100);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit = new Facetta::LXLineEditWithDirButton(tab);
    edit->setFixedSize(260, 24);
    row->addWidget(label);
    row->addWidget(edit);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    return tab;
}
} // namespace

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
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("DevExport"));
    auto* layout = new QVBoxLayout(central);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_ui.tabWidget = new LXGUI::LXTabWidget(central);
    m_ui.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_ui.tabWidget->setFixedWidth(398);
    m_ui.tabDev = PathTab(m_ui.tabWidget, m_ui.lblPath, m_ui.edtPath, tr("File Path:"));
    m_ui.tabNKB = PathTab(m_ui.tabWidget, m_ui.lblChannelPath, m_ui.edtChannelPath, tr("File Path:"));
    m_ui.tabWidget->addTab(m_ui.tabDev, tr("Device Export"));
    m_ui.tabWidget->addTab(m_ui.tabNKB, tr("Channel Export"));
    m_ui.tabWidget->setCurrentIndex(0);
    layout->addWidget(m_ui.tabWidget);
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
