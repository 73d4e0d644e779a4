#include "DeviceManager/devimport.h"

#include <QGridLayout>
#include <QStandardPaths>

#include "DeviceManager/devfiledialogparts.h"
#include "System/qsystem.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"

DevImport::DevImport(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent)
{
    SetupUi();
    SetTitle(tr("Device Import"));
    setFixedSize(420, 220);
    SetButtonText(Ok, tr("Import"));
    SetButtonText(Cancel, tr("Cancel"));

    // Read once: a later change of the server does not reach an open dialog.
    m_ui.tabWidget->setTabText(1, tr("From") + QLatin1Char(' ') + QSystem::GetInstance()->m_SettingsInfo.NimboServer);

    m_ui.edtPath->SetDialogType(Facetta::LXLineEditWithDirButton::OpenFileDialog);
    m_ui.edtPath->SetOpenFile(tr("Select A Device File"),
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                              tr("XML Files (*.xml)"));

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &DevImport::OnBtnClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
}

DevImport::~DevImport() = default;

void DevImport::SetupUi()
{
    using DevFileDialogParts::FieldLabel;
    m_ui.tabWidget = DevFileDialogParts::CreateTabWidget(GetCentralWidget(), QStringLiteral("DevImport"));
    m_ui.tabLocal = DevFileDialogParts::PathTab(m_ui.tabWidget, m_ui.lblPath, m_ui.edtPath, tr("File Path:"));
    m_ui.tabP2P = DevFileDialogParts::TabPage(m_ui.tabWidget, [&](QWidget* tab) {
        auto* grid = new QGridLayout;
        grid->setSpacing(10);
        m_ui.lblUsername = FieldLabel(tr("User Name:"), tab);
        m_ui.edtUsername = new LXGUI::LXLineEdit(tab);
        m_ui.edtUsername->setFixedSize(260, 24);
        m_ui.lblPassword = FieldLabel(tr("Password:"), tab);
        m_ui.edtPassword = new LXGUI::LXLineEdit(tab);
        m_ui.edtPassword->setFixedSize(260, 24);
        m_ui.edtPassword->setEchoMode(QLineEdit::Password);
        grid->addWidget(m_ui.lblUsername, 0, 0);
        grid->addWidget(m_ui.edtUsername, 0, 1);
        grid->addWidget(m_ui.lblPassword, 1, 0);
        grid->addWidget(m_ui.edtPassword, 1, 1);
        return grid;
    });

    m_ui.tabWidget->addTab(m_ui.tabLocal, tr("from Local"));
    m_ui.tabWidget->addTab(m_ui.tabP2P, QString());
    m_ui.tabWidget->setCurrentIndex(0);
}

int DevImport::GetCurrentIndex() const
{
    return m_ui.tabWidget->currentIndex();
}

void DevImport::OnBtnClicked()
{
    if (GetCurrentIndex() != 0) {
        m_userName = m_ui.edtUsername->text();
        m_password = m_ui.edtPassword->text();
        if (m_userName.isEmpty() || m_password.isEmpty()) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please input user name and password!"));
            return;
        }
    } else {
        m_filePath = m_ui.edtPath->text();
        if (m_filePath.isEmpty()) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select a device file!"));
            return;
        }
    }
    accept();
}
