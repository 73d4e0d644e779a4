// Device mode of the log search page: the log one device keeps, fetched in batches of up to 100 entries,
// kept in memory and shown page by page.
#include <vector>

#include <QStandardItemModel>

#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/logtablesorter.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/styledcopytableview.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"
#include "wkl/dnetutil.h"

namespace {
const int kNotAuthorised = 0x11010029;
const int kNoLogDevice = 14;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

void QLogSearchMainDlg::OnDevLogRadioBtnClick()
{
    if (m_mode == ModeDevice)
        return;
    m_mode = ModeDevice;
    m_ui->wndMerid->hide();
    m_ui->wndDev->show();
    ShowCurrentTable();
    const int items = int(m_devLogItems.size());
    if (items > 0)
        m_devPageCount = (items + m_rowsPerPage - 1) / m_rowsPerPage;
    UpdatePageCount(items);
    SetPager(m_devPage, m_devPageCount);

    QComboBox* box = m_ui->comboDeviceDevName;
    box->clear();
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager) {
        std::vector<int64_t> ids;
        devices->GetAllDevices(ids);
        for (const int64_t id : ids) {
            MeridLogic::LogicDeviceInfo info;
            if (devices->IsDeviceOnline(id) && devices->GetDeviceInfo(id, info) == 0)
                box->addItem(QString::fromStdString(info.m_name), qint64(id));
        }
    }
    if (m_lastDevId != -1) {
        const int index = box->findData(m_lastDevId);
        if (index >= 0)
            box->setCurrentIndex(index);
    }
    UpdatePageCount(items);
    SetPager(m_devPage, m_devPageCount);
}

bool QLogSearchMainDlg::OnFixDevLogTime(QDateTime& start, QDateTime& end)
{
    QDateTime from = start;
    QDateTime to = end;
    QStringList messages;
    if (to < from) {
        messages << tr("The start time is more than end time!");
        to = QDateTime(from.date(), QTime(23, 59, 59, 999));
    }
    if (from.secsTo(to) > 86399) {
        messages << tr("The interval time of query is greater than 1 day!");
        to = from.addSecs(86399);
    }
    if (messages.isEmpty())
        return true;
    start = from;
    end = to;
    m_ui->dateTimesDev->SetSelDate(from, to);
    TalClientApp().AddNotification(QString(), messages.first(), 1);
    return false;
}

void QLogSearchMainDlg::SetDevQueryRunning(bool running)
{
    m_ui->m_pushBtnSearch->setEnabled(!running);
    m_ui->m_pushBtnExport->setEnabled(!running);
    m_ui->TabList->SetItemEnabled(0, !running);
}

void QLogSearchMainDlg::ReleaseDevRecord(bool stopQuery)
{
    if (!m_devRecord)
        return;
    OrbSdk::DevConfigEx_Log* record = m_devRecord;
    const bool running = m_devQueryRunning;
    m_devRecord = nullptr;
    m_devQueryRunning = false;
    const auto pending = m_devOutstanding.find(record);
    if (pending != m_devOutstanding.end() && pending->second > 0) {
        // The SDK is still working on the record: it is left alone until its answer, which then stops the
        // device's query and gives the record back (OnGetDevLogInfo).
        m_retiredDevRecords.insert(record);
        return;
    }
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (running && stopQuery && config) {
        // The device keeps its query open until told to stop.
        record->nState = 2;
        if (config->GetDevConfigEx(record) == 0) {
            ++m_devOutstanding[record];
            m_retiredDevRecords.insert(record);
            return;
        }
    }
    record->Release();
}

bool QLogSearchMainDlg::SendDevRecord()
{
    OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
    if (!config || !m_devRecord || config->GetDevConfigEx(m_devRecord) != 0)
        return false;
    ++m_devOutstanding[m_devRecord];
    return true;
}

void QLogSearchMainDlg::SearchDeviceLog(const QDateTime& start, const QDateTime& end)
{
    m_devModel->removeRows(0, m_devModel->rowCount());
    QComboBox* box = m_ui->comboDeviceDevName;
    if (box->count() == 0)
        return;
    const qint64 deviceId = box->currentData().toLongLong();
    if (deviceId == -1)
        return;

    m_devLogItems.clear();
    m_devPageCount = 0;
    m_devPage = 1;
    UpdatePageCount(0);
    SetPager(1, 0);
    // A query still running for the emptied result is stopped first, so none of its entries come back.
    ReleaseDevRecord(true);
    SetDevQueryRunning(false);

    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices)
        return;
    if (devices->GetDeviceType(deviceId) == kNoLogDevice) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("No matching records!"));
        return;
    }
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(deviceId, info) != 0) {
        m_ui->wndPage->ClearPageInput();
        return;
    }
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = deviceId;
    login.nPort = info.m_port;
    login.strAddress = info.m_address;
    login.strUser = info.m_userName;
    login.strPassword = info.m_password;
    if (info.m_connectKind == MeridLogic::ConnectByAddress) {
        char resolved[64] = {};
        if (wkl::DNetUtil::ResolveAddr(info.m_address.c_str(), resolved, sizeof resolved) != 0) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Resolve domain name failed!"));
            return;
        }
    } else if (info.m_connectKind == MeridLogic::ConnectByCloudSerial) {
        login.bConnectKind19 = true;
        if (MeridLogic::IDevice* device = devices->GetDevice(deviceId)) {
            login.nPort = device->GetPort();
            device->Release();
        }
    }

    m_devRecord = new OrbSdk::DevConfigEx_Log(login, false);
    m_devRecord->strStartTime = start.toString(QLatin1String(kTimeFormat)).toLatin1().toStdString();
    m_devRecord->strEndTime = end.toString(QLatin1String(kTimeFormat)).toLatin1().toStdString();
    m_devRecord->strLogType = LogNameTables::GetDevLogTypeKey(unsigned(qMax(0, m_ui->m_cmDevlogtype->currentIndex())));
    m_devRecord->nState = 0;
    m_lastDevId = deviceId;
    if (!SendDevRecord()) {
        TalClientApp().AddNotification(QString(), tr("Search device log is fail!"), 1);
        m_ui->wndPage->ClearPageInput();
        return;
    }
    m_devQueryRunning = true;
    SetDevQueryRunning(true);
    m_ui->wndPage->ClearPageInput();
}

std::string QLogSearchMainDlg::CleanDevLogDetail(const std::string& detail)
{
    std::string text = QString::fromUtf8(detail.c_str()).toUtf8().toStdString();
    ReplaceAll(text, "\\n", " ");
    ReplaceAll(text, "\r", " ");
    ReplaceAll(text, "\\/", "/");
    ReplaceAll(text, "\n", " ");
    std::string cleaned;
    cleaned.reserve(text.size());
    for (const char c : text) {
        if (c != '{' && c != '}' && c != '"')
            cleaned += c;
    }
    return cleaned;
}

void QLogSearchMainDlg::OnGetDevLogInfo(int result, OrbSdk::DevConfigEx_Log* record)
{
    if (!record)
        return;

    auto pending = m_devOutstanding.find(record);
    if (pending != m_devOutstanding.end() && --pending->second <= 0)
        m_devOutstanding.erase(pending);
    if (record != m_devRecord) {
        // An answer for a replaced search is dropped unread. Once the SDK is done with the record, the
        // device's query is stopped if it is still open, and after that the record is given back.
        if (!m_retiredDevRecords.count(record) || m_devOutstanding.count(record))
            return;
        OrbSdk::IORBSDKDevConfig* config = TalClientApp().m_pSdkDevConfig;
        if (result == 0 && record->nState != 2 && config) {
            record->nState = 2;
            if (config->GetDevConfigEx(record) == 0) {
                ++m_devOutstanding[record];
                return;
            }
        }
        m_retiredDevRecords.erase(record);
        record->Release();
        return;
    }

    if (result != 0) {
        m_devQueryRunning = false;
        SetDevQueryRunning(false);
        if (record->nErrorCode == kNotAuthorised || result == kNotAuthorised)
            TalClientApp().AddNotification(QString(), tr("Unauthorized!"), 1);
        else if (m_devLogItems.empty())
            TalClientApp().AddNotification(QString(), tr("Search device log is fail!"), 1);
        return;
    }
    if (record->nState == 2) {
        m_devQueryRunning = false;
        SetDevQueryRunning(false);
        if (!m_devLogItems.empty()) {
            m_ui->m_pushBtnExport->show();
            m_devPageCount = (int(m_devLogItems.size()) + m_rowsPerPage - 1) / m_rowsPerPage;
            UpdatePageCount(int(m_devLogItems.size()));
            SetPager(1, m_devPageCount);
        } else {
            TalClientApp().AddNotification(QString(), tr("No matching records!"), 1);
        }
        return;
    }
    const int count = qBound(0, record->nCount, int(OrbSdk::DevConfigEx_Log::kMaxItems));
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            OrbSdk::DevConfigEx_LogItem item = record->items[i];
            item.strDetail = CleanDevLogDetail(item.strDetail.str());
            const int key = int(m_devLogItems.size());
            m_devLogItems.emplace(key, item);
        }
        m_devPage = 1;
        FillDevLogTable(1);
        SetPager(1, (int(m_devLogItems.size()) + m_rowsPerPage - 1) / m_rowsPerPage);
        record->nState = 1;
        record->nCount = 0;
        for (OrbSdk::DevConfigEx_LogItem& each : record->items)
            each = OrbSdk::DevConfigEx_LogItem();
    } else {
        record->nState = 2;
    }
    if (!SendDevRecord()) {
        m_devQueryRunning = false;
        SetDevQueryRunning(false);
    }
}

void QLogSearchMainDlg::FillDevLogTable(int page)
{
    m_devModel->removeRows(0, m_devModel->rowCount());
    const int first = (page - 1) * m_rowsPerPage;
    const int rows = m_devLogItems.count(page * m_rowsPerPage - 1) ? m_rowsPerPage
                                                                    : int(m_devLogItems.size()) - first;
    for (int r = 0; r < rows; ++r) {
        const auto found = m_devLogItems.find(first + r);
        if (found == m_devLogItems.end())
            break;
        const OrbSdk::DevConfigEx_LogItem& item = found->second;
        const QString time = QString::fromUtf8(item.strTime.c_str());
        const QString user = QString::fromUtf8(item.strUser.c_str());
        const QString type = QString::fromUtf8(item.strType.c_str());
        QList<QStandardItem*> cells;
        auto* number = new QStandardItem;
        number->setData(found->first + 1, Qt::EditRole);
        cells << number << new QStandardItem(time) << new QStandardItem(user) << new QStandardItem(type)
              << new QStandardItem(QString::fromUtf8(item.strDetail.c_str()));
        LogTableSorter::SetSortKeys(cells[1], {time, user, type});
        LogTableSorter::SetSortKeys(cells[2], {user, time, type});
        LogTableSorter::SetSortKeys(cells[3], {type, time, user});
        m_devModel->appendRow(cells);
    }
    m_devSorter->Resort();
}
