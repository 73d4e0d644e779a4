/*
 * Takes still pictures from a render port, encodes them on a worker thread and keeps their records
 * in a local picture store. Single captures go to the listener as bytes; continuous ones become
 * files with records, reported together at the end. Frames are grabbed on the calling or timer
 * thread, then posted as jobs to a CJobThread, which encodes, stores and calls the listener. The
 * threads share the component's state under m_mutex, which is not recursive, so it must be free
 * before a method that locks it is called. Captures need Init first; saving files and reading
 * records do not.
 */
#include "nexa/imagiopicrec.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "koina/cglobaldatacenter.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicturestore.h"
#include "nexa/lumarender.h"
#include "os/oswholefile.h"

namespace Nexa {

namespace {
// The component raises m_users in its constructor and lowers it in its destructor, so the handler
// has to outlive the component.
class CDBHandlerImp : public IDBHandler
{
public:
    ~CDBHandlerImp() override = default;
    int GetUserCount() const override { return m_users; }
    std::atomic<int> m_users{0};
};

// Null and empty folders are refused; a folder that exists already counts as made. The bytes are
// read in the local 8-bit code page, unlike the UTF-8 folders of SetCaptureDirectory and
// SavePicture.
bool MakeFolder(const char* folder)
{
    return folder && *folder && QDir().mkpath(QString::fromLocal8Bit(folder));
}

// Numbers other than 1 and 2 fall back to BMP, exactly as in Encode. The two mappings must stay in
// step, or a file's extension would no longer match its contents.
const char* Extension(int format)
{
    return format == 1 ? ".jpg" : format == 2 ? ".tiff" : ".bmp";
}

// An empty array means failure, for a null image as well as for an encoder that refuses; callers
// test for it instead of an error code.
QByteArray Encode(const QImage& image, int format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, format == 1 ? "JPG" : format == 2 ? "TIFF" : "BMP"))
        return QByteArray();
    return bytes;
}

// A name part of a picture file: characters a file name cannot hold become "_".
QString FileNamePart(const char* text)
{
    QString part = QString::fromUtf8(text ? text : "");
    for (QChar& c : part) {
        // Control characters are replaced too, so "Cam/1:A" becomes "Cam_1_A"; a null text gives
        // an empty part.
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    return part;
}

// size is the whole field including the terminator: a longer text is cut, so a 32-byte field holds
// at most 31 bytes of UTF-8.
void CopyText(char* field, size_t size, const QString& text)
{
    qstrncpy(field, text.toUtf8().constData(), uint(size));
}

// Runs the component's work in order on one thread of its own.
class CJobThread
{
public:
    ~CJobThread() { Stop(); }
    void Post(std::function<void()> job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The thread starts with the first job, and again with the first job after a Stop that
        // joined it. m_stop is cleared before the start, as Run would otherwise return at once.
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { Run(); });
        }
        m_jobs.push_back(std::move(job));
        m_wake.notify_all();
    }
    // Drops what waits and returns once the job in progress has finished.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_jobs.clear();
            m_wake.notify_all();
        }
        // The wait happens after the lock is released, because the worker needs m_mutex to wake up
        // and see m_stop.
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
        else if (m_thread.joinable())
            m_thread.detach();
    }

private:
    void Run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                // Tested before the queue is read, so a stop wins over jobs that still wait.
                if (m_stop)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Runs without the lock, so other threads and the job itself can Post meanwhile. The
            // job object ends with this pass of the loop and releases the image or capture it
            // holds.
            job();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

class CPicAccessComponentImp : public IPicAccessComponent
{
public:
    explicit CPicAccessComponentImp(CDBHandlerImp* handler) : m_handler(handler) { ++m_handler->m_users; }
    ~CPicAccessComponentImp() override
    {
        UnInit();
        --m_handler->m_users;
    }

    int Init(IRenderComponent* render, const char* resourceFolder, int) override
    {
        if (!render || !MakeFolder(resourceFolder))
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_render = render;
        m_folder = resourceFolder;
        // Continuous captures take their later pictures on this (the render component's) thread.
        m_timers.reset(new QObject);
        return 0;
    }
    int UnInit() override
    {
        // The timers go first: a later Take would post a job after the stop, and Post would start
        // the thread again. A continuous capture cut off here is not reported.
        m_timers.reset();
        // Called without m_mutex, since the job in progress may need it in AddPictureRecord and
        // Stop waits for that job.
        m_jobs.Stop();
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_folder is kept, so the picture store stays in the resource folder after UnInit.
        m_render = nullptr;
        return 0;
    }
    bool IsInitialised() const override { return GetRenderComponent() != nullptr; }
    IRenderComponent* GetRenderComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_render;
    }
    std::string GetResourceFolder() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }

    // The frame is grabbed on the calling thread, so it shows the moment of the call; the slower
    // encoding is left to the worker. The listener must live until its report or UnInit, and the
    // report can arrive before this method has returned the id.
    int CapturePicture(IPicAccessListener* listener, int port, int format) override
    {
        IRenderComponent* render = GetRenderComponent();
        const QImage picture = render && listener ? render->GetShownFrame(port) : QImage();
        if (picture.isNull())
            return -1;
        const int id = NextId();
        m_jobs.Post([listener, picture, format, id] {
            const QByteArray bytes = Encode(picture, format);
            PicCaptureResult_t result;
            result.nRequestId = id;
            result.nFormat = format;
            result.nSize = bytes.size();
            // A failed encoding is still reported, with size 0 and a null pointer. The bytes
            // belong to this job and end with it.
            result.pData = bytes.isEmpty() ? nullptr : bytes.constData();
            listener->OnCaptureResult(id, &result);
        });
        return id;
    }

    int SetCaptureDirectory(const char* folder) override
    {
        QString text = QString::fromUtf8(folder ? folder : "");
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Trailing separators are dropped because file names are joined with "/" later: "D:\Pics\"
        // becomes "D:/Pics". The size test keeps a lone "/" as the root. On failure the previous
        // folder stays in force.
        while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
            text.chop(1);
        if (text.isEmpty() || !QDir().mkpath(text))
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_captureFolder = text;
        return 0;
    }

    std::string GetCaptureDirectory() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_captureFolder.toStdString();
    }

    int StartContinuousCapture(IPicAccessListener* listener, int port, int format, const char* text0,
                               const char* deviceIdText, const char* channelId, const char* deviceName,
                               const char* channelName, int mainStream) override
    {
        IRenderComponent* render = GetRenderComponent();
        QString folder;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            folder = m_captureFolder;
        }
        // The port is checked before an id is used up; the first picture itself is grabbed afresh
        // in Take.
        if (!render || !listener || folder.isEmpty() || render->GetShownFrame(port).isNull())
            return -1;
        auto capture = std::make_shared<Capture>();
        capture->id = NextId();
        capture->listener = listener;
        capture->port = port;
        capture->format = format;
        // The capture keeps its own copy, so a later SetCaptureDirectory does not split its files
        // over two folders.
        capture->folder = folder;
        bool numeric = false;
        const qlonglong deviceId = QString::fromUtf8(deviceIdText ? deviceIdText : "").toLongLong(&numeric);
        // The three texts are filled in by one arg call, so a "%1" inside a device name is not
        // taken for a placeholder. Device "Gate", channel "Cam/1" and mainStream 1 give
        // "Gate_Cam_1_main_"; the record below keeps the unchanged "Cam/1".
        capture->stem = QStringLiteral("%1_%2_%3_").arg(FileNamePart(deviceName), FileNamePart(channelName),
                                                         mainStream == 1 ? QStringLiteral("main") : QStringLiteral("sub"));
        // An identifier that is not a whole number becomes "_@0" in the name, while the record
        // keeps its text.
        capture->deviceIdPart = QStringLiteral("_@%1").arg(numeric ? deviceId : 0);
        CopyText(capture->info.szText0, sizeof(capture->info.szText0), QString::fromUtf8(text0 ? text0 : ""));
        CopyText(capture->info.szDeviceId, sizeof(capture->info.szDeviceId),
                 QString::fromUtf8(deviceIdText ? deviceIdText : ""));
        CopyText(capture->info.szChannelId, sizeof(capture->info.szChannelId),
                 QString::fromUtf8(channelId ? channelId : ""));
        CopyText(capture->info.szDeviceName, sizeof(capture->info.szDeviceName),
                 QString::fromUtf8(deviceName ? deviceName : ""));
        CopyText(capture->info.szChannelName, sizeof(capture->info.szChannelName),
                 QString::fromUtf8(channelName ? channelName : ""));
        // The first picture is taken at once, within this call; the others follow by timer.
        Take(capture, 0);
        return capture->id;
    }

    int SavePicture(const char* data, int size, int format, const char* folder, const char* fileName,
                    int) override
    {
        if (!data || size <= 0 || !folder || !*folder || !fileName || !*fileName)
            return -1;
        QString folderText = QString::fromUtf8(folder);
        folderText.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QDir().mkpath(folderText))
            return -2;
        Os::WholeFile file(folderText + QLatin1Char('/') + QString::fromUtf8(fileName) +
                           QLatin1String(Extension(format)));
        // The steps stop at the first failure, so Commit is reached once all bytes are written.
        if (!file.Open() || !file.Write(data, size) || !file.Commit())
            return -3;
        return 0;
    }

    int AddPictureRecord(const char*, int, const PictureFileInfo_t* record) override
    {
        if (!record || record->szFileName[0] == 0)
            return -1;
        // Callers and the worker thread both enter records here, so the lock covers opening the
        // store and adding as one step.
        std::lock_guard<std::mutex> lock(m_mutex);
        return OpenStore() ? m_store.Add(*record) : -1;
    }

    std::vector<PictureFileInfo_t> GetPictureRecords() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A store that cannot be opened gives the same empty list as a store without records.
        return OpenStore() ? m_store.All() : std::vector<PictureFileInfo_t>();
    }

    int QueryPicture(const LocalPictureQuery_t* query, std::map<int, LocalPictureInfo_t>* out) override
    {
        if (!query || !out)
            return -1;
        out->clear();
        std::vector<PictureFileInfo_t> found;
        {
            // The lock covers the search alone; the results are copies and are converted without
            // holding up the worker.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (OpenStore())
                found = m_store.Find(query->nBeginTime, query->nEndTime, query->vecChannelIds);
        }
        for (const PictureFileInfo_t& stored : found) {
            LocalPictureInfo_t picture;
            picture.nFormat = stored.nFormat;
            picture.nPictureId = stored.nPictureId;
            picture.nFileSize = stored.nSize;
            picture.nTime = stored.nCaptureTime;
            picture.nFlag = stored.nFlag;
            qstrncpy(picture.szDirectory, stored.szFolder, sizeof(picture.szDirectory));
            qstrncpy(picture.szFileName, stored.szFileName, sizeof(picture.szFileName));
            qstrncpy(picture.szTitle1, stored.szDeviceName, sizeof(picture.szTitle1));
            qstrncpy(picture.szTitle2, stored.szChannelName, sizeof(picture.szTitle2));
            // The size before the insertion is the key, which numbers the pictures 0, 1, 2 in the
            // order Find gave them.
            const int key = int(out->size());
            out->emplace(key, picture);
        }
        return 0;
    }

    int DeletePictureByDevice(int64_t deviceId, bool deleteFiles, std::vector<std::string>* paths) override
    {
        if (!paths)
            return -1;
        // Keeping the files means keeping the records as well, so nothing is touched and the store
        // is not opened.
        if (!deleteFiles)
            return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        return OpenStore() && m_store.RemoveDevice(deviceId, paths) ? 0 : -1;
    }

private:
    // A continuous capture in progress.
    struct Capture
    {
        int id = 0;
        IPicAccessListener* listener = nullptr;
        int port = 0;
        int format = 1;
        QString folder;
        QString stem;          // "<device>_<channel>_<main|sub>_"
        QString deviceIdPart;  // "_@<device id>"
        PicCaptureInfo_t info; // the texts every picture's record carries
        // Used by the jobs alone, which run one after another, so it needs no lock.
        std::vector<PicCaptureInfo_t> stored;
    };

    // The store lives in the component's resource folder, or in the configuration folder before Init;
    // under m_mutex.
    bool OpenStore() const
    {
        // Worked out on each call, so the first access after Init already names the resource
        // folder.
        const std::string folder =
            m_folder.empty() ? Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath()
                             : m_folder;
        return m_store.Open(QString::fromLocal8Bit(folder.c_str()).toStdString());
    }

    int NextId()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Both kinds of capture draw from this one sequence, which starts at 0 and so stays apart
        // from the error value -1.
        return m_lastId++;
    }

    // Takes picture n of the capture on the render component's thread and stores it on the component's;
    // after the last one the capture is reported.
    void Take(const std::shared_ptr<Capture>& capture, int n)
    {
        IRenderComponent* render = GetRenderComponent();
        const QImage picture = render ? render->GetShownFrame(capture->port) : QImage();
        // Noted with the frame, not in the job, so a busy worker does not shift the time in the
        // file name and record.
        const QDateTime time = QDateTime::currentDateTime();
        // With a count of 3, n runs 0, 1, 2 and the last is n = 2, about two seconds after the
        // start. A moment without a picture still uses up its turn.
        const bool last = n + 1 >= ContinuousCaptureCount;
        m_jobs.Post([this, capture, picture, time, last] {
            // Each stored picture is entered in the local picture store like a single snapshot.
            if (!picture.isNull() && Store(*capture, picture, time))
                AddPictureRecord(nullptr, 0, &capture->stored.back());
            // Jobs run in posting order, so the earlier pictures are already in stored. One stored
            // picture is enough for success; the failure value 1 means that none was.
            if (last)
                capture->listener->OnMultiCaptureResult(capture->id, capture->stored.empty() ? 1 : 0,
                                                        capture->stored);
        });
        // m_timers is the context object: destroying it cancels the pending shot, so the lambda
        // does not run on a component that has ended.
        if (!last && m_timers)
            QTimer::singleShot(ContinuousCaptureIntervalMs, m_timers.get(), [this, capture, n] { Take(capture, n + 1); });
    }

    static bool Store(Capture& capture, const QImage& picture, const QDateTime& time)
    {
        const QByteArray bytes = Encode(picture, capture.format);
        if (bytes.isEmpty())
            return false;
        const QString base = capture.stem + time.toString(QStringLiteral("yyyyMMddHHmmss")) + capture.deviceIdPart;
        // The name is free only until a file takes it, so the file is written before the next name
        // is sought; running on the one worker thread keeps that order.
        const QString name = QString::fromStdString(FreePictureName(
            capture.folder.toStdString(), base.toStdString(), Extension(capture.format)));
        if (!Os::WriteWhole(capture.folder + QLatin1Char('/') + name, bytes))
            return false;
        PicCaptureInfo_t info = capture.info;
        info.nFormat = capture.format;
        // The count before the insertion numbers the stored pictures from 0; a failed one leaves
        // no gap.
        info.nPictureId = int32_t(capture.stored.size());
        info.nSize = bytes.size();
        info.nCaptureTime = time.toSecsSinceEpoch();
        // Folder and name joined with "/" give the file on this platform.
        CopyText(info.szFolder, sizeof(info.szFolder), capture.folder);
        CopyText(info.szFileName, sizeof(info.szFileName), name);
        capture.stored.push_back(info);
        return true;
    }

    CDBHandlerImp* m_handler;
    // Guards the render pointer, both folders, the id counter and the store.
    mutable std::mutex m_mutex;
    IRenderComponent* m_render = nullptr;
    std::string m_folder;
    QString m_captureFolder;
    int m_lastId = 0;
    mutable CLocalPictureStore m_store;
    std::unique_ptr<QObject> m_timers;
    CJobThread m_jobs;
};

std::mutex g_imagioMutex;
// Declared before g_picAccess, so at program end the component is destroyed first and can still
// lower the handler's user count.
std::unique_ptr<CDBHandlerImp> g_dbHandler;
std::unique_ptr<CPicAccessComponentImp> g_picAccess;
} // namespace

std::string FreePictureName(const std::string& folder, const std::string& base, const std::string& extension)
{
    const QString dir = QString::fromStdString(folder) + QLatin1Char('/');
    const QString stem = QString::fromStdString(base);
    const QString suffix = QString::fromStdString(extension);
    QString name = stem + suffix;
    // If "a.jpg" and "a_1.jpg" exist, the result is "a_2.jpg". The name is looked up, not
    // reserved.
    for (qint64 n = 1; QFileInfo::exists(dir + name); ++n)
        name = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
    return name.toStdString();
}

IDBHandler* CPicRecHandlerInstance::InitDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    if (!g_dbHandler)
        g_dbHandler.reset(new CDBHandlerImp);
    return g_dbHandler.get();
}

void CPicRecHandlerInstance::UninitDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    // The component goes before the handler it points to. Its end waits for the job in progress
    // while g_imagioMutex is held, so a listener must not call these static functions from a
    // report.
    g_picAccess.reset();
    g_dbHandler.reset();
}

bool CPicRecHandlerInstance::HasDBHandler()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    return g_dbHandler != nullptr;
}

IPicAccessComponent* CPicAccessImp::CreatePicAccessComponent(IDBHandler* handler)
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    // Compared by address with the current handler, so null or any other handler gets no
    // component.
    if (!handler || handler != g_dbHandler.get())
        return nullptr;
    if (!g_picAccess)
        g_picAccess.reset(new CPicAccessComponentImp(g_dbHandler.get()));
    // Later calls get the same component in whatever state it is; creating it does not call Init.
    return g_picAccess.get();
}

void CPicAccessImp::DestoryPicAccessComponent()
{
    std::lock_guard<std::mutex> lock(g_imagioMutex);
    g_picAccess.reset();
}

} // namespace Nexa
