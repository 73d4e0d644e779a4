#include "sim/simdevicestate.h"

#include <sstream>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <pugixml.hpp>

#include "koina/cglobaldatacenter.h"
#include "koina/csingleton.h"

namespace Sim {
namespace {
const char kRoot[] = "DeviceState";

bool LoadState(const QString& path, pugi::xml_document* document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return document->load_buffer(bytes.constData(), size_t(bytes.size())) && document->child(kRoot);
}
} // namespace

DeviceStateStore* DeviceStateStore::Instance()
{
    static DeviceStateStore store;
    return &store;
}

QString DeviceStateStore::Folder()
{
    const std::string config = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
    return QString::fromLocal8Bit(config.c_str()) + QStringLiteral("/SimSite");
}

QString DeviceStateStore::FileOf(const std::string& serialNumber)
{
    QString name = QString::fromStdString(serialNumber);
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return Folder() + QLatin1Char('/') + name + QStringLiteral(".xml");
}

bool DeviceStateStore::Read(const std::string& serialNumber, const std::string& section, std::string* xml) const
{
    if (serialNumber.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    pugi::xml_document document;
    if (!LoadState(FileOf(serialNumber), &document))
        return false;
    const pugi::xml_node node = document.child(kRoot).child(section.c_str());
    if (!node)
        return false;
    if (xml) {
        std::ostringstream text;
        for (const pugi::xml_node child : node.children())
            child.print(text, "", pugi::format_raw);
        *xml = text.str();
    }
    return true;
}

bool DeviceStateStore::Write(const std::string& serialNumber, const std::string& section, const std::string& xml)
{
    if (serialNumber.empty() || section.empty())
        return false;
    pugi::xml_document children;
    if (!children.load_string(("<s>" + xml + "</s>").c_str()))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString path = FileOf(serialNumber);
    pugi::xml_document document;
    // A damaged file is started anew: what the device keeps from now on must not be lost with it.
    if (!LoadState(path, &document)) {
        document.reset();
        document.append_child(kRoot).append_attribute("serial") = serialNumber.c_str();
    }
    pugi::xml_node root = document.child(kRoot);
    root.remove_child(section.c_str());
    pugi::xml_node node = root.append_child(section.c_str());
    for (const pugi::xml_node child : children.child("s").children())
        node.append_copy(child);
    if (!QDir().mkpath(Folder()))
        return false;
    std::ostringstream text;
    document.save(text, "\t");
    QSaveFile file(path);
    const std::string bytes = text.str();
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
           && file.commit();
}

} // namespace Sim
