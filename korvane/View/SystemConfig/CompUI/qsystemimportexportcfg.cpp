#include "View/SystemConfig/CompUI/qsystemimportexportcfg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qrestoreandbackup.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/SystemConfig/CompUI/qclosevaultor.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxwaitdialog.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
const int kEventDevicesExported = 1003;
const char kBackupExtension[] = ".taldata";
} // namespace

QSystemImportExportCfg::QSystemImportExportCfg(QWidget* parent) : QWidget(parent)
{
    m_closer = new QCloseVAULTOR(this);
    SetupUi();
    connect(this, &QSystemImportExportCfg::SignalUpdateSaveStatus, this, &QSystemImportExportCfg::OnUpdateSaveStatus,
            Qt::QueuedConnection);
    connect(this, &QSystemImportExportCfg::SignalSendMessage, this, &QSystemImportExportCfg::OnSendMessage,
            Qt::QueuedConnection);
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->AddObserver(this);
    connect(btnExport, &QPushButton::clicked, this, &QSystemImportExportCfg::OnExport);
    connect(btnImport, &QPushButton::clicked, this, &QSystemImportExportCfg::OnImport);
    connect(m_closer, &QThread::finished, this, &QSystemImportExportCfg::OnVaultorClosed);
}

QSystemImportExportCfg::~QSystemImportExportCfg()
{
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->RemoveObserver(this);
    if (m_waitingWidget) {
        m_waitingWidget->StopWaiting(true);
        delete m_waitingWidget;
    }
}

void QSystemImportExportCfg::SetupUi()
{
    setObjectName(QStringLiteral("QSystemImportExportCfg"));
    setWindowTitle(tr("Form"));
    resize(452, 26);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    btnExport = new LXGUI::LXPushButton(this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setFixedSize(70, 24);
    btnExport->setText(tr("Backup"));
    btnImport = new LXGUI::LXPushButton(this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setFixedSize(70, 24);
    btnImport->setText(tr("Restore"));
    horizontalLayout->addWidget(btnExport);
    horizontalLayout->addWidget(btnImport);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
}

QString QSystemImportExportCfg::ExportPathFor(const QString& chosen)
{
    // Case-sensitive on purpose: "backup.TALDATA" gets the extension the restore looks for.
    return chosen.contains(QLatin1String(kBackupExtension)) ? chosen : chosen + QLatin1String(kBackupExtension);
}

void QSystemImportExportCfg::OnExport()
{
    if (m_pendingSaves > 0) {
        TalClientApp().AddNotification(QString(), tr("Please wait for the last export."), 1);
        return;
    }
    m_pendingSaves = 0;
    QFileDialog dialog(this, tr("Save File"), QStringLiteral("./"), tr("Backup file (*.taldata)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    m_exportPath = ExportPathFor(chosen.first());
    m_exportRequested = true;

    QTalClientApp& app = TalClientApp();
    if (app.m_pTaskPlanSchemeManager)
        app.m_pTaskPlanSchemeManager->SaveScheme(nullptr);
    const QString organization = GetConfigDirectory() + QStringLiteral("/Organization/Organization.xml");
    m_requestId = app.m_pDeviceManager ? app.m_pDeviceManager->ExportDevices(organization.toLocal8Bit().toStdString())
                                       : -1;
    if (m_requestId == -1) {
        // Nobody will answer a request that was never taken: the export fails now instead of waiting forever.
        m_exportRequested = false;
        TalClientApp().AddNotification(QString(), tr("Save device info failed."), 1);
        return;
    }
    ++m_pendingSaves;
}

int QSystemImportExportCfg::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_requestId != m_requestId || event->m_eventId != kEventDevicesExported)
        return 0;
    if (event->m_result != 0)
        emit SignalUpdateSaveStatus(false, tr("Save device info failed."));
    else
        emit SignalUpdateSaveStatus(true, QString());
    return 0;
}

int QSystemImportExportCfg::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void QSystemImportExportCfg::OnUpdateSaveStatus(bool success, QString message)
{
    --m_pendingSaves;
    if (!success) {
        m_exportRequested = false;
        TalClientApp().AddNotification(QString(), message, 1);
    }
    if (m_pendingSaves == 0 && m_exportRequested) {
        // The archive password is a setting: read here, on the GUI thread, before the task starts.
        const QString password = QRestoreAndBackup::ArchivePassword();
        LXGUI::LXSingleton<LXGUI::LXWaitDialogWatcher>::Instance()->RunInBackground(
            this, [this, password] { return RunExport(password); });
    }
}

bool QSystemImportExportCfg::RunExport(const QString& password)
{
    const int result = QRestoreAndBackup::ExportSystemSettingAndDb(m_exportPath, password);
    emit SignalSendMessage(result == 0 ? tr("Export of system setting  is done.") : tr("Export of system setting is failed."));
    return result == 0;
}

void QSystemImportExportCfg::OnSendMessage(QString message)
{
    TalClientApp().AddNotification(tr("Tip"), message, 1);
}

void QSystemImportExportCfg::OnImport()
{
    QFileDialog dialog(this, tr("Select File"), QStringLiteral("./"),
                       tr("Backup file (*.taldata)") + QStringLiteral(";;")
                           // The settings an import saved first, which the client names to go back to.
                           + tr("Setting file (*.merid *.merid.backup)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    if (path.isEmpty() || !QFile::exists(path))
        return;
    // A file that cannot be imported is refused now, before the client closes for it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString wrong = QRestoreAndBackup::CheckImportFile(path);
    QApplication::restoreOverrideCursor();
    if (!wrong.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), wrong, LXGUI::LXMessageBox::Ok);
        return;
    }
    const int answer = LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"),
                                                            tr("Import need to restart software. Are you sure to go on?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    if (!QRestoreAndBackup::PrepareImport(path))
        return;
    if (m_closer->isRunning())
        m_closer->Stop();
    m_closer->start();

    QWidget* frozen = FrozenWidget();
    frozen->setEnabled(false);
    if (!m_waitingWidget)
        m_waitingWidget = new WaitingWidget(frozen);
    m_waitingWidget->StartWaiting();
}

QWidget* QSystemImportExportCfg::FrozenWidget()
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemConfigDlg") == 0)
            return widget;
    }
    return this;
}

void QSystemImportExportCfg::OnVaultorClosed()
{
    if (m_waitingWidget)
        m_waitingWidget->StopWaiting(true);
    FrozenWidget()->setEnabled(true);
    QTalClientApp& app = TalClientApp();
    if (app.m_pContainManager)
        app.m_pContainManager->OnCloseWindow(qobject_cast<QSingleMainDlg*>(app.m_pMainWnd));
}
