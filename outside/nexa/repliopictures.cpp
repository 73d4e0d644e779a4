// Picture downloads of the record query component: a device's snapshot is the synthetic frame of its
// channel at the picture's second, fetched into the client's picture cache.

#include "nexa/repliocomponents.h"

#include <cstring>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImageWriter>
#include <QString>

#include "nexa/nexasitechannel.h"
#include "sim/simdispatcher.h"
#include "sim/simframedrawer.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "os/oswholefile.h"

namespace Nexa {

namespace {
const int kPictureDelayMs = 20;     // how long a device takes to hand over one picture
const int kJpegQuality = 90;
const char kCacheFolder[] = "TempPictures";

// The cache name must name a file directly inside the cache folder: a name from a device or a record
// never reaches another folder.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The picture's second from its entry (local time); 0 when the entry holds no valid time.
int64_t PictureSecs(const TalRecordFile& entry)
{
    const TalRecordTime& t = entry.stStartTime;
    const QDateTime time(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// The device's snapshot as JPEG bytes, or empty when the device cannot hand it over.
QByteArray FetchFromDevice(OrbSdk::IORBSDKEntity* entity, const OrbSdk::tagTal_NET_RECORDFILE_INFO_EX& record)
{
    const std::string cameraId(record.szCameraId, strnlen(record.szCameraId, sizeof record.szCameraId));
    SiteChannel channel;
    if (!entity || !FindSiteChannel(entity, cameraId.c_str(), &channel) || channel.index < 0 ||
        channel.index >= channel.record.VideoChannelCount())
        return QByteArray();
    const std::string& serial = channel.record.serialNumber;
    Sim::MediaRules* rules = Sim::MediaRules::Instance();
    if (!Sim::Site::Instance()->IsOnline(serial) || rules->IsDenied(serial, channel.index, channel.login.strUser.str()))
        return QByteArray();
    const int64_t secs = PictureSecs(record.stuRecord);
    bool held = false;
    for (const Sim::PictureSpan& picture : Sim::PicturesBetween(channel.index, secs, secs + 1))
        held = held || picture.timeSecs == secs;
    if (!held)
        return QByteArray();
    Sim::FrameDrawer drawer(QString::fromStdString(channel.record.name), QString::fromStdString(serial),
                            channel.index, rules->StreamSize(1), channel.record.fisheye);
    const QImage frame = drawer.Frame(QDateTime::fromSecsSinceEpoch(secs));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    return writer.write(frame) ? bytes : QByteArray();
}

bool StoreWhole(const QString& path, const QByteArray& bytes)
{
    return Os::WriteWhole(path, bytes);
}
} // namespace

int CQueryComponent::DownloadPicture(IQuerySubsscriber* subscriber,
                                     const std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>>& pictures)
{
    const std::string folder = QDir::current().absoluteFilePath(QLatin1String(kCacheFolder)).toStdString();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_entity)
        return -1;
    const int stopCount = m_stopDownloads;
    for (const auto& picture : pictures) {
        const int number = picture.first;
        const OrbSdk::tagTal_NET_RECORDFILE_INFO_EX record = picture.second;
        m_worker->Post(kPictureDelayMs, [this, subscriber, number, record, folder, stopCount]() {
            FetchPicture(subscriber, number, record, folder, stopCount);
        });
    }
    return int(pictures.size());
}

// The component's thread: one picture from its device into the cache, then its report.
void CQueryComponent::FetchPicture(IQuerySubsscriber* subscriber, int number,
                                   const OrbSdk::tagTal_NET_RECORDFILE_INFO_EX& record, const std::string& cacheFolder,
                                   int stopCount)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (stopCount != m_stopDownloads || !m_entity)
            return;   // stopped or detached: nobody waits for it
        entity = m_entity;
    }
    const QString name = QString::fromUtf8(record.szCacheFileName,
                                           int(strnlen(record.szCacheFileName, sizeof record.szCacheFileName)));
    bool stored = false;
    if (IsPlainFileName(name)) {
        const QByteArray bytes = FetchFromDevice(entity, record);
        const QString folder = QString::fromStdString(cacheFolder);
        stored = !bytes.isEmpty() && QDir().mkpath(folder) && StoreWhole(folder + QLatin1Char('/') + name, bytes);
    }
    if (subscriber)
        subscriber->OnDownloadPicture(number, stored ? 1 : 0);
}

} // namespace Nexa
