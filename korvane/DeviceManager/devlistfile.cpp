#include "DeviceManager/devlistfile.h"

#include <iterator>

#include <QFile>
#include <QFileInfo>

#include "Encryption/encvudeveapi.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "wkl/dbase64.h"
#include "wkl/dprintlog.h"

namespace {

using MeridLogic::LogicDeviceInfo;

int MaxDeviceCount()
{
    return QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount;
}

// Base64 into a buffer of the fixed size: empty when the text is no Base64 or decodes to more than fits.
std::string DecodeBase64(const std::string& text)
{
    if (text.empty())
        return std::string();
    unsigned char buffer[DevListFile::kBase64BufferSize];
    const int size = wkl::DBase64::Decode(text.c_str(), static_cast<int>(text.size()), buffer, sizeof(buffer));
    if (size <= 0) {
        if (size < 0)
            WKL_INFO("%s a Base64 field is damaged or longer than %d bytes; it is left empty",
                     "DevAddWidget::DecodeBase64", DevListFile::kBase64BufferSize);
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size));
}

std::string EvenCharacters(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2)
        out.push_back(text[i]);
    return out;
}

int ConnectOf(const pugi::xml_node& device)
{
    return device.attribute("connect").as_int(0) != 0 ? MeridLogic::ConnectByCloudSerial
                                                       : MeridLogic::ConnectByAddress;
}

int ProtocolOf(const pugi::xml_node& device)
{
    return device.attribute("protocol").as_int(0) == 1 ? 1 : 0;
}

// The loop of the three readers. read() fills name, address, port and connection kind; finish() the rest.
template <class ReadKey, class ReadRest>
bool ReadDevices(const pugi::xml_node& parent, std::vector<LogicDeviceInfo>& out, int listedRows, ReadKey readKey,
                 ReadRest readRest)
{
    const int maximum = MaxDeviceCount();
    for (pugi::xml_node device = parent.child("Device"); device; device = device.next_sibling("Device")) {
        if (listedRows + static_cast<int>(out.size()) >= maximum)
            return true;
        LogicDeviceInfo info;
        readKey(device, info);
        if (DevListFile::IsDeviceAlreadyAdded(info.m_name, info.m_address, info.m_port, info.m_connectKind))
            continue;
        readRest(device, info);
        out.push_back(info);
    }
    return true;
}

void ReadManagerKey(const pugi::xml_node& device, LogicDeviceInfo& info)
{
    info.m_name = device.attribute("name").as_string();
    info.m_address = device.attribute("domain").as_string();
    info.m_port = device.attribute("port").as_int(0);
    info.m_connectKind = ConnectOf(device);
}

} // namespace

bool DevListFile::SaveDeviceAsXml(const QString& path)
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (!manager)
        return false;
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("DeviceManager");
    root.append_attribute("version") = "2.0";

    std::vector<LogicDeviceInfo> devices;
    manager->GetDeviceMap(devices);
    for (const LogicDeviceInfo& info : devices) {
        pugi::xml_node device = root.append_child("Device");
        device.append_attribute("name") = info.m_name.c_str();
        device.append_attribute("domain") = info.m_address.c_str();
        device.append_attribute("port") = info.m_port;
        device.append_attribute("username") = info.m_userName.c_str();
        QByteArray scrambled;
        if (EncVudeveAPI::FastEnc(QByteArray::fromStdString(info.m_password), QByteArray(kPasswordTag), scrambled) != 0)
            WKL_LOG(4, "%s Failed to encode!", "DevAddWidget::SaveDeviceAsXml");
        device.append_attribute("password") = scrambled.constData();
        device.append_attribute("protocol") = info.m_protocol;
        device.append_attribute("connect") = info.m_connectKind;
    }

    return SaveSecretXmlWhole(document, path);
}

bool DevListFile::GetDeviceInfoFromLocalFile(QString path, std::vector<LogicDeviceInfo>& out, int listedRows,
                                             int* notTaken)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? path : path.mid(dot + 1);
    if (extension != QLatin1String("xml"))
        return false;

    // The path goes to the file system as it is; the process-wide codec is never touched here.
    const QByteArray native = QFile::encodeName(path);
    pugi::xml_document document;
    if (!document.load_file(native.constData(), pugi::parse_default, pugi::encoding_auto)) {
        WKL_ERROR("%s failed", "DevAddWidget::GetDeviceInfoFromLocalFile");
        return false;
    }

    // Read into a list of its own first: the caller's list changes only when the whole file was read.
    std::vector<LogicDeviceInfo> read;
    bool ok = false;
    const int alreadyOut = static_cast<int>(out.size());
    pugi::xml_node parent;
    if (const pugi::xml_node root = document.child("DeviceManager")) {
        const std::string version = root.attribute("version").as_string();
        if (version == "1.0")
            ok = LoadDeviceNodeFromV1Xml(root, read, listedRows + alreadyOut);
        else if (version == "2.0")
            ok = LoadDeviceNodeFromV2001Xml(root, read, listedRows + alreadyOut);
        parent = root;
    } else if (const pugi::xml_node department = document.child("Organization").child("Department")) {
        ok = LoadDeviceNodeFromOrganizationXml(department, read, listedRows + alreadyOut);
        parent = department;
    }
    if (!ok)
        return false;
    if (notTaken) {
        const auto entries = parent.children("Device");
        *notTaken = static_cast<int>(std::distance(entries.begin(), entries.end())) - static_cast<int>(read.size());
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

bool DevListFile::LoadDeviceNodeFromV1Xml(const pugi::xml_node& root, std::vector<LogicDeviceInfo>& out,
                                          int listedRows)
{
    return ReadDevices(root, out, listedRows, ReadManagerKey, [](const pugi::xml_node& device, LogicDeviceInfo& info) {
        info.m_userName = device.attribute("username").as_string();
        info.m_protocol = ProtocolOf(device);
        info.m_password = DecodeBase64(device.attribute("password").as_string());
    });
}

bool DevListFile::LoadDeviceNodeFromV2001Xml(const pugi::xml_node& root, std::vector<LogicDeviceInfo>& out,
                                             int listedRows)
{
    return ReadDevices(root, out, listedRows, ReadManagerKey, [](const pugi::xml_node& device, LogicDeviceInfo& info) {
        info.m_userName = device.attribute("username").as_string();
        info.m_protocol = ProtocolOf(device);
        QByteArray password;
        QByteArray tag;
        if (EncVudeveAPI::FastUnEnc(QByteArray(device.attribute("password").as_string()), password, tag) != 0) {
            WKL_LOG(4, "%s failed to decode.", "DevAddWidget::LoadDeviceNodeFromV2001Xml");
            password.clear();
        }
        info.m_password = password.toStdString();
    });
}

bool DevListFile::LoadDeviceNodeFromOrganizationXml(const pugi::xml_node& department,
                                                    std::vector<LogicDeviceInfo>& out, int listedRows)
{
    bool encoded = false;
    for (pugi::xml_node group = department.child("group"); group; group = group.next_sibling("group")) {
        if (group.attribute("id").as_int(0) == 8888 && std::string(group.attribute("title").as_string()) == "DefaultGroup")
            encoded = true;
    }
    auto readKey = [](const pugi::xml_node& device, LogicDeviceInfo& info) {
        info.m_name = device.attribute("title").as_string();
        const std::string uuid = device.attribute("p2pDevUuid").as_string();
        info.m_address = uuid.empty() ? device.attribute("ip").as_string() : uuid;
        info.m_port = device.attribute("port").as_int(0);
        info.m_connectKind = uuid.empty() ? MeridLogic::ConnectByAddress : MeridLogic::ConnectByCloudSerial;
    };
    return ReadDevices(department, out, listedRows, readKey,
                       [encoded](const pugi::xml_node& device, LogicDeviceInfo& info) {
                           info.m_userName = device.attribute("user").as_string();
                           info.m_protocol = 1;
                           const std::string password = device.attribute("password").as_string();
                           info.m_password = encoded ? DecodeOrganizationPassword(password) : password;
                       });
}

bool DevListFile::IsDeviceAlreadyAdded(const std::string& name, const std::string& address, int port, int connectKind)
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (!manager)
        return false;
    std::vector<LogicDeviceInfo> devices;
    manager->GetDeviceMap(devices);
    for (const LogicDeviceInfo& device : devices) {
        if (device.m_name == name)
            return true;
        if (device.m_address == address && device.m_connectKind == connectKind
            && ((device.m_connectKind == MeridLogic::ConnectByAddress && device.m_port == port)
                || device.m_connectKind == MeridLogic::ConnectByCloudSerial))
            return true;
    }
    return false;
}

std::string DevListFile::DecodeOrganizationPassword(const std::string& text)
{
    return EvenCharacters(DecodeBase64(EvenCharacters(DecodeBase64(text))));
}
