#include "Sources/qivschannelswebrealwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QPushButton>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <cstring>

#include "Sources/ivschannelsource.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "Vudeve/qstylesheetreader.h"

namespace {

constexpr Qt::WindowFlags kEditorFlags = Qt::Tool | Qt::FramelessWindowHint;

template <typename Child>
Child* FindChild(QWidget* form, const char* name)
{
    return form->findChild<Child*>(QString::fromLatin1(name), Qt::FindChildrenRecursively);
}

} // namespace

QIvsChannelsWebRealWidget::QIvsChannelsWebRealWidget(QWidget* parent)
    : QWidget(parent), m_deviceEditor(this), m_channelTree(this)
{
    std::memset(&m_loginInfo, 0, sizeof m_loginInfo);
    m_deviceEditor.setWindowFlags(kEditorFlags);
}

QIvsChannelsWebRealWidget::~QIvsChannelsWebRealWidget()
{
    ClearConfig();
    for (IvsRemoteDevice* device : m_localDevices)
        FreeRemoteDevice(device);
    m_localDevices.clear();
    // The platform session is the page's: it ends with it.
    m_deviceSdk.PlatformDestroy();
}

void QIvsChannelsWebRealWidget::SetViewStyle(const QString& uiDir, const QString& styleFile)
{
    m_deviceEditor.setParent(nullptr);
    if (!LoadUI(uiDir)) {
        GiveEditorBack();
        return;
    }
    LoadIcons(uiDir);
    QStyleSheetReader reader;
    reader.Open(uiDir + QStringLiteral("/") + styleFile);
    setStyleSheet(reader.GetStyle(QStringLiteral("IvsChannelConfig")).replace(QStringLiteral("%1"), uiDir));

    m_trWebRemoteDevices->clear();
    m_trAnalysisChannels->clear();
    m_cmbStreamType->setView(new QListView(m_cmbStreamType));
    m_cmbStreamType->clear();
    m_cmbStreamType->addItem(tr("S_Main"), 1);
    m_cmbStreamType->addItem(tr("S_Extra1"), 2);

    GiveEditorBack();
    m_deviceEditor.setStyleSheet(reader.GetStyle(QStringLiteral("RemoteDevEdt")).replace(QStringLiteral("%1"), uiDir));
}

void QIvsChannelsWebRealWidget::GiveEditorBack()
{
    m_deviceEditor.setParent(this, kEditorFlags);
}

bool QIvsChannelsWebRealWidget::LoadUI(const QString& uiDir)
{
    if (m_form) {
        m_form->setParent(nullptr);
        delete m_form;
        m_form = nullptr;
    }
    m_tbRemoteDevice = nullptr;
    m_pgWebRemoteDevice = nullptr;
    m_trWebRemoteDevices = nullptr;
    m_pgLclRemoteDevice = nullptr;
    m_btnAddLclRemoteDevice = nullptr;
    m_trLclRemoteDevices = nullptr;
    m_trAnalysisChannels = nullptr;
    m_ckIVSEnable = nullptr;
    m_labDeviceSource = nullptr;
    m_edtDeviceName = m_edtDeviceIP = m_edtDevicePort = nullptr;
    m_cmbStreamType = nullptr;
    m_channelTree.SetTree(nullptr);

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(m_platformMode ? QStringLiteral("QIvsChannelsConfigWidget_Web.ui")
                                              : QStringLiteral("QIvsChannelsConfigWidget_Normal.ui"),
                               this);
    if (!m_form)
        return false;
    m_tbRemoteDevice = FindChild<QToolBox>(m_form, "m_tbRemoteDevice");
    m_pgWebRemoteDevice = FindChild<QWidget>(m_form, "m_pgWebRemoteDevice");
    m_trWebRemoteDevices = FindChild<QTreeWidget>(m_form, "m_trWebRemoteDevices");
    m_pgLclRemoteDevice = FindChild<QWidget>(m_form, "m_pgLclRemoteDevice");
    m_btnAddLclRemoteDevice = FindChild<QPushButton>(m_form, "m_btnAddLclRemoteDevice");
    m_trLclRemoteDevices = FindChild<QTreeWidget>(m_form, "m_trLclRemoteDevices");
    m_trAnalysisChannels = FindChild<QTreeWidget>(m_form, "m_trAnalysisChannels");
    m_ckIVSEnable = FindChild<QCheckBox>(m_form, "m_ckIVSEnable");
    m_labDeviceSource = FindChild<QLabel>(m_form, "m_labDeviceSource");
    m_edtDeviceName = FindChild<QLineEdit>(m_form, "m_edtDeviceName");
    m_edtDeviceIP = FindChild<QLineEdit>(m_form, "m_edtDeviceIP");
    m_edtDevicePort = FindChild<QLineEdit>(m_form, "m_edtDevicePort");
    m_cmbStreamType = FindChild<QComboBox>(m_form, "m_cmbStreamType");
    if (!CheckUI())
        return false;
    m_channelTree.SetTree(m_trAnalysisChannels);
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_form);
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsChannelsWebRealWidget::CheckUI() const
{
    return m_form && m_tbRemoteDevice && m_pgWebRemoteDevice && m_trWebRemoteDevices && m_pgLclRemoteDevice
        && m_btnAddLclRemoteDevice && m_trLclRemoteDevices && m_trAnalysisChannels && m_ckIVSEnable
        && m_labDeviceSource && m_edtDeviceName && m_edtDeviceIP && m_edtDevicePort && m_cmbStreamType;
}

void QIvsChannelsWebRealWidget::LoadIcons(const QString& uiDir)
{
    m_groupIcon = QIcon(uiDir + QStringLiteral("/ico/dep.ico"));
    m_deviceIcon = QIcon(uiDir + QStringLiteral("/ico/device.ico"));
    m_channelIcon = QIcon(uiDir + QStringLiteral("/ico/channel.ico"));
    m_webChannelIcon = QIcon(uiDir + QStringLiteral("/ico/webchl.ico"));
    m_localChannelIcon = QIcon(uiDir + QStringLiteral("/ico/localchl.ico"));
}

void QIvsChannelsWebRealWidget::SetDeviceInfo(long loginHandle, const QString& displayName)
{
    m_loginHandle = loginHandle;
    m_displayName = displayName;
}

// --- the channel tree's page steps ----------------------------------------------------------------------

QList<void*> QIvsChannelsWebRealWidget::SelectedSources()
{
    QList<void*> sources;
    if (!CheckUI())
        return sources;
    QWidget* page = m_tbRemoteDevice->currentWidget();
    QList<QTreeWidgetItem*> items;
    if (page == m_pgWebRemoteDevice) {
        items = SelectedPlatformSources();
    } else if (page == m_pgLclRemoteDevice) {
        for (QTreeWidgetItem* selected : m_trLclRemoteDevices->selectedItems()) {
            if (selected->parent()) {
                if (!items.contains(selected))
                    items.append(selected);
                continue;
            }
            for (int i = 0; i < selected->childCount(); ++i)
                if (!items.contains(selected->child(i)))
                    items.append(selected->child(i));
        }
    }
    for (QTreeWidgetItem* item : items)
        sources.append(item);
    return sources;
}

bool QIvsChannelsWebRealWidget::Holds(const IvsChannelSource& channel, void* source) const
{
    auto* item = static_cast<QTreeWidgetItem*>(source);
    if (item->treeWidget() == m_trWebRemoteDevices)
        return HoldsPlatform(channel, item);
    if (!IsLocal(channel.link) || !item->parent())
        return false;
    return channel.link == DeviceOfItem(item->parent())
        && channel.source.nSourceChannel == item->data(0, Qt::UserRole).toInt();
}

void QIvsChannelsWebRealWidget::Release(IvsChannelSource& channel, QTreeWidgetItem* item)
{
    if (IsPlatform(channel.link)) {
        ReleaseWebSource(channel, item);
        return;
    }
    channel.link = nullptr;
    channel.source.bEnable = 0;
    RefreshItem(channel, item);
}

void QIvsChannelsWebRealWidget::Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item)
{
    auto* sourceItem = static_cast<QTreeWidgetItem*>(source);
    if (channel.link)
        Release(channel, item);
    if (sourceItem->treeWidget() == m_trWebRemoteDevices) {
        AssignWebSource(sourceItem, channel, item);
        return;
    }
    channel.link = DeviceOfItem(sourceItem->parent());
    channel.source.nSourceChannel = sourceItem->data(0, Qt::UserRole).toInt();
    channel.source.bEnable = 1;
    if (channel.source.nStreamType != 1 && channel.source.nStreamType != 2)
        channel.source.nStreamType = 1;
    RefreshItem(channel, item);
}

QString QIvsChannelsWebRealWidget::LinkDescription(const IvsChannelSource& channel) const
{
    const auto* device = static_cast<const IvsRemoteDevice*>(channel.link);
    return QStringLiteral("[%1]%2%3")
        .arg(QString::fromLocal8Bit(device->szName), tr("Channel"))
        .arg(channel.source.nSourceChannel + 1);
}

void QIvsChannelsWebRealWidget::DecorateItem(QTreeWidgetItem* item, const IvsChannelSource& channel)
{
    if (!channel.link)
        item->setIcon(0, m_channelIcon);
    else
        item->setIcon(0, IsPlatform(channel.link) ? m_webChannelIcon : m_localChannelIcon);
}

void QIvsChannelsWebRealWidget::RefreshItem(IvsChannelSource& channel, QTreeWidgetItem* item)
{
    if (!item)
        return;
    item->setText(0, m_channelTree.ItemText(channel));
    item->setToolTip(0, channel.link ? item->text(0) : QString());
    DecorateItem(item, channel);
}

void QIvsChannelsWebRealWidget::ShowDetails(QTreeWidgetItem* current)
{
    if (!CheckUI())
        return;
    m_detailsGuard = false;
    IvsChannelSource* channel = QIvsChannelTree::ChannelOf(current);
    m_ckIVSEnable->setEnabled(channel != nullptr);
    m_cmbStreamType->setEnabled(channel != nullptr);
    m_labDeviceSource->clear();
    m_edtDeviceName->clear();
    m_edtDeviceIP->clear();
    m_edtDevicePort->clear();
    if (!channel) {
        m_cmbStreamType->setCurrentIndex(0);
        m_ckIVSEnable->setChecked(false);
    } else {
        if (const auto* device = static_cast<const IvsRemoteDevice*>(channel->link)) {
            m_labDeviceSource->setText(IsPlatform(device) ? tr("Web") : tr("IVS Device"));
            m_edtDeviceName->setText(QString::fromLocal8Bit(device->szName));
            m_edtDeviceIP->setText(QString::fromLocal8Bit(device->szIp));
            m_edtDevicePort->setText(QStringLiteral("%1").arg(device->nPort));
        }
        SetComboCurrentData(m_cmbStreamType, channel->source.nStreamType);
        m_ckIVSEnable->setChecked(channel->source.bEnable != 0);
    }
    m_detailsGuard = true;
}

// --- slots of the channel tree and the details ------------------------------------------------------------

void QIvsChannelsWebRealWidget::on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current,
                                                                            QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    ShowDetails(current);
}

void QIvsChannelsWebRealWidget::on_m_ckIVSEnable_clicked()
{
    m_channelTree.SetCurrentEnabled(m_ckIVSEnable->isChecked());
}

void QIvsChannelsWebRealWidget::on_m_btnSetChlDev_clicked()
{
    m_channelTree.SetSources();
}

void QIvsChannelsWebRealWidget::on_m_btnRemoveChlDev_clicked()
{
    m_channelTree.RemoveSources(false);
}

void QIvsChannelsWebRealWidget::on_m_cmbStreamType_currentIndexChanged(int currentIndex)
{
    Q_UNUSED(currentIndex);
    if (!m_detailsGuard || !CheckUI())
        return;
    IvsChannelSource* channel = QIvsChannelTree::ChannelOf(m_trAnalysisChannels->currentItem());
    if (!channel)
        return;
    int streamType = 0;
    GetComboCurrentData(m_cmbStreamType, &streamType);
    channel->source.nStreamType = streamType;
    AdaptPlatformStream(*channel);
}

void QIvsChannelsWebRealWidget::on_m_btnApply_clicked()
{
    PrepareSources();
    emit IvsChlConfigResult(SaveConfig() ? IvsResultApplyOk : IvsResultApplyFailed);
}

void QIvsChannelsWebRealWidget::on_m_btnSave_clicked()
{
    PrepareSources();
    emit IvsChlConfigResult(SaveConfig() ? IvsResultSaveOk : IvsResultSaveFailed);
}

void QIvsChannelsWebRealWidget::on_m_btnClose_clicked()
{
    emit IvsChlConfigResult(IvsResultBack);
}

// --- records ----------------------------------------------------------------------------------------------

bool QIvsChannelsWebRealWidget::IsLocal(const void* link) const
{
    return link && m_localDevices.contains(static_cast<IvsRemoteDevice*>(const_cast<void*>(link)));
}

bool QIvsChannelsWebRealWidget::IsPlatform(const void* link) const
{
    return link && m_platformDevices.contains(static_cast<IvsRemoteDevice*>(const_cast<void*>(link)));
}

QTreeWidgetItem* QIvsChannelsWebRealWidget::ChannelItemOf(const IvsChannelSource* channel) const
{
    for (QTreeWidgetItem* item : m_channelTree.ChannelItems())
        if (QIvsChannelTree::ChannelOf(item) == channel)
            return item;
    return nullptr;
}

IvsRemoteDevice* QIvsChannelsWebRealWidget::DeviceOfItem(const QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    return reinterpret_cast<IvsRemoteDevice*>(quintptr(item->data(0, Qt::UserRole).toULongLong()));
}

IvsRemoteDevice* QIvsChannelsWebRealWidget::FindRemoteDevice(const char* name, const QList<IvsRemoteDevice*>& list)
{
    if (!name || !*name)
        return nullptr;
    for (IvsRemoteDevice* device : list)
        if (std::strncmp(device->szName, name, sizeof device->szName) == 0)
            return device;
    return nullptr;
}

IvsRemoteDevice* QIvsChannelsWebRealWidget::NewRemoteDevice(bool withVideoInput)
{
    auto* device = new IvsRemoteDevice;
    std::memset(static_cast<void*>(device), 0, sizeof *device);
    device->nSize = int32_t(sizeof *device);
    if (withVideoInput) {
        device->videoInputs.buffer = IvsBufferRegistry::Allocate(sizeof(IvsVideoInput));
        device->videoInputs.nCapacity = device->videoInputs.buffer ? 1 : 0;
        if (IvsVideoInput* input = VideoInputOf(*device))
            input->nSize = int32_t(sizeof *input);
    }
    return device;
}

void QIvsChannelsWebRealWidget::FreeRemoteDevice(IvsRemoteDevice* device)
{
    if (!device)
        return;
    IvsBufferRegistry::Free(device->videoInputs.buffer);
    delete device;
}

IvsVideoInput* QIvsChannelsWebRealWidget::VideoInputOf(IvsRemoteDevice& device)
{
    if (device.videoInputs.nCapacity < 1 || IvsBufferRegistry::Size(device.videoInputs.buffer) < sizeof(IvsVideoInput))
        return nullptr;
    return reinterpret_cast<IvsVideoInput*>(IvsBufferRegistry::Data(device.videoInputs.buffer));
}
