#include "DeviceManager/devchlnumdefinedmanager.h"

#include <algorithm>
#include <vector>

#include <QFile>

#include <pugixml.hpp>

#include "View/Common/cexcelhtmlwriter.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int64_t kLargestDefaultNumber = 16777216;

// The file, its devices and their channels.
constexpr int kMaxDepth = 3;

// A file that declares a document type or nests deeper than the channel numbers ever do is damage: it never
// replaces the backup copy.
[[maybe_unused]] const bool s_channelNumberRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("DefineDeviceChannelNumber.xml"), {{}, QStringLiteral("DeviceChannelNumber"), {}, false, kMaxDepth});

#define DEVCHLNUM_ERROR(...) \
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "DevChlNumDefinedManager::ReadFromXml", "", 6, __VA_ARGS__)
} // namespace

DevChlNumDefinedManager::DevChlNumDefinedManager(QObject* parent)
    : QObject(parent)
{
    // The device manager reports on its own threads: the signals' 64-bit ids must travel queued.
    qRegisterMetaType<int64_t>("int64_t");
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->AddObserver(this);
    connect(this, &DevChlNumDefinedManager::SignalDeleteDev, this, &DevChlNumDefinedManager::OnDealWithDeleteDev);
    connect(this, &DevChlNumDefinedManager::SignalUpdateDeviceChlNum, this,
            &DevChlNumDefinedManager::OnUpdateDeviceChlNum);
}

DevChlNumDefinedManager::~DevChlNumDefinedManager()
{
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager)
        devices->RemoveObserver(this);
}

QString DevChlNumDefinedManager::FilePath()
{
    return QSystem::GetInstance()->m_SystemConfig.ConfigPath + QStringLiteral("/DefineDeviceChannelNumber.xml");
}

bool DevChlNumDefinedManager::ReadFromXml()
{
    QFile file(FilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        DEVCHLNUM_ERROR("%s failed", "DevChlNumDefinedManager::ReadFromXml");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!Facetta::VudeveFun::IsPlainXml(bytes, kMaxDepth)) {
        DEVCHLNUM_ERROR("%s not plain channel numbers (a document type, too deep or cut)", "DevChlNumDefinedManager::ReadFromXml");
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()))) {
        DEVCHLNUM_ERROR("%s failed", "DevChlNumDefinedManager::ReadFromXml");
        return false;
    }
    const pugi::xml_node root = doc.child("DeviceChannelNumber");
    if (!root) {
        DEVCHLNUM_ERROR("%s no root node.", "DevChlNumDefinedManager::ReadFromXml");
        return false;
    }
    if (QLatin1String(root.attribute("version").as_string()) != QLatin1String("1.0"))
        return true;
    for (pugi::xml_node device = root.first_child(); device; device = device.next_sibling()) {
        if (device.type() != pugi::node_element)
            continue;
        DefinedDeviceInfo info;
        info.idUnique = device.attribute("idUnique").as_llong(0);
        for (pugi::xml_node channel = device.first_child(); channel; channel = channel.next_sibling()) {
            if (channel.type() != pugi::node_element)
                continue;
            DefinedChannelInfo entry;
            entry.idUnique = channel.attribute("idUnique").as_llong(0);
            entry.DefinedNumber = QString::fromUtf8(channel.attribute("DefinedNumber").as_string());
            entry.No = channel.attribute("No").as_int(0);
            info.channels.append(entry);
        }
        m_devices.insert(info.idUnique, info);
    }
    return true;
}

void DevChlNumDefinedManager::WriteToXml()
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("DeviceChannelNumber");
    root.append_attribute("version") = "1.0";
    for (const DefinedDeviceInfo& device : qAsConst(m_devices)) {
        if (device.channels.isEmpty())
            continue;
        pugi::xml_node node = root.append_child("Device");
        node.append_attribute("idUnique") = static_cast<long long>(device.idUnique);
        for (const DefinedChannelInfo& entry : device.channels) {
            pugi::xml_node channel = node.append_child("Channel");
            channel.append_attribute("idUnique") = static_cast<long long>(entry.idUnique);
            channel.append_attribute("DefinedNumber") = entry.DefinedNumber.toUtf8().constData();
            channel.append_attribute("No") = entry.No;
        }
    }
    SaveXmlWhole(doc, FilePath());
}

void DevChlNumDefinedManager::GetDeviceChlNum(int64_t deviceId, QVector<DefinedChannelInfo>& out) const
{
    const auto it = m_devices.constFind(deviceId);
    if (it != m_devices.cend())
        out = it->channels;
}

bool DevChlNumDefinedManager::SetDeviceChlNum(int64_t deviceId, const QVector<DefinedChannelInfo>& entries)
{
    auto it = m_devices.find(deviceId);
    if (it == m_devices.end())
        return false;
    it->channels = entries;
    return true;
}

void DevChlNumDefinedManager::GetOtherDefinedNumbers(int64_t deviceId, QStringList& out) const
{
    for (const DefinedDeviceInfo& device : m_devices) {
        if (device.idUnique == deviceId)
            continue;
        for (const DefinedChannelInfo& entry : device.channels)
            out.append(entry.DefinedNumber);
    }
}

QString DevChlNumDefinedManager::GetChannelIdByChlNum(const QString& number) const
{
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        for (const DefinedChannelInfo& entry : it->channels) {
            if (entry.DefinedNumber == number)
                return QStringLiteral("%1$1$0$%2").arg(it.key()).arg(entry.No);
        }
    }
    return QString();
}

bool DevChlNumDefinedManager::ExportToExcel(const QString& path)
{
    char buffer[260];
    QStringToAnsiBuffer(path, buffer, sizeof(buffer));
    CExcelHtmlWriter writer;
    if (writer.Open(QString::fromLocal8Bit(buffer)) != 0)
        return false;
    const QString titlePrefix = QStringLiteral(
        "  <td colspan=5 class=xl30  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n");
    const QString headPrefix = QStringLiteral(
        "  <td rowspan=1 class=xl32  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n");
    const QString cellPrefix = QStringLiteral(
        "  <td rowspan=1 class=xl41  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n");
    writer.BeginRow(30);
    writer.WriteTextCell(titlePrefix, tr("Defined Channel Number"));
    writer.EndRow();
    writer.BeginRow(20);
    writer.WriteTextCell(headPrefix, QObject::tr("No."));
    writer.WriteTextCell(headPrefix, tr("Device Name"));
    writer.WriteTextCell(headPrefix, tr("DeviceIP"));
    writer.WriteTextCell(headPrefix, tr("Channel Name"));
    writer.WriteTextCell(headPrefix, tr("ChannelNo."));
    writer.EndRow();

    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    int serial = 1;
    for (const DefinedDeviceInfo& device : qAsConst(m_devices)) {
        // Entries of a device or channel the device manager no longer knows (deleted while the client was
        // not running) give no row: the table lists what can be called up.
        MeridLogic::LogicDeviceInfo info;
        if (devices == nullptr || devices->GetDeviceInfo(device.idUnique, info) != 0)
            continue;
        for (const DefinedChannelInfo& entry : device.channels) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(entry.idUnique, channel) != 0)
                continue;
            writer.BeginRow(20);
            writer.WriteTextCell(cellPrefix, QString::number(serial));
            writer.WriteTextCell(cellPrefix, QString::fromStdString(info.m_name));
            writer.WriteTextCell(cellPrefix, QString::fromStdString(info.m_address));
            writer.WriteTextCell(cellPrefix, QString::fromStdString(channel.m_name));
            writer.WriteTextCell(cellPrefix, GetChlNumByChannelId(entry.idUnique));
            writer.EndRow();
            ++serial;
        }
    }
    return writer.Close() == 0;
}

QString DevChlNumDefinedManager::GetChlNumByChannelId(int64_t channelId) const
{
    for (const DefinedDeviceInfo& device : m_devices) {
        for (const DefinedChannelInfo& entry : device.channels) {
            if (entry.idUnique == channelId)
                return entry.DefinedNumber;
        }
    }
    return QString();
}

bool DevChlNumDefinedManager::IsChlNumUsed(const QString& number) const
{
    if (number.isEmpty())
        return false;
    for (const DefinedDeviceInfo& device : m_devices) {
        for (const DefinedChannelInfo& entry : device.channels) {
            if (entry.DefinedNumber == number)
                return true;
        }
    }
    return false;
}

int DevChlNumDefinedManager::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event && event->m_eventId == MeridLogic::EventDeviceDeleted) {
        const auto* deleted = static_cast<const MeridLogic::DeviceDeletedEvent*>(event);
        emit SignalDeleteDev(deleted->m_result, deleted->m_deviceId);
    }
    return 0;
}

int DevChlNumDefinedManager::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event && event->m_eventId == MeridLogic::EventDeviceInfoChanged)
        emit SignalUpdateDeviceChlNum(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId);
    return 0;
}

void DevChlNumDefinedManager::OnDealWithDeleteDev(int iResult, int64_t iDevID)
{
    if (iResult == MeridLogic::RequestFailed || !m_devices.contains(iDevID))
        return;
    m_devices.remove(iDevID);
    WriteToXml();
}

void DevChlNumDefinedManager::OnUpdateDeviceChlNum(int64_t iDevID)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices)
        return;
    std::vector<int64_t> channelIds;
    devices->GetDeviceChannels(iDevID, channelIds);
    std::vector<MeridLogic::ChannelRecord> video;
    for (int64_t id : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
            video.push_back(std::move(channel));
    }
    // A default number never repeats one in use and stays within what the number editor accepts.
    auto defaultNumber = [this](int64_t candidate) {
        const QString text = QString::number(candidate);
        return (candidate > kLargestDefaultNumber || IsChlNumUsed(text)) ? QString() : text;
    };

    auto known = m_devices.find(iDevID);
    if (known == m_devices.end()) {
        DefinedDeviceInfo info;
        info.idUnique = iDevID;
        m_devices.insert(iDevID, info);
        DefinedDeviceInfo& record = m_devices[iDevID];
        for (const MeridLogic::ChannelRecord& channel : video) {
            DefinedChannelInfo entry;
            entry.idUnique = channel.m_id;
            entry.No = channel.m_number;
            entry.DefinedNumber = defaultNumber(iDevID * 10000 + channel.m_number + 1);
            record.channels.append(entry);
        }
        WriteToXml();
        return;
    }

    const QVector<DefinedChannelInfo> previous = known->channels;
    known->channels.clear();
    bool changed = previous.size() != static_cast<int>(video.size());
    for (const MeridLogic::ChannelRecord& channel : video) {
        auto same = std::find_if(previous.cbegin(), previous.cend(),
                                 [&](const DefinedChannelInfo& entry) { return entry.No == channel.m_number; });
        DefinedChannelInfo entry;
        if (same != previous.cend()) {
            entry = *same;
            if (entry.idUnique != channel.m_id) {
                entry.idUnique = channel.m_id;
                changed = true;
            }
        } else {
            entry.idUnique = channel.m_id;
            entry.No = channel.m_number;
            entry.DefinedNumber = defaultNumber(iDevID * 1000 + channel.m_number);
            changed = true;
        }
        m_devices[iDevID].channels.append(entry);
    }
    if (changed)
        WriteToXml();
}
