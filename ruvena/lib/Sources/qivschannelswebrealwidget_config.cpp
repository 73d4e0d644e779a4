#include "Sources/qivschannelswebrealwidget.h"

#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstring>
#include <vector>

#include "Sources/ivschannelsource.h"
#include "Vudeve/ivsmessage.h"
#include "wkl/dstr.h"

namespace {

constexpr int kChannelCountWaitMs = 1000;
constexpr int kRemoteDeviceWaitMs = 60000;
constexpr int kSourceReadWaitMs = 1000;
constexpr int kSourceWriteWaitMs = 7000;
constexpr int kMaxChannelItems = 256;

// A video input among the ones the device returned has its own enable flag set.
bool HasEnabledVideoInput(const IvsRemoteDevice& device)
{
    const auto* inputs = reinterpret_cast<const IvsVideoInput*>(IvsBufferRegistry::Data(device.videoInputs.buffer));
    const int returned = qMin(device.videoInputs.nFilled, device.videoInputs.nCapacity);
    for (int i = 0; inputs && i < returned; ++i)
        if (inputs[i].bEnable)
            return true;
    return false;
}

// An analysis-source record ready to be read: all zero, its carried device record with its size and room
// for one video input (the given buffer, emptied).
void PresetSource(IvsAnalyseSource* source, IvsBufferId inputs)
{
    std::memset(static_cast<void*>(source), 0, sizeof *source);
    IvsRemoteDevice& carried = source->device;
    carried.nSize = int32_t(sizeof carried);
    carried.videoInputs.buffer = inputs;
    carried.videoInputs.nCapacity = inputs ? 1 : 0;
    if (char* data = IvsBufferRegistry::Data(inputs))
        std::memset(data, 0, IvsBufferRegistry::Size(inputs));
}

void FreeChannel(IvsChannelSource* channel)
{
    IvsBufferRegistry::Free(channel->source.device.videoInputs.buffer);
    delete channel;
}

} // namespace

void QIvsChannelsWebRealWidget::ClearConfig()
{
    for (IvsChannelSource* channel : m_channels)
        FreeChannel(channel);
    m_channels.clear();
    FreePlatformData();
    if (m_trWebRemoteDevices)
        m_trWebRemoteDevices->clear();
    if (m_trAnalysisChannels)
        m_trAnalysisChannels->clear();
}

void QIvsChannelsWebRealWidget::LoadChannelsConfig()
{
    if (!CheckUI())
        return;
    ClearConfig();
    m_configLoaded = false;
    if (m_platformMode) {
        m_tbRemoteDevice->show();
        m_tbRemoteDevice->setCurrentWidget(m_pgWebRemoteDevice);
    } else {
        m_tbRemoteDevice->hide();
        m_tbRemoteDevice->setCurrentWidget(m_pgLclRemoteDevice);
    }

    int32_t channels = 0;
    m_deviceSdk.GetAnalyseChannels(m_loginHandle, &channels, int(sizeof channels), nullptr, kChannelCountWaitMs);
    m_channelCount = channels;
    if (m_channelCount <= 0) {
        m_channelCount = 0;
        ShowIvsMessage(2, tr("Get device capability set failed!"), this);
        return;
    }
    if (!LoadConfig())
        return;
    InitDeviceTrees();
    m_channelTree.Build(m_displayName, m_deviceIcon, m_channels);
}

bool QIvsChannelsWebRealWidget::LoadConfig()
{
    std::vector<IvsRemoteDevice> records(kIvsMaxRemoteDevices);
    for (IvsRemoteDevice& record : records) {
        std::memset(static_cast<void*>(&record), 0, sizeof record);
        record.nSize = int32_t(sizeof record);
        record.videoInputs.buffer = IvsBufferRegistry::Allocate(sizeof(IvsVideoInput));
        record.videoInputs.nCapacity = record.videoInputs.buffer ? 1 : 0;
    }
    const int read = m_deviceSdk.GetConfig(m_loginHandle, "RemoteDevice", -1, records.data(),
                                           int(records.size() * sizeof(IvsRemoteDevice)), nullptr,
                                           kRemoteDeviceWaitMs);
    if (read < 1) {
        for (IvsRemoteDevice& record : records)
            IvsBufferRegistry::Free(record.videoInputs.buffer);
        ShowIvsMessage(2, tr("Get remote device information failed!"), this);
        return false;
    }
    for (IvsRemoteDevice& record : records) {
        if (!record.bEnable) {
            IvsBufferRegistry::Free(record.videoInputs.buffer);
            continue;
        }
        auto* kept = new IvsRemoteDevice(record);
        if (HasEnabledVideoInput(record)) {
            m_platformDevices.append(kept);
            continue;
        }
        IvsBufferRegistry::Free(kept->videoInputs.buffer);
        kept->videoInputs = IvsListRef();
        m_localDevices.append(kept);
    }

    bool complete = true;
    for (int i = 0; i < m_channelCount; ++i) {
        auto* channel = new IvsChannelSource;
        channel->channel = i;
        const IvsBufferId inputs = IvsBufferRegistry::Allocate(sizeof(IvsVideoInput));
        PresetSource(&channel->source, inputs);
        if (m_deviceSdk.GetConfig(m_loginHandle, "VideoAnalyseSource", i, &channel->source,
                                  int(sizeof channel->source), nullptr, kSourceReadWaitMs) < 1) {
            // A reply that failed half-way may have filled some fields (a device name among them): the
            // channel starts from nothing instead.
            complete = false;
            PresetSource(&channel->source, inputs);
        }
        char name[sizeof channel->source.szRemoteDevice + 1] = {};
        std::memcpy(name, channel->source.szRemoteDevice, sizeof channel->source.szRemoteDevice);
        channel->link = FindRemoteDevice(name, channel->source.bDeviceInfo ? m_platformDevices : m_localDevices);
        m_channels.append(channel);
    }
    if (!complete)
        ShowIvsMessage(2, tr("Get analysis channel information incomplete!"), this);
    m_configLoaded = true;
    return true;
}

void QIvsChannelsWebRealWidget::InitDeviceTrees()
{
    if (m_platformMode)
        ExpandPlatformNode(nullptr, nullptr);
    for (IvsRemoteDevice* device : m_localDevices)
        AddLocalDeviceItem(device, kMaxChannelItems);
    if (m_trLclRemoteDevices->topLevelItemCount() > 0)
        m_trLclRemoteDevices->setCurrentItem(m_trLclRemoteDevices->topLevelItem(0));
}

void QIvsChannelsWebRealWidget::AddLocalDeviceItem(IvsRemoteDevice* device, int channelLimit)
{
    const QString name = QString::fromLocal8Bit(device->szName, int(strnlen(device->szName, sizeof device->szName)));
    auto* item = new QTreeWidgetItem(m_trLclRemoteDevices);
    item->setText(0, name);
    item->setToolTip(0, name);
    item->setIcon(0, m_deviceIcon);
    item->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(reinterpret_cast<quintptr>(device)));
    int count = device->nVideoChannelCount;
    if (channelLimit > 0)
        count = qMin(count, channelLimit);
    for (int n = 1; n <= count; ++n) {
        auto* channel = new QTreeWidgetItem(item);
        channel->setText(0, tr("Channel") + QString::number(n));
        channel->setIcon(0, m_channelIcon);
        channel->setData(0, Qt::UserRole, n - 1);
    }
}

void QIvsChannelsWebRealWidget::PrepareSources()
{
    for (IvsChannelSource* channel : m_channels) {
        IvsAnalyseSource& source = channel->source;
        const auto* device = static_cast<const IvsRemoteDevice*>(channel->link);
        std::memset(source.szRemoteDevice, 0, sizeof source.szRemoteDevice);
        if (!device) {
            source.nSourceChannel = 0;
            source.bDeviceInfo = 0;
            continue;
        }
        std::memset(source.szRemoteDevice, 0, sizeof source.szRemoteDevice);
        wkl::DStr::strcpy_x(source.szRemoteDevice, device->szName, sizeof source.szRemoteDevice);
        if (IsPlatform(device)) {
            std::memset(source.device.szVendor, 0, sizeof source.device.szVendor);
            std::memcpy(source.device.szVendor, device->szVendor, sizeof source.device.szVendor);
        } else {
            source.bDeviceInfo = 0;
        }
    }
}

bool QIvsChannelsWebRealWidget::SaveConfig()
{
    // A page that could not read the analyser's devices holds none of them: writing its lists would erase
    // the analyser's remote devices.
    if (!m_configLoaded) {
        ShowIvsMessage(3, tr("Update remote device information failed!"), this);
        return false;
    }
    std::vector<IvsRemoteDevice> records;
    for (const QList<IvsRemoteDevice*>* list : {&m_localDevices, &m_platformDevices})
        for (const IvsRemoteDevice* device : *list)
            if (int(records.size()) < kIvsMaxRemoteDevices)
                records.push_back(*device);
    // The device access layer writes no empty record list: with no device left, one disabled entry says
    // the same (disabled entries are dropped when read).
    if (records.empty()) {
        records.emplace_back();
        std::memset(static_cast<void*>(&records.back()), 0, sizeof(IvsRemoteDevice));
        records.back().nSize = int32_t(sizeof(IvsRemoteDevice));
    }
    const int written = m_deviceSdk.SetConfig(m_loginHandle, "RemoteDevice", -1, records.data(),
                                              int(records.size() * sizeof(IvsRemoteDevice)), nullptr,
                                              kRemoteDeviceWaitMs);
    if (written < 1) {
        ShowIvsMessage(3, tr("Update remote device information failed!"), this);
        return false;
    }
    bool complete = true;
    for (IvsChannelSource* channel : m_channels)
        if (m_deviceSdk.SetConfig(m_loginHandle, "VideoAnalyseSource", channel->channel, &channel->source,
                                  int(sizeof channel->source), nullptr, kSourceWriteWaitMs) < 1)
            complete = false;
    if (!complete) {
        ShowIvsMessage(3, tr("Update analysis channel information incomplete!"), this);
        return false;
    }
    return true;
}
