// The intercom page's list of recent calls: calls that came in through the call dialog and the calls and
// shouts the operator started here, newest first, with an all/missed filter, a red dot for calls missed
// since the missed view was last opened, and a call-back button per row.
#include "VideoTalk/videotalkintercomwidget.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolButton>

#include "View/Common/rowbuttonimages.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkrecords.h"
#include "ui_videotalkintercomwidget.h"

namespace {
constexpr int kMaxCallRecords = 20;
constexpr int kMaxShownRecords = 10;
constexpr int kRecordNameWidth = 199;
constexpr int kRoleNumber = 257;
constexpr int kRoleMissed = 258;
constexpr int kCallButtonAlign = 2;
} // namespace

void VideoTalkIntercomWidget::InitRecordList()
{
    m_pRecordGroup = new QButtonGroup(this);
    m_pRecordGroup->setExclusive(true);
    m_pUi->btnAllRecords->setCheckable(true);
    m_pUi->btnMissedRecords->setCheckable(true);
    m_pRecordGroup->addButton(m_pUi->btnAllRecords, 0);
    m_pRecordGroup->addButton(m_pUi->btnMissedRecords, 1);
    connect(m_pRecordGroup, &QButtonGroup::idClicked, this,
            &VideoTalkIntercomWidget::OnRecordListChanged);

    LXGUI::LXTableView* table = m_pUi->tbvRecordList;
    table->setHeaderHidden(true);
    m_pRecordModel = new QStandardItemModel(0, 2, this);
    table->setModel(m_pRecordModel);
    table->SetColumnResizeToContents(0, false);
    table->setColumnWidth(0, kRecordNameWidth);
    connect(table, &LXGUI::LXTableView::SignalPixmapClicked, this, &VideoTalkIntercomWidget::OnRecordListOperation);

    m_pBtnRedDot = new QToolButton(m_pUi->btnMissedRecords);
    m_pBtnRedDot->setObjectName(QStringLiteral("btnRedDot"));
    m_pBtnRedDot->hide();
    connect(m_pBtnRedDot, &QToolButton::clicked, this, &VideoTalkIntercomWidget::OnRedDotClicked);
}

void VideoTalkIntercomWidget::OnInsertRecordList(QString strNumber, bool bMissed)
{
    m_listCallRecords.push_front(CallRecord_t{strNumber, bMissed});
    if (m_listCallRecords.size() > size_t(kMaxCallRecords))
        m_listCallRecords.pop_back();
    RefreshRecordList();
    if (bMissed) {
        ++m_iMissedCount;
        m_pBtnRedDot->show();
    }
}

void VideoTalkIntercomWidget::OnUpdateRecordList(QString strNumber, bool bReceived)
{
    // Only the newest call of the number changes: an older one of the same number keeps its state.
    for (CallRecord_t& record : m_listCallRecords) {
        if (record.number == strNumber) {
            record.missed = !bReceived;
            break;
        }
    }
    RefreshRecordList();
    if (bReceived) {
        --m_iMissedCount;
        if (m_iMissedCount <= 0) {
            m_iMissedCount = 0;
            m_pBtnRedDot->hide();
        }
    }
}

void VideoTalkIntercomWidget::RefreshRecordList()
{
    m_pRecordModel->removeRows(0, m_pRecordModel->rowCount());
    const bool missedOnly = m_pUi->btnMissedRecords->isChecked();
    int shown = 0;
    for (const CallRecord_t& record : m_listCallRecords) {
        if (shown >= kMaxShownRecords)
            break;
        if (missedOnly && !record.missed)
            continue;
        AppendRecordRow(record);
        ++shown;
    }
    m_pUi->tbvRecordList->verticalScrollBar()->setValue(0);
}

QString VideoTalkIntercomWidget::CallerText(const QString& strNumber) const
{
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    MeridLogic::UserInfo_t info;
    if (!talk || talk->GetUserInfo(strNumber.toStdString(), info) != 0)
        return QString();
    auto deviceName = [this, talk, &strNumber](int userType, QString fallback) {
        MeridLogic::LogicDeviceInfo device;
        const int64_t id = talk->GetDeviceIdByNumber(userType, strNumber.toStdString());
        if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(id, device) == 0)
            return QString::fromStdString(device.m_name);
        return fallback;
    };
    switch (info.m_userType) {
    case MeridLogic::VideoTalkUserDevice:
        return deviceName(info.m_userType, QString());
    case MeridLogic::VideoTalkUserDoorStation: {
        const QString place = tr("Build%1 unit%2").arg(info.m_building).arg(info.m_unit);
        // A station outside any building is known by its name.
        if (info.m_building == 0 && info.m_unit == 0)
            return deviceName(info.m_userType, place);
        return place;
    }
    case MeridLogic::VideoTalkUserRoom:
        return tr("Build%1 unit%2 room%3").arg(info.m_building).arg(info.m_unit).arg(info.m_room);
    default:
        return QString();
    }
}

void VideoTalkIntercomWidget::AppendRecordRow(const CallRecord_t& record)
{
    auto* caller = new QStandardItem(CallerText(record.number));
    caller->setEditable(false);
    caller->setIcon(QIcon(record.missed ? QStringLiteral("./Skin/theme1/VideoTalk/Intercom/Missed.png")
                                        : QStringLiteral("./Skin/theme1/VideoTalk/Intercom/Received.png")));
    caller->setData(record.number, kRoleNumber);
    caller->setData(record.missed, kRoleMissed);

    auto* operation = new QStandardItem;
    operation->setEditable(false);
    const QString strip = QStringLiteral("./Skin/theme1/VideoTalk/Intercom/RecordCall.png");
    operation->setData(QVariant::fromValue(RowButtonImages(strip)), LXGUI::struTreeViewData::PixmapRole0);
    operation->setData(tr("Call"), LXGUI::struTreeViewData::PixmapTipRole0);
    operation->setData(kCallButtonAlign, LXGUI::struTreeViewData::PixmapAlignRole);

    m_pRecordModel->appendRow({caller, operation});
}

void VideoTalkIntercomWidget::OnRecordListChanged(int index)
{
    if (index == 0) {
        m_pUi->btnAllRecords->setChecked(true);
    } else if (index == 1) {
        m_pUi->btnMissedRecords->setChecked(true);
        m_iMissedCount = 0;
        m_pBtnRedDot->hide();
    }
    RefreshRecordList();
}

void VideoTalkIntercomWidget::OnRedDotClicked()
{
    OnRecordListChanged(1);
}

void VideoTalkIntercomWidget::OnRecordListOperation(QModelIndex index,
                                                    LXGUI::struTreeViewData::LXItemDataRole role)
{
    if (role != LXGUI::struTreeViewData::PixmapRole0 || !index.isValid())
        return;
    const QString number = index.sibling(index.row(), 0).data(kRoleNumber).toString();
    MeridLogic::UserInfo_t info;
    if (!m_services.videoTalk || m_services.videoTalk->GetUserInfo(number.toStdString(), info) != 0) {
        Notify(tr("The user you dialed does not exist!"));
        return;
    }
    const int userType = info.m_userType;
    const int64_t device = m_services.videoTalk->GetDeviceIdByNumber(userType, number.toStdString());
    int mode = 0;
    if (userType == MeridLogic::VideoTalkUserDevice || userType == MeridLogic::VideoTalkUserRoom)
        mode = ModeCall;
    else if (userType == MeridLogic::VideoTalkUserDoorStation)
        mode = ModeShout;
    else
        return;
    if (!IsNumberOnline(userType, number)) {
        Notify(tr("The current device is offline!"));
        return;
    }
    // The call dialog's own record signals update the list; a call-back adds no row of its own.
    OpenCallDialog(device, number, mode, false);
}
