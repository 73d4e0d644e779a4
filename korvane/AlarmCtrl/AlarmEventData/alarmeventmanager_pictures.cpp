// Alarm pictures and IVS rule files: the part of the hub that writes below the configuration folder, on
// the SDK's callback threads while the hub holds its locks.
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"

#include <algorithm>
#include <cstring>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <pugixml.hpp>

#include "View/Common/vudevefunc.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "os/oswholefile.h"
#include "qtalclientapp.h"

namespace {

constexpr int kKeptFiles = 1000;
constexpr int kPictureResourceType = 30;
constexpr int kRuleNameBytes = 128;

QString FolderPath(const QString& subFolder)
{
    return GetConfigDirectory() + QLatin1Char('/') + subFolder;
}

// A name not taken yet in the folder: "_<0..99>" goes before the last "." until it is free.
QString UniquePath(const QString& folder, QString name)
{
    while (QFileInfo::exists(folder + QLatin1Char('/') + name)) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString suffix = QStringLiteral("_%1").arg(QRandomGenerator::global()->bounded(100));
        if (dot < 0)
            name += suffix;
        else
            name.insert(dot, suffix);
    }
    return folder + QLatin1Char('/') + name;
}

bool WriteBytes(const QString& path, const char* data, qint64 length)
{
    Os::WholeFile file(path);
    return file.Open() && file.Write(data, length) && file.Commit();
}

QString RegisterPicture(const QString& path)
{
    return TalClientApp().InsertResource(path, kPictureResourceType) ? path : QString();
}

// What lies in the record at offset: a field that does not fit counts as absent.
template <class T>
bool ReadField(const char* record, qint64 length, qint64 offset, T* value)
{
    if (offset < 0 || offset + qint64(sizeof(T)) > length)
        return false;
    std::memcpy(value, record + offset, sizeof(T));
    return true;
}

// A NUL-terminated text at offset, never read past the record or the field's room.
QByteArray ReadText(const char* record, qint64 length, qint64 offset, qint64 room)
{
    if (offset < 0 || offset >= length)
        return QByteArray();
    const qint64 limit = std::min(length - offset, room);
    const char* start = record + offset;
    const void* end = std::memchr(start, 0, size_t(limit));
    return QByteArray(start, end ? int(static_cast<const char*>(end) - start) : int(limit));
}

} // namespace

bool AlarmEventManager::ConvertCodePage(int direction, char* output, int outputSize, const char* input, int inputLength)
{
    if (!input || !output || outputSize <= 0)
        return false;
    // The local 8-bit code page is UTF-8 on this platform; both directions go through UTF-16 all the same,
    // so that a character cut by the buffer is left out whole.
    const QString text = direction == 0 ? QString::fromLocal8Bit(input, inputLength)
                                        : QString::fromUtf8(input, inputLength);
    const QByteArray bytes = direction == 0 ? TruncateByUtf8Bytes(text, outputSize - 1).toUtf8()
                                            : TruncateByLocal8BitBytes(text, outputSize - 1).toLocal8Bit();
    const int n = std::min(bytes.size(), outputSize - 1);
    std::memcpy(output, bytes.constData(), size_t(n));
    output[n] = 0;
    return true;
}

void AlarmEventManager::CleanOldFiles(const QString& subFolder, const QString& pattern)
{
    QDir dir(FolderPath(subFolder));
    if (!dir.exists())
        return;
    QFileInfoList files = dir.entryInfoList({pattern}, QDir::Files | QDir::NoSymLinks);
    qDebug() << "lstFileInfo count." << files.size();
    if (files.size() <= kKeptFiles)
        return;
    // The oldest go first, so what is kept is always the newest.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    const int excess = files.size() - kKeptFiles;
    for (int i = 0; i < excess; ++i) {
        const QString path = dir.absolutePath() + QLatin1Char('/') + files.at(i).fileName();
        if (!QFile::remove(path))
            qDebug() << "remove file failed." << path;
    }
}

void AlarmEventManager::CleanACSEventPictures()
{
    CleanOldFiles(QStringLiteral("ACSEventPic"), QStringLiteral("*.jpg"));
}

QString AlarmEventManager::PrepareFolder(const QString& subFolder, const QString& cleanPattern,
                                         AlarmEventManager* owner)
{
    const QString folder = FolderPath(subFolder);
    if (QFileInfo(folder).isDir()) {
        owner->CleanOldFiles(subFolder, cleanPattern);
        return folder;
    }
    return QDir().mkpath(folder) ? folder : QString();
}

QString AlarmEventManager::SaveACSEventPicture(const QString& fileName, const char* data, qint64 length)
{
    if (!data || length <= 0)
        return QString();
    // Device text makes up the name: nothing in it may lead out of the folder.
    QString safeName = fileName;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                          QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        safeName.replace(c, QLatin1Char('_'));
    const QString folder = FolderPath(QStringLiteral("ACSEventPic"));
    if (QFileInfo(folder).isDir())
        CleanACSEventPictures();
    else if (!QDir().mkpath(folder))
        return QString();
    const QString path = CombinePath(folder, safeName);
    if (QFile::exists(path))
        QFile::remove(path);
    if (!WriteBytes(path, data, length))
        return QString();
    return RegisterPicture(path);
}

QString AlarmEventManager::PrepareFilePath(const QString& subFolder, const QString& fileName,
                                           AlarmEventManager* owner)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString pattern = QLatin1Char('*') + (dot < 0 ? QString() : fileName.mid(dot));
    const QString folder = PrepareFolder(subFolder, pattern, owner);
    if (folder.isEmpty())
        return QString();
    return UniquePath(folder, fileName);
}

QString AlarmEventManager::SavePictureFile(const QString& subFolder, const QString& fileName, const char* data,
                                           qint64 length)
{
    if (!data || length <= 0)
        return QString();
    const QString path = PrepareFilePath(subFolder, fileName, this);
    if (path.isEmpty())
        return QString();
    if (!WriteBytes(path, data, length))
        return QString();
    return RegisterPicture(path);
}

void AlarmEventManager::WriteRuleCount(pugi::xml_node& parent, const QString& name)
{
    pugi::xml_node node = parent.append_child("RuleCount");
    node.append_attribute("name") = name.toUtf8().constData();
    node.append_attribute("count") = 0;
}

void AlarmEventManager::WriteNetTime(pugi::xml_node& parent, const int time[7], double pts)
{
    pugi::xml_node node = parent.append_child("NetTime");
    static const char* const names[7] = {"year", "month", "day", "hour", "minute", "second", "millisecond"};
    for (int i = 0; i < 7; ++i)
        node.append_attribute(names[i]) = time[i];
    node.append_attribute("pts") = pts;
}

void AlarmEventManager::WriteObjects(pugi::xml_node& parent, const int box[4], const QByteArray& subType)
{
    pugi::xml_node objects = parent.append_child("Objects");
    objects.append_attribute("count") = 1;
    pugi::xml_node object = objects.append_child("Object");
    object.append_child("SubType").append_attribute("type") = subType.constData();
    pugi::xml_node rect = object.append_child("Rect");
    rect.append_attribute("left") = box[0];
    rect.append_attribute("top") = box[1];
    rect.append_attribute("right") = box[2];
    rect.append_attribute("bottom") = box[3];
}

QString AlarmEventManager::WriteIvsRuleFile(const QString& subFolder, const QString& fileName, int ruleChannel,
                                            int alarmType, const char* rule, qint64 length)
{
    if (!rule || length <= 0)
        return QString();
    const QString path = PrepareFilePath(subFolder, fileName, this);
    if (path.isEmpty())
        return QString();

    // Each field is read only when the record holds it whole; one it lacks is written empty or 0.
    const QByteArray rawName = ReadText(rule, length, qint64(OrbSdk::IvsRuleNameOffset(alarmType)), kRuleNameBytes);
    char name[kRuleNameBytes] = {};
    ConvertCodePage(0, name, sizeof name, rawName.constData(), rawName.size());
    double pts = 0;
    ReadField(rule, length, qint64(OrbSdk::kIvsPtsOffset), &pts);
    int time[7] = {};
    int32_t stamp[7] = {};
    if (ReadField(rule, length, qint64(OrbSdk::kIvsTimeOffset), &stamp))
        std::copy(stamp, stamp + 7, time);

    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("IvsRule");
    root.append_attribute("version") = "1.1";
    root.append_child("DevType").text() = -1;
    root.append_child("ChannelNo").text() = ruleChannel;
    root.append_child("AlarmType").text() = alarmType;
    WriteRuleCount(root, QString::fromUtf8(name));
    WriteNetTime(root, time, pts);
    const qint64 objectAt = qint64(OrbSdk::IvsObjectOffset(alarmType));
    int32_t box[4] = {};
    if (objectAt > 0 && ReadField(rule, length, objectAt + qint64(OrbSdk::kIvsObjectBoxOffset), &box)) {
        const int rect[4] = {box[0], box[1], box[2], box[3]};
        const qint64 subTypeAt = objectAt + qint64(OrbSdk::kIvsObjectSubTypeOffset);
        const qint64 room = objectAt + qint64(OrbSdk::kIvsObjectSize) - subTypeAt;
        WriteObjects(root, rect, ReadText(rule, length, subTypeAt, room));
    }
    if (!document.save_file(path.toUtf8().constData(), "\t", pugi::format_default, pugi::encoding_utf8))
        return QString();
    return path;
}
