#include "DeviceManager/devmanageruns.h"

#include <vector>

#include <QAbstractItemModel>
#include <QWidget>

#include "DeviceManager/autosearchonlinedev.h"
#include "DeviceManager/devchlnumdefinedmanager.h"
#include "DeviceManager/devexport.h"
#include "DeviceManager/devimport.h"
#include "DeviceManager/devlistfile.h"
#include "System/qsystem.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

DevManageRuns::DevManageRuns(QWidget* page, QAbstractItemModel* sourceModel, WaitingWidget* waiting)
    : QObject(page)
    , m_page(page)
    , m_sourceModel(sourceModel)
    , m_waiting(waiting)
{
}

void DevManageRuns::Prompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(m_page, tr("Prompt"), text);
}

int DevManageRuns::RowCount() const
{
    return m_sourceModel ? m_sourceModel->rowCount() : 0;
}

void DevManageRuns::OnBtnSearchClicked()
{
    AutoSearchOnlineDev search(m_page);
    search.exec();
}

void DevManageRuns::OnBtnImportClicked()
{
    DevImport dialog(m_page);
    if (dialog.exec() != 1)
        return;
    const int maximum = QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount;
    if (RowCount() >= maximum) {
        Prompt(tr("Device count is more than %1!").arg(maximum));
        return;
    }
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (dialog.GetCurrentIndex() != 0) {
        if (!manager || manager->QueryNimboDevices(dialog.GetUserName().toUtf8().toStdString(),
                                                   dialog.GetPassword().toUtf8().toStdString()) != 0) {
            Prompt(tr("Import device config failed!"));
            return;
        }
        if (m_waiting) {
            m_waiting->SetTimeout(60);
            m_waiting->StartWaiting();
        }
        return;
    }
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    int refused = 0;
    if (!manager || !DevListFile::GetDeviceInfoFromLocalFile(dialog.GetFilePath(), devices, RowCount(), &refused)) {
        Prompt(tr("Import device config failed!"));
        return;
    }
    int imported = 0;
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (manager->AddDevice(1, device.m_name, device.m_address, static_cast<uint32_t>(device.m_port),
                               device.m_userName, device.m_password, device.m_protocol, device.m_connectKind)
            == 0)
            ++imported;
        else
            ++refused;
    }
    ReportImport(imported, refused);
}

void DevManageRuns::ReportImport(int imported, int refused)
{
    if (refused == 0)
        Prompt(tr("Import device config successfully!"));
    else
        Prompt(tr("Imported %1 devices, %2 refused.").arg(imported).arg(refused));
}

void DevManageRuns::OnQueryNimboDevResponse(int iResult)
{
    if (m_waiting)
        m_waiting->StopWaiting(true);
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (iResult != 0 || !manager) {
        Prompt(tr("Import device config failed!"));
        return;
    }
    const int maximum = QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount;
    const int start = RowCount();
    int added = 0;
    int imported = 0;
    int refused = 0;
    std::vector<MeridLogic::NimboDeviceInfo> devices;
    manager->GetNimboDevices(devices);
    for (size_t i = 0; i < devices.size(); ++i) {
        const MeridLogic::NimboDeviceInfo& device = devices[i];
        const std::string name = device.m_name.empty() ? device.m_serialNumber : device.m_name;
        if (DevListFile::IsDeviceAlreadyAdded(name, device.m_serialNumber, device.m_port,
                                              MeridLogic::ConnectByCloudSerial)) {
            ++refused;
            continue;
        }
        if (start + added >= maximum) {
            refused += static_cast<int>(devices.size() - i);
            break;
        }
        if (manager->AddDevice(1, name, device.m_serialNumber, static_cast<uint32_t>(device.m_port),
                               device.m_userName, device.m_password, 1, MeridLogic::ConnectByCloudSerial)
            == 0)
            ++imported;
        else
            ++refused;
        ++added;
    }
    ReportImport(imported, refused);
}

void DevManageRuns::OnBtnExportClicked()
{
    DevExport dialog(m_page);
    if (dialog.exec() != 1)
        return;
    const QString path = dialog.GetFilePath().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dialog.GetCurrentIndex() == 0) {
        Prompt(DevListFile::SaveDeviceAsXml(path) ? tr("Export device config successfully!")
                                                  : tr("Export device config failed!"));
        return;
    }
    DevChlNumDefinedManager* store = TalClientApp().m_pDevChlNumManager;
    Prompt(store && store->ExportToExcel(path) ? tr("Export device channel number successfully!")
                                               : tr("Export device channel number failed!"));
}
