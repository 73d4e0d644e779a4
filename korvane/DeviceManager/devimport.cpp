#include "DeviceManager/devimport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtabwidget.h"

namespace {
QLabel* FieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setMinimumWidth(80);
    label->setMaximumWidth(100);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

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
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("DevImport"));
    auto* layout = new QVBoxLayout(central);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    m_ui.tabWidget = new LXGUI::LXTabWidget(central);
    m_ui.tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_ui.tabWidget->setFixedWidth(398);

    m_ui.tabLocal = new QWidget(m_ui.tabWidget);
    auto* localColumn = new QVBoxLayout(m_ui.tabLocal);
    localColumn->setContentsMargins(0, 14, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_ui.lblPath = FieldLabel(tr("File Path:"), m_ui.tabLocal);
    m_ui.edtPath = new Facetta::LXLineEditWithDirButton(m_ui.tabLocal);
    m_ui.edtPath->setFixedSize(260, 24);
    row->addWidget(m_ui.lblPath);
    row->addWidget(m_ui.edtPath);
    row->addStretch();
    localColumn->addLayout(row);
    localColumn->addStretch();

    m_ui.tabP2P = new QWidget(m_ui.tabWidget);
    auto* cloudColumn = new QVBoxLayout(m_ui.tabP2P);
    cloudColumn->setContentsMargins(0, 14, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    m_ui.lblUsername = FieldLabel(tr("User Name:"), m_ui.tabP2P);
    m_ui.edtUsername = new LXGUI::LXLineEdit(m_ui.tabP2P);
    m_ui.edtUsername->setFixedSize(260, 24);
    m_ui.lblPassword = FieldLabel(tr("Password:"), m_ui.tabP2P);
    m_ui.edtPassword = new LXGUI::LXLineEdit(m_ui.tabP2P);
    m_ui.edtPassword->setFixedSize(260, 24);
    m_ui.edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_ui.lblUsername, 0, 0);
    grid->addWidget(m_ui.edtUsername, 0, 1);
    grid->addWidget(m_ui.lblPassword, 1, 0);
    grid->addWidget(m_ui.edtPassword, 1, 1);
    cloudColumn->addLayout(grid);
    cloudColumn->addStretch();

    m_ui.tabWidget->addTab(m_ui.tabLocal, tr("from Local"));
    m_ui.tabWidget->addTab(m_ui.tabP2P, QString());
    m_ui.tabWidget->setCurrentIndex(0);
    layout->addWidget(m_ui.tabWidget);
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
