#include "Sources/qivschannelswebrealwidget.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstring>

#include "Sources/ivschannelsource.h"
#include "Vudeve/ivsmessage.h"

namespace {

constexpr int kMaxSourceDevices = 96;
constexpr int kRestoreWaitMs = 3000;

} // namespace

bool QIvsChannelsWebRealWidget::RunEditor(const IvsRemoteDevice* device, IvsRemoteDevice* out)
{
    m_deviceEditor.SetDeviceInfo(&m_localDevices, device);
    m_deviceEditor.ShowDeviceInfo();
    m_deviceEditor.move(m_btnAddLclRemoteDevice->mapToGlobal(QPoint(0, m_btnAddLclRemoteDevice->height())));
    if (m_deviceEditor.exec() != QDialog::Accepted)
        return false;
    m_deviceEditor.GetDeviceInfo(out);
    return true;
}

void QIvsChannelsWebRealWidget::on_m_btnAddLclRemoteDevice_clicked()
{
    if (!CheckUI())
        return;
    if (m_localDevices.size() >= kMaxSourceDevices - m_channelCount) {
        ShowIvsMessage(2, tr("Out of Max Remote Devices Count!"), this);
        return;
    }
    IvsRemoteDevice* device = NewRemoteDevice(false);
    if (!RunEditor(nullptr, device)) {
        FreeRemoteDevice(device);
        return;
    }
    // The editor's record has no video-input list of its own.
    device->videoInputs = IvsListRef();
    m_localDevices.append(device);
    AddLocalDeviceItem(device, 0);
    m_trLclRemoteDevices->setCurrentItem(m_trLclRemoteDevices->topLevelItem(m_trLclRemoteDevices->topLevelItemCount() - 1));
}

void QIvsChannelsWebRealWidget::on_m_trLclRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    if (!CheckUI() || !item || item->parent())
        return;
    IvsRemoteDevice* device = DeviceOfItem(item);
    if (!m_localDevices.contains(device))
        return;
    IvsRemoteDevice edited;
    if (!RunEditor(device, &edited))
        return;
    const IvsListRef inputs = device->videoInputs;
    *device = edited;
    device->videoInputs = inputs;
    ShowDetails(m_trAnalysisChannels->currentItem());
}

void QIvsChannelsWebRealWidget::on_m_btnDelLclRemoteDevice_clicked()
{
    if (!CheckUI())
        return;
    QTreeWidgetItem* item = m_trLclRemoteDevices->currentItem();
    if (item && item->parent())
        item = item->parent();
    if (!item)
        return;
    IvsRemoteDevice* device = DeviceOfItem(item);
    for (IvsChannelSource* channel : m_channels)
        if (channel->link == device)
            Release(*channel, ChannelItemOf(channel));
    delete item;
    if (m_localDevices.removeOne(device))
        FreeRemoteDevice(device);
    ShowDetails(m_trAnalysisChannels->currentItem());
}

void QIvsChannelsWebRealWidget::on_m_btnRestoreDefault_clicked()
{
    if (m_deviceSdk.RestoreDefault(m_loginHandle, kRestoreWaitMs))
        ShowIvsMessage(1, tr("Restore Default Success!"), this);
    else
        ShowIvsMessage(2, tr("Restore Default Failed!"), this);
}
