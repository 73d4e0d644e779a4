#include "meridlogic/devicestore.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/passwordscrambler.h"
#include "meridlogic/storefile.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {
void WriteNames(pugi::xml_node parent, const char* tag, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        parent.append_child(tag).append_attribute("name") = name.c_str();
}

std::vector<std::string> ReadNames(const pugi::xml_node& parent, const char* tag)
{
    std::vector<std::string> names;
    for (const pugi::xml_node node : parent.children(tag))
        names.push_back(node.attribute("name").as_string());
    return names;
}
} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // It holds the device passwords.
    return Os::WriteOwnerOnlyWhole(path, bytes);
}

QByteArray XmlText(const pugi::xml_document& document)
{
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(text.str());
}

pugi::xml_node XmlRoot(pugi::xml_document& document, const QByteArray& bytes, const char* rootName)
{
    if (bytes.isEmpty() || !document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return pugi::xml_node();
    return document.child(rootName);
}

bool WriteXmlWhole(const pugi::xml_document& document, const QString& path)
{
    return WriteFileWhole(path, XmlText(document));
}

QString DeviceStore::DefaultPath()
{
    const std::string dir = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
    return PathIn(QString::fromLocal8Bit(dir.c_str()));
}

QString DeviceStore::PathIn(const QString& configDir)
{
    QString dir = configDir;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dir + QStringLiteral("/MeridLogic/DeviceList.xml");
}

QString DeviceStore::BackupPathOf(const QString& path)
{
    return StoreFile::BackupPathOf(path);
}

bool DeviceStore::Parse(const QByteArray& bytes, std::vector<DeviceData>* devices, int64_t* nextId)
{
    devices->clear();
    *nextId = 1;
    pugi::xml_document document;
    const pugi::xml_node root = XmlRoot(document, bytes, "DeviceList");
    if (!root)
        return false;
    // Every count and id is checked before it is used: one that no channel id can hold marks the list
    // damaged rather than being cut to size, so the file is kept for the administrator as it is.
    auto countFits = [](const pugi::xml_node& node, const char* tag) {
        int count = 0;
        for (pugi::xml_node child = node.child(tag); child; child = child.next_sibling(tag)) {
            if (++count > DeviceData::kMaxChannels)
                return false;
        }
        return true;
    };
    std::vector<DeviceData> read;
    std::set<int64_t> ids;
    int64_t highest = 0;
    for (const pugi::xml_node node : root.children("Device")) {
        DeviceData data;
        LogicDeviceInfo& info = data.info;
        info.m_id = node.attribute("id").as_llong(-1);
        if (info.m_id <= 0 || info.m_id > DeviceData::kMaxDeviceId || !ids.insert(info.m_id).second)
            return false;
        const long long videoOutputs = node.attribute("videoOutputs").as_llong(0);
        if (videoOutputs < 0 || videoOutputs > DeviceData::kMaxChannels || !countFits(node, "Video")
            || !countFits(node, "AlarmIn") || !countFits(node, "AlarmOut") || !countFits(node, "Door"))
            return false;
        info.m_name = node.attribute("name").as_string();
        info.m_address = node.attribute("address").as_string();
        info.m_port = node.attribute("port").as_int(37777);
        info.m_userName = node.attribute("user").as_string();
        info.m_password = PasswordScrambler::Unscramble(node.attribute("password").as_string());
        info.m_protocol = node.attribute("protocol").as_int(1);
        info.m_connectKind = node.attribute("connectKind").as_int(0);
        info.m_groupId = node.attribute("group").as_llong(1);
        info.m_typeCode = node.attribute("typeCode").as_int(0);
        info.m_model = node.attribute("model").as_string();
        info.m_serialNumber = node.attribute("serial").as_string();
        info.m_mac = node.attribute("mac").as_string();
        data.typeText = node.attribute("typeText").as_string();
        data.version = node.attribute("version").as_string();
        data.videoOutputs = static_cast<int>(videoOutputs);
        data.videoNames = ReadNames(node, "Video");
        data.alarmInNames = ReadNames(node, "AlarmIn");
        data.alarmOutNames = ReadNames(node, "AlarmOut");
        data.doorNames = ReadNames(node, "Door");
        data.monitorNames = ReadNames(node, "Monitor");
        data.building = node.attribute("building").as_int(0);
        data.unit = node.attribute("unit").as_int(0);
        for (const pugi::xml_node renamed : node.children("VideoName")) {
            const int index = renamed.attribute("index").as_int(-1);
            const std::string name = renamed.attribute("name").as_string();
            if (index >= 0 && index < DeviceData::kMaxChannels && !name.empty())
                data.renamedVideo[index] = name;
        }
        highest = std::max(highest, info.m_id);
        read.push_back(std::move(data));
    }
    const long long storedNext = root.attribute("nextId").as_llong(1);
    if (storedNext <= 0 || storedNext > DeviceData::kMaxDeviceId + 1)
        return false;
    devices->swap(read);
    *nextId = std::max<int64_t>(storedNext, highest + 1);
    return true;
}

bool DeviceStore::Load(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId)
{
    devices->clear();
    *nextId = 1;
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    if (!StoreFile::ReadWhole(path, &bytes) || !Parse(bytes, devices, nextId)) {
        const QByteArray native = QFile::encodeName(path);
        WKL_ERROR("Device list %s cannot be read", native.constData());
        return false;
    }
    return true;
}

DeviceListState DeviceStore::Open(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId,
                                  QString* setAside)
{
    devices->clear();
    *nextId = 1;
    return StoreFile::Open(
        path, [&](const QByteArray& bytes) { return Parse(bytes, devices, nextId); }, "Device list", setAside);
}

void DeviceStore::WriteLogin(pugi::xml_node node, const LogicDeviceInfo& info)
{
    node.append_attribute("name") = info.m_name.c_str();
    node.append_attribute("address") = info.m_address.c_str();
    node.append_attribute("port") = info.m_port;
    node.append_attribute("user") = info.m_userName.c_str();
    node.append_attribute("password") = PasswordScrambler::Scramble(info.m_password).c_str();
    node.append_attribute("protocol") = info.m_protocol;
    node.append_attribute("connectKind") = info.m_connectKind;
}

bool DeviceStore::Save(const QString& path, const std::vector<DeviceData>& devices, int64_t nextId)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("DeviceList");
    root.append_attribute("version") = "1";
    root.append_attribute("nextId") = static_cast<long long>(nextId);
    for (const DeviceData& data : devices) {
        const LogicDeviceInfo& info = data.info;
        pugi::xml_node node = root.append_child("Device");
        node.append_attribute("id") = static_cast<long long>(info.m_id);
        WriteLogin(node, info);
        node.append_attribute("group") = static_cast<long long>(info.m_groupId);
        node.append_attribute("typeCode") = info.m_typeCode;
        node.append_attribute("model") = info.m_model.c_str();
        node.append_attribute("serial") = info.m_serialNumber.c_str();
        node.append_attribute("mac") = info.m_mac.c_str();
        node.append_attribute("typeText") = data.typeText.c_str();
        node.append_attribute("version") = data.version.c_str();
        node.append_attribute("videoOutputs") = data.videoOutputs;
        WriteNames(node, "Video", data.videoNames);
        WriteNames(node, "AlarmIn", data.alarmInNames);
        WriteNames(node, "AlarmOut", data.alarmOutNames);
        WriteNames(node, "Door", data.doorNames);
        WriteNames(node, "Monitor", data.monitorNames);
        if (data.building != 0 || data.unit != 0) {
            node.append_attribute("building") = data.building;
            node.append_attribute("unit") = data.unit;
        }
        for (const auto& renamed : data.renamedVideo) {
            pugi::xml_node name = node.append_child("VideoName");
            name.append_attribute("index") = renamed.first;
            name.append_attribute("name") = renamed.second.c_str();
        }
    }
    return StoreFile::Save(
        path, XmlText(document),
        [&devices](const QByteArray& written) {
            std::vector<DeviceData> readBack;
            int64_t readNext = 1;
            return Parse(written, &readBack, &readNext) && readBack.size() == devices.size();
        },
        "Device list");
}

bool DeviceStore::Copy(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return true;
    const QByteArray nativeSource = QFile::encodeName(source);
    QByteArray bytes;
    std::vector<DeviceData> devices;
    int64_t nextId = 1;
    if (!StoreFile::ReadWhole(source, &bytes) || !Parse(bytes, &devices, &nextId)) {
        WKL_ERROR("Device list %s cannot be read", nativeSource.constData());
        return false;
    }
    if (!WriteFileWhole(target, bytes)) {
        const QByteArray nativeTarget = QFile::encodeName(target);
        WKL_ERROR("Device list %s cannot be written", nativeTarget.constData());
        return false;
    }
    return true;
}

} // namespace MeridLogic
