#include "ACS/ACSAuthorityManager/multidooreditwidget.h"

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/imultidooreditowner.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/multidoorlockkind.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr int kNoticeButton = 16384;

void Notify(const QString& text)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}
} // namespace

void MultiDoorEditWidget::OnOKBtnClicked()
{
    m_record.DeviceID = m_form->cmbDoorSelect->GetSelectedId();
    if (!CheckControllerAndName())
        return;

    MeridLogic::LogicDeviceInfo info;
    if (m_services.deviceManager && m_services.deviceManager->GetDeviceInfo(m_curDeviceId, info) == 0) {
        m_record.strDeviceName = QString::fromStdString(info.m_name);
        m_record.strDeviceShowName = m_record.strDeviceName;
    }
    m_record.vecDoorQueue.clear();
    m_record.DeviceID = m_curDeviceId;
    m_record.MultiDoorLockName = m_form->EditName->text();
    if (!CollectLock())
        return;
    m_record.DoorQueueCount = static_cast<int32_t>(m_record.vecDoorQueue.size());

    if (m_owner) {
        // The page's own messages come without the dialog in front of them.
        hide();
        m_owner->SaveMultiDoorLock(&m_record, m_mode);
    }
    accept();
}

bool MultiDoorEditWidget::CheckControllerAndName()
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (!IsCentralPanelShown()) {
        Nexa::AcsMultiDoorLock_t held;
        if (m_mode == 1 && rights && rights->FindMultiDoorLock(m_curDeviceId, 0, held) == 1) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The device has MultiDoorLock!"),
                                                 kNoticeButton);
            return false;
        }
        m_record.MultiDoorLockIdx = 0;
    } else if (m_mode == 1) {
        m_record.MultiDoorLockIdx = rights ? rights->GetFreeMultiDoorLockIdx(m_record.DeviceID) : -1;
        if (m_usedDevices.count(m_curDeviceId) >= kCentralLocks || m_record.MultiDoorLockIdx == -1) {
            LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The device has much more MultiDoorLock!"),
                                                 kNoticeButton);
            return false;
        }
    }
    if (m_form->EditName->text().trimmed().isEmpty()) {
        ShowToolTip(m_form->EditName, tr("MultiDoorLock name can't be null"));
        return false;
    }
    return true;
}

bool MultiDoorEditWidget::CollectLock()
{
    if (!IsCentralPanelShown()) {
        m_record.TimeZoneID = 0;
        m_record.LockType = 0;
        m_record.Remark.clear();
        // Checked in this order: a hidden kind that is still checked does not count.
        const std::pair<LXGUI::LXRadioButton*, MultiDoorLockKind::Kind> kinds[] = {
            {m_form->rdb123Lock, MultiDoorLockKind::Lock123}, {m_form->rdb1234Lock, MultiDoorLockKind::Lock1234},
            {m_form->rdb12Lock, MultiDoorLockKind::Lock12},   {m_form->rdb34Lock, MultiDoorLockKind::Lock34},
            {m_form->rdb12And34Lock, MultiDoorLockKind::Lock12And34}};
        for (const auto& kind : kinds) {
            if (kind.first->isHidden() || !kind.first->isChecked())
                continue;
            m_record.vecDoorQueue = MultiDoorLockKind::QueuesOf(kind.second, m_record.KeyID);
            switch (kind.second) {
            case MultiDoorLockKind::Lock12: m_record.Remark = tr("1-2 Two Door Lock"); break;
            case MultiDoorLockKind::Lock34: m_record.Remark = tr("3-4 Two Door Lock"); break;
            case MultiDoorLockKind::Lock12And34:
                m_record.Remark = tr("1-2 Two Door Lock") + QLatin1Char(';') + tr("3-4 Two Door Lock");
                break;
            case MultiDoorLockKind::Lock123: m_record.Remark = tr("1-2-3 Three Door Lock"); break;
            case MultiDoorLockKind::Lock1234: m_record.Remark = tr("1-2-3-4 Four Door Lock"); break;
            }
            break;
        }
        return true;
    }

    if (m_form->cmbTimeZone->count() == 0) {
        Notify(tr("Please add timezone first!"));
        return false;
    }
    if (m_form->cmbTimeZone->currentIndex() < 0) {
        ShowToolTip(m_form->cmbTimeZone, tr("Please select a timezone!"));
        return false;
    }
    m_record.TimeZoneID = m_form->cmbTimeZone->currentData().toUInt();
    if (m_services.rightManager && m_services.rightManager->CheckDeviceTimeZoneSlot(m_record.TimeZoneID,
                                                                                    m_record.DeviceID)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The max timezone count of one device is 128!"),
                                             kNoticeButton);
        return false;
    }
    m_record.Remark = m_form->lineRemark->text();
    m_form->CentralizeMDModel->CollectDoorGroups(&m_record);
    if (m_record.vecDoorQueue.size() < 2) {
        Notify(tr("You must select two group at least!"));
        return false;
    }
    m_record.LockType = 1;
    return true;
}
