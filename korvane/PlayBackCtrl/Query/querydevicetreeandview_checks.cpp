// The rules of checking channels in the query device tree: at most 36 channels, none of an offline device.

#include <QStandardItem>

#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecorddays.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

void QueryDeviceTreeAndView::AddRecordDayChannel(const QString& channelId)
{
    m_pRecordDays->AddRecordDayChannel(channelId);
    emit SignalRecordDayChannelAdded(channelId);
}

void QueryDeviceTreeAndView::RemoveRecordDayChannel(const QString& channelId)
{
    m_pRecordDays->RemoveRecordDayChannel(channelId);
    emit SignalRecordDayChannelRemoved(channelId);
}

void QueryDeviceTreeAndView::SetChannelChecked(QStandardItem* item, const QByteArray& channelId)
{
    const NodeKey key = KeyOf(item);
    m_channelIds.insert(key, channelId);
    if (IsListed(key)) {
        if (item->checkState() == Qt::Unchecked) {
            RemoveRecordDayChannel(QString::fromUtf8(channelId));
            m_checkedList.removeAll(key);
        }
        return;
    }
    if (item->checkState() != Qt::Checked)
        return;
    if (m_checkedList.size() >= MaxCheckedChannels) {
        GetTreeCtrl()->CheckItem(item, false);
        ShowLimitMessage();
        return;
    }
    m_checkedList.append(key);
    AddRecordDayChannel(QString::fromUtf8(channelId));
}

void QueryDeviceTreeAndView::RemoveListed(const QList<NodeKey>& nodes)
{
    for (const NodeKey& key : nodes) {
        if (m_checkedList.removeAll(key) > 0)
            RemoveRecordDayChannel(QString::fromUtf8(m_channelIds.value(key)));
    }
}

void QueryDeviceTreeAndView::RemoveUnchecked(const QList<NodeKey>& nodes)
{
    QList<NodeKey> unchecked;
    for (const NodeKey& key : nodes) {
        const QStandardItem* item = GetTreeItem(key.first, key.second);
        if (item == nullptr || item->checkState() != Qt::Checked)
            unchecked << key;
    }
    RemoveListed(unchecked);
}

void QueryDeviceTreeAndView::KeepOnlyChecked()
{
    // Only channels count against the limit: the list keeps the listed channels still checked, and a
    // checked group or device never joins it.
    std::vector<QStandardItem*> checked;
    GetTreeCtrl()->GetAllCheckedItem(checked);
    QList<NodeKey> stillChecked;
    for (const QStandardItem* item : checked)
        stillChecked << KeyOf(item);
    QList<NodeKey> gone;
    for (const NodeKey& key : m_checkedList) {
        if (!stillChecked.contains(key))
            gone << key;
    }
    RemoveListed(gone);
}

void QueryDeviceTreeAndView::AppendCollected(const QList<NodeKey>& nodes)
{
    MeridComponent::DeviceTreeCtrl* tree = GetTreeCtrl();
    for (const NodeKey& key : nodes) {
        if (IsListed(key))
            continue;
        if (m_checkedList.size() < MaxCheckedChannels) {
            m_checkedList.append(key);
            AddRecordDayChannel(QString::fromUtf8(m_channelIds.value(key)));
        } else {
            tree->CheckItem(GetTreeItem(key.first, key.second), false);
        }
    }
}

bool QueryDeviceTreeAndView::RefuseOverLimit(MeridComponent::DeviceTreeCtrl* tree, QStandardItem* item,
                                             const QList<NodeKey>& collected)
{
    if (m_checkedList.size() < MaxCheckedChannels)
        return false;
    tree->CheckItem(item, false);
    RemoveListed(collected);
    ShowLimitMessage();
    return true;
}

void QueryDeviceTreeAndView::FinishLimitCheck(QStandardItem* item)
{
    if (item->checkState() == Qt::PartiallyChecked && m_checkedList.size() == MaxCheckedChannels)
        ShowLimitMessage();
}

void QueryDeviceTreeAndView::OnGroupItemChecked(const QModelIndex& index, bool bCheck)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    QStandardItem* item = m_pGroupTreeCtrl != nullptr ? m_pGroupTreeCtrl->GetItem(index) : nullptr;
    if (item == nullptr || devices == nullptr)
        return;
    const int kind = KindOf(item);
    const qint64 number = NumberOf(item);

    if (kind == 2 && devices->GetDeviceType(number) == 1) {
        if (IsDeviceOnline(number)) {
            SetChannelChecked(item, ChannelIdentifier(number, 0));
        } else {
            m_pGroupTreeCtrl->CheckItem(item, false);
            RemoveUnchecked({KeyOf(item)});
            ShowOfflineMessage({QString::fromStdString(GetChannelNameByNo(number, 0, 1, -1))});
        }
    } else if (kind == 2) {
        std::vector<QStandardItem*> visible;
        m_pGroupTreeCtrl->GetVisibleItem(item, visible);
        QList<NodeKey> collected;
        std::set<QString> names;
        for (QStandardItem* node : visible) {
            QByteArray channelId;
            QString name;
            if (KindOf(node) != 3 || !ChannelOfNode(node, &channelId, &name, nullptr))
                continue;
            m_channelIds.insert(KeyOf(node), channelId);
            collected << KeyOf(node);
            names.insert(name);
        }
        if (!IsDeviceOnline(number)) {
            ShowOfflineMessage(names);
            m_pGroupTreeCtrl->CheckItem(item, false);
            RemoveUnchecked(collected);
        } else if (!bCheck) {
            RemoveListed(collected);
        } else if (!RefuseOverLimit(m_pGroupTreeCtrl, item, collected)) {
            AppendCollected(collected);
        }
        FinishLimitCheck(item);
    } else if (kind == 3) {
        QByteArray channelId;
        QString name;
        qint64 deviceId = -1;
        if (ChannelOfNode(item, &channelId, &name, &deviceId)) {
            if (IsDeviceOnline(deviceId)) {
                SetChannelChecked(item, channelId);
            } else {
                m_channelIds.insert(KeyOf(item), channelId);
                m_pGroupTreeCtrl->CheckItem(item, false);
                RemoveUnchecked({KeyOf(item)});
                ShowOfflineMessage({name});
            }
        }
    } else if (kind == 1 && bCheck) {
        std::vector<QStandardItem*> visible;
        m_pGroupTreeCtrl->GetVisibleItem(item, visible);
        QList<NodeKey> collected;
        for (QStandardItem* node : visible) {
            const int nodeKind = KindOf(node);
            QByteArray channelId;
            if (nodeKind == 3) {
                if (node->checkState() == Qt::Checked && ChannelOfNode(node, &channelId, nullptr, nullptr)) {
                    m_channelIds.insert(KeyOf(node), channelId);
                    collected << KeyOf(node);
                }
            } else if (nodeKind == 2) {
                const qint64 deviceId = NumberOf(node);
                if (!IsDeviceOnline(deviceId)) {
                    m_pGroupTreeCtrl->CheckItem(node, false);
                } else if (devices->GetDeviceType(deviceId) == 1) {
                    m_channelIds.insert(KeyOf(node), ChannelIdentifier(deviceId, 0));
                    collected << KeyOf(node);
                }
            } else if (nodeKind == 1) {
                std::vector<QStandardItem*> below;
                m_pGroupTreeCtrl->GetVisibleItem(node, below);
                if (below.size() <= 1)
                    m_pGroupTreeCtrl->CheckItem(node, false);
            }
        }
        // Channels already listed stay checked: checking a group adds to what was checked.
        if (!RefuseOverLimit(m_pGroupTreeCtrl, item, collected))
            AppendCollected(collected);
        FinishLimitCheck(item);
    } else if (kind == 1) {
        KeepOnlyChecked();
    }
    m_pGroupTreeCtrl->UpdateSelectedState(item, bCheck);
}

void QueryDeviceTreeAndView::OnRegionItemChecked(const QModelIndex& index, bool bCheck)
{
    QStandardItem* item = m_pRegionTreeCtrl != nullptr ? m_pRegionTreeCtrl->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    const int kind = KindOf(item);
    if (kind == 2) {
        QByteArray channelId;
        QString name;
        qint64 deviceId = -1;
        if (ChannelOfNode(item, &channelId, &name, &deviceId)) {
            m_channelIds.insert(KeyOf(item), channelId);
            if (IsDeviceOnline(deviceId)) {
                SetChannelChecked(item, channelId);
            } else {
                m_pRegionTreeCtrl->CheckItem(item, false);
                RemoveUnchecked({KeyOf(item)});
                ShowOfflineMessage({name});
            }
        }
    } else if (kind == 1 && bCheck) {
        std::vector<QStandardItem*> visible;
        m_pRegionTreeCtrl->GetVisibleItem(item, visible);
        QList<NodeKey> collected;
        std::set<QString> names;
        for (QStandardItem* node : visible) {
            QByteArray channelId;
            QString name;
            qint64 deviceId = -1;
            if (KindOf(node) != 2 || !ChannelOfNode(node, &channelId, &name, &deviceId))
                continue;
            if (IsDeviceOnline(deviceId)) {
                m_channelIds.insert(KeyOf(node), channelId);
                collected << KeyOf(node);
            } else {
                names.insert(name);
                m_pRegionTreeCtrl->CheckItem(node, false);
            }
        }
        if (!RefuseOverLimit(m_pRegionTreeCtrl, item, collected)) {
            ShowOfflineMessage(names);
            AppendCollected(collected);
        }
        FinishLimitCheck(item);
    } else if (kind == 1) {
        KeepOnlyChecked();
    }
    m_pRegionTreeCtrl->UpdateSelectedState(item, bCheck);
}
