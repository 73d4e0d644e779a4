#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include "PlayBackCtrl/DownLoad/pathsuffix.h"
#include "View/Common/vudevefunc.h"
#include "misc/convexa.h"
#include "wkl/dprintlog.h"

namespace {
const int kBlockBytes = 1048576;
QPlaybackMP4Convert* g_instance = nullptr;
std::atomic<int> g_sequence{0};

void FreeInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

bool SamePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
} // namespace

QPlaybackMP4Convert::QPlaybackMP4Convert(QObject* parent) : QThread(parent)
{
    m_initialised = Convexa_Init();
}

QPlaybackMP4Convert::~QPlaybackMP4Convert()
{
    Stop();
    wait();
    if (m_initialised)
        Convexa_Cleanup();
}

QPlaybackMP4Convert* QPlaybackMP4Convert::GetInstance()
{
    if (!g_instance) {
        g_instance = new QPlaybackMP4Convert(nullptr);
        qAddPostRoutine(FreeInstance);
    }
    return g_instance;
}

QString QPlaybackMP4Convert::OutputPathOf(const QString& source)
{
    return PlayBackCtrl::ReplaceFileSuffix(source, QStringLiteral(".mp4"));
}

int QPlaybackMP4Convert::AddVRXFile(const QString& source, const QString& destination)
{
    if (!m_initialised) {
        WKL_ERROR("Convexa of mp4 init failed!");
        return -1;
    }
    bool startWorker = false;
    int sequence = 0;
    {
        QMutexLocker lock(&m_mutex);
        sequence = g_sequence.fetch_add(1);
        m_sources[sequence] = source;
        if (!destination.isEmpty())
            m_destinations[sequence] = destination;
        // A worker that was told to stop but has not yet left goes on with this file; one that decided to
        // end (under this lock) is replaced.
        m_runState = 1;
        if (!m_workerActive) {
            m_workerActive = true;
            startWorker = true;
        }
    }
    if (startWorker) {
        wait();  // a worker that decided to end is leaving run() now
        start(QThread::InheritPriority);
    }
    return sequence;
}

bool QPlaybackMP4Convert::CancelFile(int sequence)
{
    QString source;
    {
        QMutexLocker lock(&m_mutex);
        if (sequence == m_current) {
            m_cancelCurrent = true;
            return true;
        }
        const auto it = m_sources.find(sequence);
        if (it == m_sources.end())
            return false;
        source = it->second;
        m_sources.erase(it);
        m_destinations.erase(sequence);
    }
    emit sgnConvertingResult(sequence, source, ResultCancelled);
    return true;
}

void QPlaybackMP4Convert::Stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_runState = 0;
        if (m_current >= 0)
            m_cancelCurrent = true;
    }
    wait(1000);
}

void QPlaybackMP4Convert::run()
{
    if (!m_initialised) {
        WKL_ERROR("Convexa of mp4 init failed!");
        QMutexLocker lock(&m_mutex);
        m_workerActive = false;
        return;
    }
    for (;;) {
        int sequence = -1;
        QString source;
        {
            QMutexLocker lock(&m_mutex);
            if (m_runState == 0 || m_sources.empty()) {
                m_workerActive = false;
                return;
            }
            sequence = m_sources.begin()->first;
            source = m_sources.begin()->second;
            m_current = sequence;
            m_cancelCurrent = false;
        }
        if (!source.isEmpty())
            ConvertVRXToMP4(sequence, source, OutputPathOf(source));
        msleep(10);
        QMutexLocker lock(&m_mutex);
        m_sources.erase(sequence);
        m_destinations.erase(sequence);
        m_current = -1;
        m_cancelCurrent = false;
    }
}

void QPlaybackMP4Convert::ConvertVRXToMP4(int sequence, const QString& source, const QString& output)
{
    const qint64 size = QFileInfo(source).size();
    char sourcePath[kConvertBufferUnits];
    QStringToAnsiBuffer(source, sourcePath, sizeof(sourcePath));
    FILE* in = std::fopen(sourcePath, "rb");
    if (!in) {
        WKL_ERROR("%s: Fail to open file: %s", "QPlaybackMP4Convert::ConvertVRXToMP4", sourcePath);
        emit sgnConvertingResult(sequence, source, ResultCannotOpenSource);
        return;
    }
    char outputPath[kConvertBufferUnits];
    QStringToAnsiBuffer(output, outputPath, sizeof(outputPath));
    int64_t handle = 0;
    if (Convexa_Open(CONVEXA_OUTPUT_MP4, outputPath, int(std::strlen(outputPath)), &handle) < 0) {
        WKL_ERROR("%s: Fail to open file: %s", "QPlaybackMP4Convert::ConvertVRXToMP4", outputPath);
        emit sgnConvertingResult(sequence, source, ResultOutputRefused);
        std::fclose(in);
        return;
    }

    std::vector<char> block(kBlockBytes);
    qint64 total = 0;
    int blocks = 0;
    while (!m_cancelCurrent) {
        const size_t read = std::fread(block.data(), 1, block.size(), in);
        if (read == 0)
            break;
        if (Convexa_InputData(handle, block.data(), int(read)) < 0)
            std::printf("Input data file.\n");
        total += qint64(read);
        emit sgnConvertingProgress(sequence, size > 0 ? int(total * 100 / size) : 100);
        if (++blocks % 50 == 0)
            msleep(5);
    }
    std::fclose(in);
    // A cancelled file is not converted at all: what was fed is dropped with the handle.
    const int flushed = m_cancelCurrent ? 0 : Convexa_Flush(handle);
    Convexa_Close(handle);
    if (m_cancelCurrent) {
        QFile::remove(output);
        emit sgnConvertingResult(sequence, source, ResultCancelled);
        return;
    }
    if (flushed < 0) {
        WKL_ERROR("%s: Fail to convert file: %s", "QPlaybackMP4Convert::ConvertVRXToMP4", sourcePath);
        QFile::remove(output);
        emit sgnConvertingResult(sequence, source, ResultConversionFailed);
        return;
    }

    QString destination;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_destinations.find(sequence);
        if (it != m_destinations.end()) {
            destination = it->second;
            m_destinations.erase(it);
        }
    }
    // A destination that is the output itself already holds the result.
    if (!destination.isEmpty() && !SamePath(destination, output)) {
        QFile::remove(destination);
        if (!QFile::copy(output, destination)) {
            WKL_ERROR("Can not copy file to dest path");
            emit sgnConvertingResult(sequence, source, ResultCopyFailed);
            return;
        }
        QFile::remove(output);
    }
    emit sgnConvertingResult(sequence, source, ResultDone);
}
