// The "Alarm Log" category of the log search page: the alarm records the platform keeps for the checked
// devices, fetched device after device in batches of 500, and the recording and picture linked to a row.
#include <cstring>
#include <vector>

#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>

#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivsfaceatlasdlg.h"
#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/logtablesorter.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/styledcopytableview.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "ui_qlogsearchmaindlg.h"

namespace {
const int kBatch = 500;
const int kAlarmHostDevice = 15;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

QString Utf8(const char* text, size_t size)
{
    return QString::fromUtf8(text, int(strnlen(text, size)));
}

bool IsDeviceLevelAlarm(int type)
{
    switch (type) {
    case 5:
    case 6:
    case 8:
    case 10:
    case 11:
    case 12:
    case 24:
        return true;
    default:
        return false;
    }
}

// IVS alarms carry a picture; 326 and 579 do not.
bool HasPictureButton(int type)
{
    return type >= 300 && type <= 1500 && type != 326 && type != 579;
}
} // namespace

void QLogSearchMainDlg::SetAlarmQueryRunning(bool running)
{
    m_ui->m_pushBtnSearch->setEnabled(!running);
    m_ui->m_pushBtnExport->setEnabled(!running);
    m_ui->TabList->SetItemEnabled(1, !running);
}

void QLogSearchMainDlg::StopAlarmSearch()
{
    // Answers still on their way belong to no search any more: they are dropped unread and ask for no
    // further batch.
    const bool running = m_alarmPendingSeq != 0;
    m_alarmSearchSeqs.clear();
    m_alarmPendingSeq = 0;
    m_alarmQueryPending = false;
    m_alarmDeviceIndex = -1;
    if (running)
        SetAlarmQueryRunning(false);
}

void QLogSearchMainDlg::StartAlarmSearch()
{
    m_alarmFinished = false;
    m_alarmSearchSeqs.clear();
    m_alarmPendingSeq = 0;
    m_alarmQueryPending = false;
    m_alarmRecords.clear();
    m_alarmModel->removeRows(0, m_alarmModel->rowCount());
    const QByteArray keyword = m_ui->m_EditKeyword->text().toUtf8();
    m_hasAlarmKeyword = !keyword.isEmpty();
    m_alarmKeyword = keyword.toStdString();
    if (m_ui->comboClientDevName->m_checkedDevices.isEmpty()) {
        UpdatePageCount(0);
        SetPager(0, 0);
        return;
    }
    m_alarmDeviceIndex = -1;
    QueryNextAlarmDevice();
}

void QLogSearchMainDlg::QueryNextAlarmDevice()
{
    const QList<QDevNameComboBox::DeviceEntry>& devices = m_ui->comboClientDevName->m_checkedDevices;
    // Devices without a code for the checked kinds, and devices whose first query the SDK refuses, are
    // passed over, so the loop always ends.
    for (;;) {
        QDateTime start;
        QDateTime end;
        if (!GetQueryTimeRange(start, end))
            return;
        ++m_alarmDeviceIndex;
        if (m_alarmDeviceIndex >= devices.size()) {
            FinishAlarmQuery(1);
            return;
        }
        const qint64 deviceId = devices.at(m_alarmDeviceIndex).second;
        MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
        const int deviceType = manager ? manager->GetDeviceType(deviceId) : -1;

        m_alarmQuery = OrbSdk::AlarmLogQuery();
        const QByteArray source = QByteArray::number(deviceId).left(63);
        std::memcpy(m_alarmQuery.szDeviceId, source.constData(), size_t(source.size()));
        m_alarmQuery.nStartTime = start.toSecsSinceEpoch();
        m_alarmQuery.nEndTime = end.toSecsSinceEpoch();
        m_alarmQuery.nFlag = 1;
        m_alarmQuery.nDeviceType = deviceType;

        QList<int> types;
        LogNameTables::GetAlarmTypesByFilter(quint64(m_ui->comboDecr->GetTypeMask()), types, deviceType);
        if (types.isEmpty())
            continue;
        const QByteArray list = LogNameTables::AlarmTypeList(types);
        std::memcpy(m_alarmQuery.szAlarmTypes, list.constData(), size_t(list.size()));

        const int sequence =
            m_sdkAlarm ? m_sdkAlarm->QueryAlarmLog(&m_alarmQuery, 0, kBatch, "",
                                                   m_hasAlarmKeyword ? m_alarmKeyword.c_str() : nullptr)
                       : 0;
        m_alarmPendingSeq = sequence;
        if (sequence > 0) {
            m_alarmSearchSeqs.insert(sequence);
            SetAlarmQueryRunning(true);
            return;
        }
        // Refused: no answer will come for this device.
        SetAlarmQueryRunning(false);
    }
}

void QLogSearchMainDlg::QueryNextAlarmBatch(int offset)
{
    if (m_alarmQueryPending || m_alarmFinished) {
        m_ui->m_pushBtnExport->show();
        return;
    }
    const int sequence = m_sdkAlarm ? m_sdkAlarm->QueryAlarmLog(&m_alarmQuery, offset, kBatch, "",
                                                                m_hasAlarmKeyword ? m_alarmKeyword.c_str() : nullptr)
                                    : 0;
    if (sequence > 0) {
        m_alarmSearchSeqs.insert(sequence);
        m_alarmPendingSeq = sequence;
        m_alarmQueryPending = true;
        SetAlarmQueryRunning(true);
    }
}

void QLogSearchMainDlg::FinishAlarmQuery(int finished)
{
    m_alarmFinished = finished != 0;
    m_ui->m_pushBtnExport->show();
    UpdatePageCount(int(m_alarmRecords.size()));
    SetPager(m_alarmPage, m_alarmPageCount);
    if (m_alarmFinished) {
        UpdatePageCount(int(m_alarmRecords.size()));
        if (m_alarmRecords.empty())
            TalClientApp().AddNotification(QString(), tr("No matching records!"), 1);
    }
}

void QLogSearchMainDlg::OnGetAlarmLogInfo(AlarmLogAnswer answer)
{
    if (answer && !m_alarmSearchSeqs.count(answer->nSequence))
        return;
    SetAlarmQueryRunning(false);
    if (!answer) {
        FinishAlarmQuery(1);
        return;
    }
    for (int i = 0; i < answer->nRecordNum; ++i) {
        const int key = int(m_alarmRecords.size());
        m_alarmRecords.emplace(key, answer->pRecords[i]);
    }
    m_alarmPage = 1;
    ShowAlarmPage(1);
    m_alarmSorter->Resort();
    if (answer->nSequence != m_alarmPendingSeq)
        FinishAlarmQuery(1);
    m_alarmPendingSeq = 0;
    m_alarmQueryPending = false;
    const bool exhausted = answer->nRecordNum < answer->nCount;
    const int next = answer->nOffset + answer->nRecordNum;
    answer.reset();
    if (exhausted)
        QueryNextAlarmDevice();
    else
        QueryNextAlarmBatch(next);
}

void QLogSearchMainDlg::ShowAlarmPage(int page)
{
    const int first = (page - 1) * m_rowsPerPage;
    const int rows = m_alarmRecords.count(first + m_rowsPerPage - 1) ? m_rowsPerPage
                                                                      : int(m_alarmRecords.size()) - first;
    m_alarmModel->removeRows(0, m_alarmModel->rowCount());
    for (int r = 0; r < rows; ++r) {
        const auto found = m_alarmRecords.find(first + r);
        if (found == m_alarmRecords.end())
            break;
        const OrbSdk::AlarmLogRecord& record = found->second;
        const QByteArray extra(record.szExtraText, int(strnlen(record.szExtraText, sizeof record.szExtraText)));
        const QString time = QDateTime::fromSecsSinceEpoch(record.nAlarmTime).toString(QLatin1String(kTimeFormat));
        const QString type = LogNameTables::GetAlarmTypeText(record.nAlarmType, extra.constData());
        const QString event = LogNameTables::GetEventStatusName(record.nStatus);
        const QByteArray idText(record.szDeviceId, int(strnlen(record.szDeviceId, sizeof record.szDeviceId)));
        const QString device = QString::fromStdString(GetDeviceNameById(idText.toLongLong()));
        const QString channel = QString::fromStdString(
            LogNameTables::GetAlarmChannelName(idText.constData(), record.nChannel, record.nAlarmType));
        const QString note = Utf8(record.szDealText, sizeof record.szDealText);
        const QString state = LogNameTables::GetDealStateName(record.nDealState);
        const QString deal =
            TruncateByUtf8Bytes(note.isEmpty() ? state : QStringLiteral("%1(%2)").arg(state, note), 1023);

        QList<QStandardItem*> cells;
        auto* number = new QStandardItem;
        number->setData(first + r + 1, Qt::EditRole);
        number->setData(first + r, Qt::UserRole);
        cells << number;
        for (const QString& text : {time, type, event, device, channel, deal, QString(),
                                    LogNameTables::GetAlarmStateText(record.nAlarmType, extra.constData())})
            cells << new QStandardItem(text);
        LogTableSorter::SetSortKeys(cells[1], {time, type, event, device, channel});
        LogTableSorter::SetSortKeys(cells[2], {type, time, event, device, channel});
        LogTableSorter::SetSortKeys(cells[3], {event, time, type, device, channel});
        LogTableSorter::SetSortKeys(cells[4], {device, time, type, event, channel});
        LogTableSorter::SetSortKeys(cells[5], {channel, time, type, event, device});
        m_alarmModel->insertRow(r, cells);

        if (record.nStatus != 1)
            continue;
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addStretch();
        auto makeButton = [cell](const char* name, const QString& tip) {
            auto* button = new QPushButton(cell);
            button->setObjectName(QLatin1String(name));
            button->setFixedSize(18, 18);
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolTip(tip);
            return button;
        };
        if (HasPictureButton(record.nAlarmType)) {
            QPushButton* picture = makeButton("btnPic", tr("Alarm Picture"));
            layout->addWidget(picture);
            connect(picture, &QPushButton::clicked, this, &QLogSearchMainDlg::OnLinkAlarmPicture);
        }
        QPushButton* recording = makeButton("btnRecord", tr("Alarm Record"));
        layout->addWidget(recording);
        connect(recording, &QPushButton::clicked, this, &QLogSearchMainDlg::OnLinkAlarmRecord);
        layout->addStretch();
        m_alarmView->setIndexWidget(m_alarmProxy->mapFromSource(m_alarmModel->index(r, 7)), cell);
    }
    m_alarmSorter->Resort();
    m_alarmView->viewport()->update();
}

// ---- linked record and picture ----

QString QLogSearchMainDlg::AlarmSourceId(const OrbSdk::AlarmLogRecord& record)
{
    const QString device = Utf8(record.szDeviceId, sizeof record.szDeviceId);
    QString id;
    if (record.nDeviceType == kAlarmHostDevice)
        id = QStringLiteral("%1$3$0$%2").arg(device).arg(record.nChannel);
    else if (IsDeviceLevelAlarm(record.nAlarmType))
        id = device;
    else
        id = QStringLiteral("%1$1$0$%2").arg(device).arg(record.nChannel);
    return id.left(49);
}

const OrbSdk::AlarmLogRecord* QLogSearchMainDlg::RecordOfButton(QObject* button, int* row) const
{
    auto* widget = qobject_cast<QWidget*>(button);
    QWidget* cell = widget ? widget->parentWidget() : nullptr;
    if (!cell)
        return nullptr;
    // The key travels with the row, so this holds in any sort order.
    const QModelIndex at = m_alarmView->indexAt(cell->pos());
    if (!at.isValid())
        return nullptr;
    if (row)
        *row = at.row();
    const QVariant key = m_alarmProxy->index(at.row(), 0).data(Qt::UserRole);
    const auto found = key.isValid() ? m_alarmRecords.find(key.toInt()) : m_alarmRecords.end();
    return found == m_alarmRecords.end() ? nullptr : &found->second;
}

void QLogSearchMainDlg::OnLinkAlarmRecord()
{
    const OrbSdk::AlarmLogRecord* found = RecordOfButton(sender(), nullptr);
    if (!found)
        return;
    const OrbSdk::AlarmLogRecord record = *found;
    const QByteArray source = AlarmSourceId(record).toUtf8();
    std::vector<Nexa::AlarmRecordInfo> recordings;
    Nexa::IRecordAccessComponent* store = TalClientApp().m_pRecordAccessComponent;
    if (record.nStatus != 2 && store)
        store->QueryAlarmRecord(uint32_t(record.nAlarmTime), record.nAlarmType, source.constData(), &recordings);
    if (recordings.empty()) {
        TalClientApp().AddNotification(QString(), tr("No records were found."), 1);
        return;
    }

    auto* menu = new LXGUI::LXMenu(this);
    const QFontMetrics metrics(menu->font());
    for (const Nexa::AlarmRecordInfo& info : recordings) {
        const QString full = Utf8(info.szTitle1, sizeof info.szTitle1) + QStringLiteral(" / ")
                             + Utf8(info.szTitle2, sizeof info.szTitle2);
        QString shown = full;
        if (metrics.horizontalAdvance(full) >= menu->width())
            shown = metrics.elidedText(full, Qt::ElideRight, menu->width());
        auto* action = new QAction(shown, menu);
        action->setProperty("strName", full);
        action->setProperty("strFilePath", Utf8(info.szDirectory, sizeof info.szDirectory)
                                               + Utf8(info.szFileName, sizeof info.szFileName));
        action->setProperty("strCameraId", Utf8(info.szChannelId, sizeof info.szChannelId));
        action->setProperty("iTime", qint64(record.nAlarmTime));
        menu->addAction(action);
        menu->setToolTip(full);
    }
    QAction* chosen = menu->exec(QCursor::pos());
    if (!chosen) {
        delete menu;
        return;
    }
    const QString name = chosen->property("strName").toString();
    const QString filePath = chosen->property("strFilePath").toString();
    const QString cameraId = chosen->property("strCameraId").toString();
    const qint64 time = chosen->property("iTime").toLongLong();
    delete menu;
    m_alarmPlayer->SetAlarmInfo(cameraId, filePath, QDateTime::fromSecsSinceEpoch(time), name);
    m_alarmPlayer->exec();
}

void QLogSearchMainDlg::OnLinkAlarmPicture()
{
    int row = -1;
    const OrbSdk::AlarmLogRecord* found = RecordOfButton(sender(), &row);
    if (!found)
        return;
    const OrbSdk::AlarmLogRecord record = *found;
    const QByteArray device = m_alarmProxy->index(row, 4).data().toString().toUtf8();
    const QByteArray channel = m_alarmProxy->index(row, 5).data().toString().toUtf8();
    const QString picture = Utf8(record.szPicPath, sizeof record.szPicPath);
    if (picture.isEmpty() || !QFileInfo(picture).isFile()) {
        TalClientApp().AddNotification(QString(), tr("Alarm event captrue is not found."), 1);
        return;
    }
    const int type = record.nAlarmType;
    QIvsAlarmAtlasDlg* atlas = nullptr;
    if (type > 300 && type < 1500 && type != 326 && type != 579) {
        if (!m_ivsAtlas)
            m_ivsAtlas = new QIvsAlarmAtlasDlg(this);
        atlas = m_ivsAtlas;
    } else {
        if (!m_faceAtlas)
            m_faceAtlas = new QIvsFaceAtlasDlg(this);
        atlas = m_faceAtlas;
    }
    atlas->Reset();
    atlas->show();
    const QByteArray rule(record.szRulePath, int(strnlen(record.szRulePath, sizeof record.szRulePath)));
    atlas->PushAlarm(type, static_cast<unsigned long long>(record.nAlarmTime), device.constData(),
                     channel.constData(), rule.constData(), picture.toUtf8().constData());
}
