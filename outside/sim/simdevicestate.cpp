#include "sim/simdevicestate.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include <QCoreApplication>
#include <QDir>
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

// Each "<" of the bytes, found a block at a time.
qint64 MarkupOf(const char* bytes, size_t size)
{
    qint64 count = 0;
    const char* end = bytes + size;
    for (const char* at = bytes; (at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)))) != nullptr; ++at)
        ++count;
    return count;
}

// Parses the bytes in their own buffer, which the document takes (allocated with pugixml's allocator):
// one copy of the file in memory, never two.
bool ParseOwned(char* buffer, size_t size, pugi::xml_document* document)
{
    if (MarkupOf(buffer, size) > DeviceStateStore::kMostMarkup) {
        pugi::get_memory_deallocation_function()(buffer);
        return false;
    }
    return bool(document->load_buffer_inplace_own(buffer, size));
}

bool IsDeviceState(pugi::xml_document* document)
{
    // Beside its one root the store writes nothing: text or a second element after it is what a cut or a
    // hand left, and a file holding it could never be written again (its sections would never change).
    int elements = 0;
    bool stray = false;
    for (const pugi::xml_node node : document->children()) {
        if (node.type() == pugi::node_element)
            ++elements;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            stray = true;
    }
    if (stray || elements != 1 || !document->child(kRoot) || document->child(kRoot) != document->document_element()
        || LevelsBelow(*document) > DeviceStateStore::kMostLevels) {
        document->reset();
        return false;
    }
    return true;
}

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
    const qint64 size = file.size();
    if (size > DeviceStateStore::kMostBytes) {
        *why = QStringLiteral("is larger than %1 bytes").arg(DeviceStateStore::kMostBytes);
        return FileState::Damaged;
    }
    // Read as large as it is (one byte more tells a file that grew meanwhile): a read of the bound would
    // reserve the bound for every file.
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size_t(size) + 1));
    if (!buffer) {
        *why = QStringLiteral("does not fit in memory");
        return FileState::Damaged;
    }
    qint64 read = 0;
    while (read <= size) {
        const qint64 got = file.read(buffer + read, size + 1 - read);
        if (got <= 0)
            break;
        read += got;
    }
    if (read != size || file.error() != QFileDevice::NoError) {
        pugi::get_memory_deallocation_function()(buffer);
        *why = QStringLiteral("cannot be read whole");
        return FileState::Damaged;
    }
    if (!ParseOwned(buffer, size_t(size), document) || !IsDeviceState(document)) {
        document->reset();
        *why = QStringLiteral("is no device state of at most %1 levels").arg(DeviceStateStore::kMostLevels);
        return FileState::Damaged;
    }
    return FileState::Whole;
}

// The document's bytes, written straight into the array that goes to the file.
class ByteWriter : public pugi::xml_writer
{
public:
    explicit ByteWriter(QByteArray* bytes) : m_bytes(bytes) {}
    void write(const void* data, size_t size) override { m_bytes->append(static_cast<const char*>(data), int(size)); }

private:
    QByteArray* m_bytes;
};

// The printed form of nodes, taken straight into a string.
class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string* text) : m_text(text) {}
    void write(const void* data, size_t size) override { m_text->append(static_cast<const char*>(data), size); }

private:
    std::string* m_text;
};

// Whether the printed form of nodes is the text, told as they are printed.
class SameWriter : public pugi::xml_writer
{
public:
    explicit SameWriter(const std::string& text) : m_text(text) {}
    void write(const void* data, size_t size) override
    {
        m_same = m_same && size <= m_text.size() - m_at && std::memcmp(m_text.data() + m_at, data, size) == 0;
        m_at += m_same ? size : 0;
    }
    bool Same() const { return m_same && m_at == m_text.size(); }

private:
    const std::string& m_text;
    size_t m_at = 0;
    bool m_same = true;
};

QByteArray BytesOf(const pugi::xml_document& document)
{
    // Without indentation: what a file costs stays what it holds.
    QByteArray bytes;
    ByteWriter writer(&bytes);
    document.save(writer, "", pugi::format_raw);
    return bytes;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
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

QString DeviceStateStore::SiteFile()
{
    // A dot stands in no file name a serial number gives.
    return Folder() + QStringLiteral("/site.state.xml");
}

DeviceStateStore::Owner DeviceStateStore::DeviceOwner(const std::string& serialNumber)
{
    return Owner{FileOf(serialNumber), serialNumber,
                 QCoreApplication::translate("SimSite", "the simulated device %1").arg(QString::fromStdString(serialNumber))};
}

DeviceStateStore::Owner DeviceStateStore::SiteOwner()
{
    return Owner{SiteFile(), "site", QCoreApplication::translate("SimSite", "the simulated site")};
}

bool DeviceStateStore::Parse(const QByteArray& bytes, pugi::xml_document* document)
{
    document->reset();
    if (bytes.size() > kMostBytes)
        return false;
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size_t(bytes.size()) + 1));
    if (!buffer)
        return false;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    if (!ParseOwned(buffer, size_t(bytes.size()), document) || !IsDeviceState(document)) {
        document->reset();
        return false;
    }
    return true;
}

void DeviceStateStore::NoteLeftInPlaceLocked(const Owner& owner) const
{
    if (!m_leftInPlace.insert(owner.path).second)
        return;
    Facetta::DamagedStores::Note(
        QCoreApplication::translate("SimSite", "The state file %1 of %2 could not be read and could not be set aside. "
                                               "Nothing of it is kept, and changes are not kept until the file is "
                                               "mended or removed.")
            .arg(Shown(owner.path), owner.shown));
}

bool DeviceStateStore::LoadLocked(const Owner& owner, pugi::xml_document* document, bool* blocked,
                                  const Judge& judge) const
{
    *blocked = false;
    const QString& path = owner.path;
    const QString lastGood = Facetta::VudeveFun::BackupPathOf(path);
    const char* name = owner.name.c_str();
    QString why;
    FileState state = ReadState(path, document, &why);
    if (state == FileState::Whole && judge && !judge(document->document_element())) {
        why = QStringLiteral("holds more than the device has room for, or what it cannot hold");
        state = FileState::Damaged;
    }
    if (state == FileState::Whole) {
        // A file an earlier version left readable to others is the owner's from now on.
        Os::KeepToOwner(path);
        return true;
    }
    QString aside;
    if (state == FileState::Damaged) {
        WKL_ERROR("Simulated device %s: its state file %s %s", name, QFile::encodeName(path).constData(),
                  qPrintable(why));
        // What the damaged file held is kept for whoever looks into it before anything takes its place.
        aside = Facetta::DamagedStores::SetAside(path);
        if (aside.isEmpty()) {
            WKL_ERROR("Simulated device %s: its state file cannot be set aside; it is left as it is", name);
            NoteLeftInPlaceLocked(owner);
            *blocked = true;
            document->reset();
            return false;
        }
        WKL_ERROR("Simulated device %s: damaged state file kept as %s", name, QFile::encodeName(aside).constData());
    }
    QString copyWhy;
    FileState copy = ReadState(lastGood, document, &copyWhy);
    if (copy == FileState::Whole && judge && !judge(document->document_element())) {
        copyWhy = QStringLiteral("holds more than the device has room for, or what it cannot hold");
        copy = FileState::Damaged;
    }
    const QString& device = owner.shown;
    if (copy != FileState::Whole) {
        // A damaged copy goes aside too, once: the device starts anew at its next change.
        QString copyAside;
        if (copy == FileState::Damaged) {
            copyAside = Facetta::DamagedStores::SetAside(lastGood);
            WKL_ERROR("Simulated device %s: its last good state %s %s; kept as %s", name,
                      QFile::encodeName(lastGood).constData(), qPrintable(copyWhy),
                      QFile::encodeName(copyAside).constData());
        }
        if (state == FileState::Damaged || copy == FileState::Damaged) {
            const QString kept = state == FileState::Damaged ? aside : copyAside.isEmpty() ? lastGood : copyAside;
            Facetta::DamagedStores::Note(
                QCoreApplication::translate("SimSite", "The state file %1 of %2 could not be read and has no usable "
                                                       "backup copy. It was kept as %3, and what was kept in it (cards, "
                                                       "walls, records) starts afresh.")
                    .arg(Shown(state == FileState::Damaged ? path : lastGood), device, Shown(kept)));
        }
        document->reset();
        return false;
    }
    if (state == FileState::Damaged)
        Facetta::DamagedStores::Note(
            QCoreApplication::translate("SimSite", "The state file %1 of %2 could not be read. It was kept as %3, and "
                                                   "what its backup copy %4 holds is kept in its place.")
                .arg(Shown(path), device, Shown(aside), Shown(lastGood)));
    // The copy goes back in the file's place; a copy that cannot be put back is still what the device holds.
    if (Os::MakeOwnerOnlyFolder(Folder()) && Os::WriteOwnerOnlyWhole(path, BytesOf(*document)))
        WKL_ERROR("Simulated device %s: state put back from %s", name, QFile::encodeName(lastGood).constData());
    return true;
}

bool DeviceStateStore::ReadLocked(const Owner& owner, const std::string& section, std::string* xml) const
{
    pugi::xml_document document;
    bool blocked = false;
    if (!LoadLocked(owner, &document, &blocked, Judge()))
        return false;
    const pugi::xml_node node = document.child(kRoot).child(section.c_str());
    if (!node)
        return false;
    if (xml) {
        xml->clear();
        StringWriter writer(xml);
        for (const pugi::xml_node child : node.children())
            child.print(writer, "", pugi::format_raw);
    }
    return true;
}

bool DeviceStateStore::Read(const std::string& serialNumber, const std::string& section, std::string* xml) const
{
    if (serialNumber.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReadLocked(DeviceOwner(serialNumber), section, xml);
}

bool DeviceStateStore::ReadWith(const std::string& serialNumber, const Judge& judge) const
{
    if (serialNumber.empty() || !judge)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    pugi::xml_document document;
    bool blocked = false;
    return LoadLocked(DeviceOwner(serialNumber), &document, &blocked, judge);
}

bool DeviceStateStore::Holds(const std::string& serialNumber, const std::string& section, const std::string& xml) const
{
    bool same = false;
    ReadWith(serialNumber, [&](const pugi::xml_node& root) {
        const pugi::xml_node node = root.child(section.c_str());
        if (node) {
            SameWriter writer(xml);
            for (const pugi::xml_node child : node.children())
                child.print(writer, "", pugi::format_raw);
            same = writer.Same();
        }
        return true;
    });
    return same;
}

bool DeviceStateStore::ReadSite(const std::string& section, std::string* xml) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReadLocked(SiteOwner(), section, xml);
}

bool DeviceStateStore::Write(const std::string& serialNumber, const std::string& section, const std::string& xml)
{
    if (serialNumber.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteLocked(DeviceOwner(serialNumber), section, xml);
}

bool DeviceStateStore::WriteSite(const std::string& section, const std::string& xml)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return WriteLocked(SiteOwner(), section, xml);
}

bool DeviceStateStore::WriteLocked(const Owner& owner, const std::string& section, const std::string& xml)
{
    // A zero byte would end the file's text where it stands.
    if (section.empty() || xml.size() > size_t(kMostBytes) || MarkupOf(xml.data(), xml.size()) > kMostMarkup
        || xml.find('\0') != std::string::npos)
        return false;
    // Judged before the files are looked at: a text refused leaves them as they were.
    {
        pugi::xml_document probe;
        pugi::xml_node top = probe.append_child("s");
        if (!xml.empty() && (!top.append_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)
                             || LevelsBelow(top) > kMostLevels - 2))
            return false;
    }
    pugi::xml_document document;
    bool blocked = false;
    if (!LoadLocked(owner, &document, &blocked, Judge())) {
        if (blocked)
            return false;
        document.reset();
        document.append_child(kRoot).append_attribute("serial") = owner.name.c_str();
    }
    pugi::xml_node root = document.child(kRoot);
    // A file written by hand may hold a section twice: the read takes the first, so every one goes and the
    // new text is the only one left.
    while (root.remove_child(section.c_str())) {
    }
    // The section goes in last, as an empty element that the text then fills: the text judged above is
    // written as it is, never parsed into the document besides (it is the largest part of a full
    // controller's file).
    if (!root.append_child(section.c_str()))
        return false;
    QByteArray bytes = BytesOf(document);
    document.reset();
    const QByteArray empty = "<" + QByteArray(section.c_str()) + "/></" + kRoot + ">";
    if (!bytes.endsWith(empty))
        return false;
    if (!xml.empty()) {
        bytes.chop(empty.size());
        bytes.reserve(bytes.size() + int(xml.size()) + empty.size() + 2);
        bytes += "<" + QByteArray(section.c_str()) + ">";
        bytes.append(xml.data(), int(xml.size()));
        bytes += "</" + QByteArray(section.c_str()) + "></" + kRoot + ">";
    }
    // Never a file the next read would refuse.
    if (bytes.size() > kMostBytes || MarkupOf(bytes.constData(), size_t(bytes.size())) > kMostMarkup)
        return false;
    const QString folder = Folder();
    // A folder an earlier version made readable to others is the owner's from now on.
    if (!Os::MakeOwnerOnlyFolder(folder) || !Os::KeepToOwner(folder))
        return false;
    if (!Os::WriteOwnerOnlyWhole(owner.path, bytes))
        return false;
    // The file is written: a copy that cannot follow only leaves the previous one to fall back on.
    if (!Os::WriteOwnerOnlyWhole(Facetta::VudeveFun::BackupPathOf(owner.path), bytes))
        WKL_ERROR("Simulated device %s: the copy of its state could not be written", owner.name.c_str());
    return true;
}

} // namespace Sim
