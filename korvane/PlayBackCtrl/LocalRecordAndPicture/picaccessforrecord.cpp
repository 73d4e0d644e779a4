#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"

#include <climits>

#include <QDir>
#include <QStringList>
#include <QTimer>

#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "nexa/lumarender.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace {

const int kTimerPeriodMs = 100;
const int kDebugLevel = 2;

// Buffers the render component may still write into after their owner went: kept until the process ends.
std::vector<std::shared_ptr<void>>& Abandoned()
{
    static std::vector<std::shared_ptr<void>> buffers;
    return buffers;
}

QString StreamWord(int streamType)
{
    switch (streamType) {
    case 1: return QStringLiteral("main");
    case 2: return QStringLiteral("sub1");
    case 3: return QStringLiteral("sub2");
    default: return QString();
    }
}

} // namespace

PicAccessForRecord::PicAccessForRecord(Nexa::IRenderComponent* render, QObject* parent)
    : QObject(parent), m_render(render), m_now([] { return QDateTime::currentDateTime(); })
{
    m_timer = new QTimer(this);
    m_timer->setInterval(kTimerPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &PicAccessForRecord::OnDealingTimer);
    m_timer->start();
    connect(this, &PicAccessForRecord::SignalPictureCaptured, this, &PicAccessForRecord::OnPicCaptured,
            Qt::QueuedConnection);
    if (m_render != nullptr)
        m_render->RegisterNotify(&PicAccessForRecord::OnRenderNotify, this);
}

PicAccessForRecord::~PicAccessForRecord()
{
    // Unregistering waits for a report in progress; reports after it no longer reach this object.
    if (m_render != nullptr)
        m_render->UnregisterNotify(&PicAccessForRecord::OnRenderNotify, this);
    // Pending requests are dropped without a signal. A capture whose end has not been reported (or whose
    // report is still queued) may still be written into by the render component: its buffer is kept.
    for (auto& port : m_running) {
        for (auto& buffer : port.second)
            Abandoned().push_back(buffer);
    }
}

int PicAccessForRecord::BufferSizeFor(int format, int width, int height)
{
    const qint64 n = qint64(width) * height;
    qint64 bytes = 0;
    switch (format) {
    case 0: bytes = n * 4 + 1024; break;
    case 1: bytes = n * 3 / 2 + 1; break;
    case 2: bytes = n * 3 + 1024; break;
    default: return 0;
    }
    return width <= 0 || height <= 0 || bytes > INT_MAX ? 0 : int(bytes);
}

QString PicAccessForRecord::BuildRecordPicturePath(const QString& channelId, int streamType, int format,
                                                   bool folderPerDevice)
{
    QString base = QSystem::GetInstance()->m_SystemConfig.RecordPath;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (base.isEmpty() || !QDir().mkpath(base))
        return QString();
    base.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('\\');

    const QStringList fields = channelId.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return QString();
    const qint64 deviceId = fields.at(0).toLongLong();
    const int channelNo = fields.at(3).toInt();
    const QString deviceName = QString::fromUtf8(GetDeviceNameById(deviceId).c_str());
    const QString channelName = QString::fromUtf8(GetChannelNameByNo(deviceId, channelNo, 1, -1).c_str());
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString folder = folderPerDevice
                               ? QStringLiteral("%1_%2@%3\\").arg(deviceName, date, QString::number(deviceId))
                               : QStringLiteral("%1_%2_%3@%4\\").arg(deviceName, channelName, date,
                                                                     QString::number(deviceId));
    const QString extension = format == 1 ? QStringLiteral(".jpg")
                              : format == 2 ? QStringLiteral(".tiff")
                                            : QStringLiteral(".bmp");
    const QString file = QStringLiteral("%1_%2_%3_%4%5")
                             .arg(deviceName, channelName, StreamWord(streamType),
                                  now.toString(QStringLiteral("yyyyMMddhhmmss")), extension);
    return base + folder + file;
}

QString PicAccessForRecord::SanitizePath(const QString& path)
{
    // A built path separates its parts with backslashes only, so that a "/" in a device or channel name is
    // cleaned out of its part instead of splitting it; a path given with "/" separators is taken as such.
    QString joined = path;
    if (joined.count(QLatin1Char('\\')) < 2)
        joined.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList parts = joined.split(QLatin1Char('\\'));
    if (parts.size() < 2)
        return QString();
    for (int i = parts.size() - 2; i < parts.size(); ++i)
        parts[i] = QString::fromUtf8(SanitizeFileNameBytes(parts.at(i).toUtf8()));
    return parts.join(QLatin1Char('\\'));
}

int PicAccessForRecord::CapturePicForRecord(int port, const QString& channelId, int streamType, int format,
                                            const QString& filePath, bool folderPerDevice)
{
    if (m_render == nullptr || m_picAccess == nullptr)
        return -3;
    QString path = filePath.isEmpty() ? BuildRecordPicturePath(channelId, streamType, format, folderPerDevice)
                                      : filePath;
    if (path.isEmpty())
        return -1;
    if (m_requests.count(port) != 0)
        return -2;
    path = SanitizePath(path);
    if (path.isEmpty())
        return -1;

    RecordPictureRequest& request = m_requests[port];
    request.port = port;
    request.path = path;
    request.format = format;
    request.buffer = std::make_shared<CaptureBuffer>();
    request.requestTime = m_now();

    int width = 0;
    int height = 0;
    if (m_render->GetPictureSize(port, &width, &height) != 0 || width <= 0 || height <= 0) {
        WKL_LOG(kDebugLevel, "PicAccessForRecord::CapturePicForRecord  Command too early.");
        return 0;
    }
    request.buffer->bytes.assign(size_t(BufferSizeFor(format, width, height)), 0);
    StartCapture(request);
    return 0;
}

void PicAccessForRecord::StartCapture(RecordPictureRequest& request)
{
    if (request.buffer->bytes.empty())
        return;
    request.inProgress = true;
    std::deque<std::shared_ptr<CaptureBuffer>>& running = m_running[request.port];
    running.push_back(request.buffer);
    CaptureBuffer& buffer = *request.buffer;
    if (m_render->CaptureFrameForRecord(request.port, buffer.bytes.data(), int(buffer.bytes.size()), &buffer.written,
                                        request.format) < 0) {
        // Refused: no end will be reported, so the timer asks again.
        running.pop_back();
        if (running.empty())
            m_running.erase(request.port);
        request.inProgress = false;
    }
}

void PicAccessForRecord::Finish(std::map<int, RecordPictureRequest>::iterator it, bool success)
{
    const int port = it->first;
    QString path = it->second.path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_requests.erase(it);
    emit SignalCaptureResult(port, success, path);
}

void PicAccessForRecord::OnDealingTimer()
{
    if (m_render == nullptr || m_requests.empty())
        return;
    const QDateTime now = m_now();
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
        RecordPictureRequest& request = it->second;
        // Also a capture whose end never comes is given up: it would hold the port for good. Its buffer
        // stays with the running captures until the render component reports it.
        if (request.requestTime.msecsTo(now) >= MAX_WAIT_TIME) {
            WKL_LOG(kDebugLevel, "PicAccessForRecord::OnDealingTimer  Exceed MAX_WAIT_TIME.");
            Finish(it, false);
            return;
        }
        if (request.inProgress)
            continue;
        if (request.buffer->bytes.empty()) {
            int width = 0;
            int height = 0;
            if (m_render->GetVideoSize(request.port, &width, &height) != 0 || width <= 0 || height <= 0)
                return;
            request.buffer->bytes.assign(size_t(BufferSizeFor(request.format, width, height)), 0);
            return;
        }
        if (request.buffer->written <= 0) {
            WKL_LOG(kDebugLevel, "PicAccessForRecord::OnDealingTimer  Reget.");
            StartCapture(request);
        }
    }
}

int PicAccessForRecord::OnRenderNotify(int, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    if (event->nClass == 1 && event->nKind == Nexa::RENDER_NOTIFY_RECORD_CAPTURE)
        emit static_cast<PicAccessForRecord*>(user)->SignalPictureCaptured(event->nPort, event->nValue1,
                                                                             event->nResult);
    return 0;
}

void PicAccessForRecord::OnPicCaptured(int port, int byteCount, int result)
{
    // The render component reports its captures of a port in the order they were asked for.
    std::shared_ptr<CaptureBuffer> ended;
    const auto running = m_running.find(port);
    if (running != m_running.end()) {
        ended = running->second.front();
        running->second.pop_front();
        if (running->second.empty())
            m_running.erase(running);
    }
    const auto it = m_requests.find(port);
    if (it == m_requests.end())
        return;
    RecordPictureRequest& request = it->second;
    // The late end of a capture that was given up: its buffer goes now, the new request waits for its own.
    if (ended && ended != request.buffer)
        return;
    request.inProgress = false;
    if (result != 0 || byteCount <= 0) {
        WKL_LOG(kDebugLevel, "PicAccessForRecord::OnPicCaptured failed!");
        return;
    }
    // A count beyond the buffer would write what the render never wrote.
    if (byteCount > int(request.buffer->bytes.size())) {
        WKL_LOG(kDebugLevel, "PicAccessForRecord::OnPicCaptured failed!");
        Finish(it, false);
        return;
    }
    request.byteCount = byteCount;
    QString path = request.path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Os::WholeFile file(path);
    const bool written = file.Open() && file.Write(request.buffer->bytes.data(), byteCount) && file.Commit();
    Finish(it, written);
}
