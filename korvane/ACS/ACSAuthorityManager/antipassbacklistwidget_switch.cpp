// A rule's enable switch and the deletion of rules: the controller is told first; the stored rule, the cache
// and the row change only when it took the change.
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kAccessControllerType = 12;

bool IsAllDay(uint32_t timeZoneId)
{
    return timeZoneId == 0 || timeZoneId == 255;
}
} // namespace

void AntiPassBackListWidget::OnClickEnable(bool bCheck)
{
    auto* button = qobject_cast<LXGUI::LXSwitchButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    AcsRuleAnswerWait::Scope operation(*m_pAnswerWait);
    if (!operation.Started()) {
        button->setToggle(!bCheck);
        return;
    }
    const int row = SenderRow();
    if (row < 0)
        return;
    const int64_t deviceId = RowDeviceId(row);
    const uint32_t keyId = RowKeyId(row);
    MeridLogic::IDevice* device = TakeDevice(deviceId);
    if (!device)
        return;
    if (!device->IsOnline()) {
        button->setToggle(!bCheck);
        Notice(tr("Device offline,failed to change"));
        device->Release();
        return;
    }
    BeginProgress();
    const QString deviceName = QString::fromStdString(device->GetName());

    Nexa::AcsAntiPassBack_t changed;
    bool sent = false;
    if (device->GetType() == kAccessControllerType) {
        if (const Nexa::AcsAntiPassBack_t* cached = CachedRule(keyId)) {
            changed = *cached;
            changed.Enable = bCheck ? 1 : 0;
            sent = true;
            if (changed.AntiPassBackType == 1) {
                SendCentralConfig(changed, bCheck);
            } else {
                const bool bidirectional = m_services.treeExpand && m_services.treeExpand->IsBidirectionDevice(deviceId);
                const int doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
                const std::array<bool, 32> doors = MarkRouteDoors(changed, bidirectional);
                for (int door = 0; door < doorCount; ++door)
                    SendRuleEnable(deviceId, door, door < 32 && doors[size_t(door)] && bCheck);
            }
        }
    }
    device->Release();

    if (!m_pAnswerWait->Wait()) {
        button->setToggle(!bCheck);
        EndProgress(deviceName + tr(":Down Failure"));
        return;
    }
    // Stored only once the controller took it, so switch, cache and stored rule never disagree.
    if (sent) {
        if (!m_services.rightManager || m_services.rightManager->SaveAntiPassBack(changed) != 0) {
            button->setToggle(!bCheck);
            EndProgress(deviceName + tr(":Save Failure"));
            return;
        }
        if (Nexa::AcsAntiPassBack_t* cached = CachedRule(keyId))
            cached->Enable = changed.Enable;
    }
    EndProgress(QString());
}

bool AntiPassBackListWidget::DeleteRuleAtRow(int row, QString& failures)
{
    const int64_t deviceId = RowDeviceId(row);
    const uint32_t keyId = RowKeyId(row);
    MeridLogic::IDevice* device = deviceId > 0 ? TakeDevice(deviceId) : nullptr;
    if (!device)
        return false;
    const QString deviceName = QString::fromStdString(device->GetName());
    if (!device->IsOnline()) {
        failures += QStringLiteral("%1 %2\r\n").arg(deviceName, tr("Device offline,failed to delete"));
        device->Release();
        return false;
    }

    Nexa::AcsAntiPassBack_t rule;
    if (const Nexa::AcsAntiPassBack_t* cached = CachedRule(keyId))
        rule = *cached;
    else
        rule.KeyID = keyId;
    const bool central = device->GetType() == kAccessControllerType && rule.AntiPassBackType == 1;
    if (device->GetType() == kAccessControllerType) {
        if (central) {
            SendCentralConfig(rule, false);
        } else {
            const int doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
            for (int door = 0; door < doorCount; ++door)
                SendRuleEnable(deviceId, door, false);
        }
    }
    bool succeeded = m_pAnswerWait->Wait();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (succeeded && central) {
        // The rule's persons lose it on the controller: marked as leaving, they are sent without it.
        succeeded = rights && rights->MarkAntiPassBackRuleUsersDeleted(keyId) == 0 &&
                    rights->RightDataDownAntiPassBack(this, rule, true);
    }
    bool deleted = false;
    if (succeeded && rights)
        deleted = rights->DeleteAntiPassBack(keyId) == 0;
    if (deleted) {
        // The time-zone slot goes with the stored rule, never before it.
        if (central && !IsAllDay(rule.TimeZoneID))
            rights->ReleaseDeviceTimeZone(rule.TimeZoneID, rule.DeviceID);
        RemoveCachedRule(keyId);
    } else {
        failures += QStringLiteral("%1 %2\r\n").arg(deviceName, tr("Failed to Delete"));
    }
    device->Release();
    return deleted;
}

void AntiPassBackListWidget::OnBnClickedBtnDel()
{
    AcsRuleAnswerWait::Scope operation(*m_pAnswerWait);
    if (!operation.Started())
        return;
    const QList<int> checked = m_pModel->CheckedRows(ColCheck);
    if (checked.isEmpty()) {
        Notice(tr("Be true select one antipassback"));
        return;
    }
    if (!Confirm(tr("Are you sure to delete the selected antipassback?")))
        return;
    BeginProgress();
    QString failures;
    for (int row = m_pModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* check = m_pModel->item(row, ColCheck);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        // Each rule is one operation of its own: answers of the one before count for nothing.
        m_pAnswerWait->End();
        m_pAnswerWait->Begin();
        if (!DeleteRuleAtRow(row, failures)) {
            EndProgress(QString());
            Notice(failures);
            ShowAntiPassBack();
            return;
        }
    }
    EndProgress(QString());
    ShowAntiPassBack();
}

void AntiPassBackListWidget::OnClickListDeleteBtn()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget())
        return;
    AcsRuleAnswerWait::Scope operation(*m_pAnswerWait);
    if (!operation.Started())
        return;
    if (!Confirm(tr("Are you sure to delete this antipassback?")))
        return;
    const int row = SenderRow();
    if (row < 0)
        return;
    BeginProgress();
    QString failures;
    if (DeleteRuleAtRow(row, failures)) {
        EndProgress(QString());
        m_pModel->removeRow(row);
    } else {
        EndProgress(QString());
        Notice(failures);
    }
}
