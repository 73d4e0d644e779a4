#include "meridlogic/devicestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <pugixml.hpp>
#include <sstream>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/passwordscrambler.h"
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

bool WriteXmlWhole(const pugi::xml_document& document, const QString& path)
{
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return WriteFileWhole(path, QByteArray::fromStdString(text.str()));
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

bool DeviceStore::Load(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId)
{
    devices->clear();
    *nextId = 1;
    if (!QFileInfo::exists(path))
        return true;
    pugi::xml_document document;
    const QByteArray native = QFile::encodeName(path);
    if (!document.load_file(native.constData()) || !document.child("DeviceList")) {
        WKL_ERROR("Device list %s cannot be read", native.constData());
        return false;
    }
    const pugi::xml_node root = document.child("DeviceList");
    int64_t highest = 0;
    for (const pugi::xml_node node : root.children("Device")) {
        DeviceData data;
        LogicDeviceInfo& info = data.info;
        info.m_id = node.attribute("id").as_llong(-1);
        if (info.m_id <= 0)
            continue;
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
        data.videoOutputs = node.attribute("videoOutputs").as_int(0);
        data.videoNames = ReadNames(node, "Video");
        data.alarmInNames = ReadNames(node, "AlarmIn");
        data.alarmOutNames = ReadNames(node, "AlarmOut");
        data.doorNames = ReadNames(node, "Door");
        highest = std::max(highest, info.m_id);
        devices->push_back(data);
    }
    *nextId = std::max<int64_t>(root.attribute("nextId").as_llong(1), highest + 1);
    return true;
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
        node.append_attribute("name") = info.m_name.c_str();
        node.append_attribute("address") = info.m_address.c_str();
        node.append_attribute("port") = info.m_port;
        node.append_attribute("user") = info.m_userName.c_str();
        node.append_attribute("password") = PasswordScrambler::Scramble(info.m_password).c_str();
        node.append_attribute("protocol") = info.m_protocol;
        node.append_attribute("connectKind") = info.m_connectKind;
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
    }
    if (!WriteXmlWhole(document, path)) {
        const QByteArray native = QFile::encodeName(path);
        WKL_ERROR("Device list %s cannot be written", native.constData());
        return false;
    }
    return true;
}

bool DeviceStore::Copy(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return true;
    const QByteArray nativeSource = QFile::encodeName(source);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        WKL_ERROR("Device list %s cannot be read", nativeSource.constData());
        return false;
    }
    const QByteArray bytes = in.readAll();
    pugi::xml_document document;
    if (in.error() != QFileDevice::NoError || !document.load_buffer(bytes.constData(), size_t(bytes.size()))
        || !document.child("DeviceList")) {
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
