#include "nexa/lumarenderexport.h"

#include <sys/statvfs.h>

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "media/vrxtranscoder.h"
#include "nexa/lumarender.h"

namespace Nexa {

namespace {
const qint64 kCopyBlock = 1 << 20;

// Bytes the caller may still write on the file system holding path's folder; -1 when unknown.
int64_t FreeBytesOf(const QString& path)
{
    struct statvfs info;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (statvfs(folder.constData(), &info) != 0)
        return -1;
    return int64_t(info.f_bavail) * int64_t(info.f_frsize);
}

// The recorder's own format needs no re-encoding: the file is copied block by block.
bool CopyWithProgress(const QString& source, const QString& target, const std::function<bool(int)>& progress)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 size = in.size();
    qint64 done = 0;
    int lastPercent = -1;
    QByteArray block;
    while (!(block = in.read(kCopyBlock)).isEmpty()) {
        if (out.write(block) != block.size())
            return false;
        done += block.size();
        const int percent = size > 0 ? int(std::min<qint64>(99, done * 100 / size)) : 0;
        if (percent != lastPercent) {
            lastPercent = percent;
            if (!progress(percent))
                return false;
        }
    }
    return in.error() == QFile::NoError && out.flush();
}
} // namespace

LumaExporter::LumaExporter(Notify notify) : m_notify(std::move(notify)) {}

LumaExporter::~LumaExporter()
{
    std::list<std::unique_ptr<Job>> jobs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        jobs.swap(m_jobs);
    }
    for (auto& job : jobs)
        job->cancel = true;
    for (auto& job : jobs)
        if (job->thread.joinable())
            job->thread.join();
}

int LumaExporter::ExportFile(const char* source, const char* target, int64_t size, int format)
{
    if (!source || !target || !*target || format < 0 || format > 2)
        return -1;
    if (!QFileInfo(QString::fromLocal8Bit(source)).isReadable())
        return -1;
    ReapFinished();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto job = std::make_unique<Job>();
    job->sequence = m_nextSequence++;
    Job* raw = job.get();
    job->thread = std::thread(&LumaExporter::Work, this, raw, std::string(source), std::string(target), size, format);
    m_jobs.push_back(std::move(job));
    return raw->sequence;
}

int LumaExporter::CancelExport(int sequence)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& job : m_jobs) {
        if (job->sequence == sequence && !job->done) {
            job->cancel = true;
            return 0;
        }
    }
    return -1;
}

void LumaExporter::ReapFinished()
{
    std::list<std::unique_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_jobs.begin(); it != m_jobs.end();) {
            if ((*it)->done) {
                finished.push_back(std::move(*it));
                it = m_jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& job : finished)
        job->thread.join();
}

void LumaExporter::Work(Job* job, std::string source, std::string target, int64_t size, int format)
{
    const QString sourcePath = QString::fromLocal8Bit(source.c_str());
    const QString targetPath = QString::fromLocal8Bit(target.c_str());
    const auto progress = [this, job](int percent) {
        if (job->cancel)
            return false;
        RenderNotifyEvent event;
        event.nClass = RENDER_CLASS_STATE;
        event.nKind = RENDER_NOTIFY_EXPORT_PROGRESS;
        event.nSequence = job->sequence;
        event.nValue1 = job->sequence;
        event.nValue2 = percent;
        m_notify(event);
        return true;
    };

    int result = 0;
    const int64_t freeBytes = FreeBytesOf(targetPath);
    if (freeBytes >= 0 && size > freeBytes) {
        result = RENDER_EXPORT_NO_SPACE;
    } else {
        bool written = false;
        if (format == 0) {
            written = CopyWithProgress(sourcePath, targetPath, progress);
            if (!written)
                QFile::remove(targetPath);
        } else {
            written = Media::VrxTranscoder::Transcode(
                sourcePath, targetPath, format == 1 ? Media::VrxTarget::Avi : Media::VrxTarget::Asf, progress,
                nullptr);
        }
        if (job->cancel)
            result = RENDER_EXPORT_CANCELLED;
        else if (!written)
            result = RENDER_EXPORT_FAILED;
        if (written && job->cancel)
            QFile::remove(targetPath);
    }
    if (result == 0) {
        RenderNotifyEvent event;
        event.nClass = RENDER_CLASS_STATE;
        event.nKind = RENDER_NOTIFY_EXPORT_PROGRESS;
        event.nSequence = event.nValue1 = job->sequence;
        event.nValue2 = 100;
        m_notify(event);
    }
    RenderNotifyEvent end;
    end.nClass = RENDER_CLASS_END;
    end.nKind = RENDER_NOTIFY_EXPORT_END;
    end.nResult = result;
    end.nSequence = job->sequence;
    end.strFileName = source;
    m_notify(end);
    job->done = true;
}

} // namespace Nexa
