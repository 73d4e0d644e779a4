#include "sim/simdevicestate.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include <QFile>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "koina/cglobaldatacenter.h"
#include "koina/csingleton.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace Sim {
namespace {
const char kRoot[] = "DeviceState";

// The levels of elements below top (its children are level 1), walked without recursion: a file may nest
// as deep as its size allows before it is judged.
int LevelsBelow(const pugi::xml_node& top)
{
    int most = 0;
    int depth = 1;
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_element)
            most = std::max(most, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top)
            break;
        node = node.next_sibling();
    }
    return most;
}

enum class FileState { Missing, Whole, Damaged };

FileState ReadState(const QString& path, pugi::xml_document* document, QString* why)
{
    document->reset();
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot be opened");
        return FileState::Damaged;
    }
    if (file.size() > DeviceStateStore::kMostBytes) {
        *why = QStringLiteral("is larger than %1 bytes").arg(DeviceStateStore::kMostBytes);
        return FileState::Damaged;
    }
    // Read as large as it is: a read of the bound would reserve the bound for every file.
    if (!DeviceStateStore::Parse(file.readAll(), document)) {
        *why = QStringLiteral("is no device state of at most %1 levels").arg(DeviceStateStore::kMostLevels);
        return FileState::Damaged;
    }
    return FileState::Whole;
}

QByteArray BytesOf(const pugi::xml_document& document)
{
    // Without indentation: what a file costs stays what it holds.
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    const std::string bytes = text.str();
    return QByteArray(bytes.data(), int(bytes.size()));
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

QString DeviceStateStore::LastGoodOf(const std::string& serialNumber)
{
    return Facetta::VudeveFun::BackupPathOf(FileOf(serialNumber));
}

bool DeviceStateStore::Parse(const QByteArray& bytes, pugi::xml_document* document)
{
    document->reset();
    if (bytes.size() > kMostBytes || bytes.count('<') > kMostMarkup)
        return false;
    if (!document->load_buffer(bytes.constData(), size_t(bytes.size())) || !document->child(kRoot)
        || document->child(kRoot) != document->document_element() || LevelsBelow(*document) > kMostLevels) {
        document->reset();
        return false;
    }
    return true;
}

bool DeviceStateStore::LoadLocked(const std::string& serialNumber, pugi::xml_document* document, bool* blocked) const
{
    *blocked = false;
    const QString path = FileOf(serialNumber);
    const QString lastGood = LastGoodOf(serialNumber);
    QString why;
    const FileState state = ReadState(path, document, &why);
    if (state == FileState::Whole) {
        // A file an earlier version left readable to others is the owner's from now on.
        Os::KeepToOwner(path);
        return true;
    }
    if (state == FileState::Damaged) {
        WKL_ERROR("Simulated device %s: its state file %s %s", serialNumber.c_str(), QFile::encodeName(path).constData(),
                  qPrintable(why));
        // What the damaged file held is kept for whoever looks into it before anything takes its place.
        const QString aside = Facetta::DamagedStores::SetAside(path);
        if (aside.isEmpty()) {
            WKL_ERROR("Simulated device %s: its state file cannot be set aside; it is left as it is",
                      serialNumber.c_str());
            *blocked = true;
            document->reset();
            return false;
        }
        WKL_ERROR("Simulated device %s: damaged state file kept as %s", serialNumber.c_str(), QFile::encodeName(aside).constData());
    }
    QString copyWhy;
    const FileState copy = ReadState(lastGood, document, &copyWhy);
    if (copy != FileState::Whole) {
        // A damaged copy goes aside too, once: the device starts anew at its next change.
        if (copy == FileState::Damaged)
            WKL_ERROR("Simulated device %s: its last good state %s %s; kept as %s", serialNumber.c_str(),
                      QFile::encodeName(lastGood).constData(), qPrintable(copyWhy),
                      QFile::encodeName(Facetta::DamagedStores::SetAside(lastGood)).constData());
        document->reset();
        return false;
    }
    // The copy goes back in the file's place; a copy that cannot be put back is still what the device holds.
    if (Os::MakeOwnerOnlyFolder(Folder()) && Os::WriteOwnerOnlyWhole(path, BytesOf(*document)))
        WKL_ERROR("Simulated device %s: state put back from %s", serialNumber.c_str(), QFile::encodeName(lastGood).constData());
    return true;
}

bool DeviceStateStore::Read(const std::string& serialNumber, const std::string& section, std::string* xml) const
{
    if (serialNumber.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    pugi::xml_document document;
    bool blocked = false;
    if (!LoadLocked(serialNumber, &document, &blocked))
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
    if (!children.load_string(("<s>" + xml + "</s>").c_str()) || LevelsBelow(children.child("s")) > kMostLevels - 2)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    pugi::xml_document document;
    bool blocked = false;
    if (!LoadLocked(serialNumber, &document, &blocked)) {
        if (blocked)
            return false;
        document.reset();
        document.append_child(kRoot).append_attribute("serial") = serialNumber.c_str();
    }
    pugi::xml_node root = document.child(kRoot);
    root.remove_child(section.c_str());
    pugi::xml_node node = root.append_child(section.c_str());
    for (const pugi::xml_node child : children.child("s").children())
        node.append_copy(child);
    const QString folder = Folder();
    // A folder an earlier version made readable to others is the owner's from now on.
    if (!Os::MakeOwnerOnlyFolder(folder) || !Os::KeepToOwner(folder))
        return false;
    const QByteArray bytes = BytesOf(document);
    if (!Os::WriteOwnerOnlyWhole(FileOf(serialNumber), bytes))
        return false;
    // The file is written: a copy that cannot follow only leaves the previous one to fall back on.
    if (!Os::WriteOwnerOnlyWhole(LastGoodOf(serialNumber), bytes))
        WKL_ERROR("Simulated device %s: the copy of its state could not be written", serialNumber.c_str());
    return true;
}

} // namespace Sim
