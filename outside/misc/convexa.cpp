#include "misc/convexa.h"

#include <map>
#include <memory>
#include <mutex>

#include <QFile>
#include <QTemporaryFile>

#include "media/vrxreader.h"
#include "media/vrxtranscoder.h"

namespace {
struct Session
{
    QString output;
    std::unique_ptr<QTemporaryFile> spool;  // the blocks taken so far
    bool failed = false;                    // a block could not be kept
};

std::mutex g_mutex;
int g_initCount = 0;
int64_t g_nextHandle = 1;
std::map<int64_t, std::shared_ptr<Session>> g_sessions;

std::shared_ptr<Session> Find(int64_t handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_sessions.find(handle);
    return it == g_sessions.end() ? nullptr : it->second;
}
} // namespace

bool Convexa_Init()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_initCount;
    return true;
}

void Convexa_Cleanup()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_initCount > 0)
        --g_initCount;
}

int Convexa_Open(int outputType, const char* path, int pathLength, int64_t* handle)
{
    if (!path || pathLength <= 0 || !handle)
        return -1;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_initCount == 0)
            return -1;
    }
    if (outputType != CONVEXA_OUTPUT_MP4)
        return -2;
    auto session = std::make_shared<Session>();
    session->output = QString::fromLocal8Bit(path, int(qstrnlen(path, uint(pathLength))));
    QFile output(session->output);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -3;
    output.close();
    session->spool.reset(new QTemporaryFile(session->output + QStringLiteral(".cvx-XXXXXX")));
    if (!session->spool->open()) {
        QFile::remove(session->output);
        return -3;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    *handle = g_nextHandle++;
    g_sessions[*handle] = session;
    return 0;
}

int Convexa_InputData(int64_t handle, const char* data, int length)
{
    const std::shared_ptr<Session> session = Find(handle);
    if (!session || !data || length <= 0)
        return -1;
    if (session->spool->write(data, length) != length) {
        session->failed = true;
        return -2;
    }
    return 0;
}

int Convexa_Flush(int64_t handle)
{
    const std::shared_ptr<Session> session = Find(handle);
    if (!session)
        return -1;
    if (session->failed || !session->spool->flush()) {
        QFile::remove(session->output);
        return -3;
    }
    Media::VrxReader probe;
    if (session->spool->size() == 0 || !probe.Open(session->spool->fileName())) {
        QFile::remove(session->output);
        return -2;
    }
    probe.Close();
    QString error;
    if (!Media::VrxTranscoder::Transcode(session->spool->fileName(), session->output, Media::VrxTarget::Mp4, nullptr,
                                         &error))
        return -3;  // the transcoder removed what it began
    return 0;
}

int Convexa_Close(int64_t handle)
{
    std::shared_ptr<Session> session;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_sessions.find(handle);
        if (it == g_sessions.end())
            return -1;
        session = it->second;
        g_sessions.erase(it);
    }
    return 0;
}

int Convexa_OpenHandleCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return int(g_sessions.size());
}

int Convexa_InitCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_initCount;
}
