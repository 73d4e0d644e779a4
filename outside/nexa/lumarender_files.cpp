/*
 * Plays recorded files on the render ports. PlayFile hangs a LumaFilePort on the port's entry, and
 * the position, direction and step calls only pass requests on to it. Pictures come out later,
 * when PaintPort hands a started port to PaintFilePort, which ticks the file with the current
 * time. An index request or a file time callback may be given before a file is open; PlayFile
 * honours both.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

namespace Nexa {

int CRenderComponentImp::OpenPort(int openMode, QWidget* window, int* port)
{
    if (SetPlayParam(0, window, port) != 0)
        return -1;
    // Reached only on success: operator[] would add a blank entry for a number not in the map.
    m_ports[*port].openMode = openMode;
    return 0;
}

int CRenderComponentImp::PlayFile(int port, const char* path)
{
    Port* entry = Find(port);
    if (!entry || !path || !*path)
        return -1;
    auto file = std::make_shared<LumaFilePort>(port, [this](const RenderNotifyEvent& event) { Post(event); });
    // Opened before the entry is touched, so a path that fails leaves the port's current file in
    // place.
    if (!file->Open(QString::fromLocal8Bit(path)))
        return -1;
    entry->file = file;
    entry->fileFisheyeReported = false;
    entry->shownTimeMs = 0;
    entry->shownSequence = 0;
    // An empty size differs from any real picture's, so AnnounceFrame reports the size again even
    // if the new file's matches the old one's.
    entry->pictureSize = QSize();
    entry->paused = false;
    entry->started = false;
    StartRender(port);
    ReportFileTimes(port, *entry);
    if (entry->indexWanted)
        file->BuildIndex();
    WakeNow();
    return 0;
}

int CRenderComponentImp::CloseFile(int port)
{
    Port* entry = Find(port);
    if (!entry || !entry->file)
        return -1;
    entry->file.reset();
    entry->started = false;
    // Opening another file over this one keeps the index request; closing drops it.
    entry->indexWanted = false;
    UpdateTimer();
    return 0;
}

int CRenderComponentImp::SetPlayDirection(int port, int backward)
{
    Port* entry = Find(port);
    if (!entry || !entry->file)
        return -1;
    entry->file->SetBackward(backward != 0);
    entry->reverseRender = backward != 0;
    return 0;
}

int CRenderComponentImp::SetPlayPos(int port, float position)
{
    Port* entry = Find(port);
    if (!entry || !entry->file)
        return -1;
    entry->file->SetPosition(double(position));
    WakeNow();
    return 0;
}

float CRenderComponentImp::GetPlayPos(int port)
{
    Port* entry = Find(port);
    // -1 means no such port or no file on it.
    return entry && entry->file ? entry->file->Position() : -1.0f;
}

int CRenderComponentImp::BuildFileIndex(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    // Remembered even without a file, and still a success.
    entry->indexWanted = true;
    if (entry->file)
        entry->file->BuildIndex();
    return 0;
}

int CRenderComponentImp::SetFileTimeCallback(int port, RenderFileTimeCallback callback, void* user)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->fileTimeCallback = callback;
    entry->fileTimeUser = user;
    IssueCallbackToken(*entry);
    // A file already open is reported at once, so the callback may be set before or after
    // PlayFile.
    if (entry->file)
        ReportFileTimes(port, *entry);
    return 0;
}

void CRenderComponentImp::PaintFilePort(int portNumber, Port& port, int64_t nowNs)
{
    QImage frame;
    int64_t timeMs = 0;
    // Held so that a paint that closes the port does not take the file away under its feet.
    const std::shared_ptr<LumaFilePort> file = port.file;
    if (file->Tick(nowNs, &frame, &timeMs)) {
        ShowRecorded(portNumber, port, frame, timeMs, false);
        // Once per file, as for a stream: the owner may lay its fisheye views out again.
        if (file->IsFisheye() && port.decodeCallback && !port.fileFisheyeReported) {
            port.fileFisheyeReported = true;
            const RenderDecodeCallback callback = port.decodeCallback;
            void* user = port.decodeUser;
            PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
        }
    }
}

int CRenderComponentImp::StepFile(int port, bool forward)
{
    Port* entry = Find(port);
    if (!entry || !entry->file)
        return -1;
    entry->file->StepFrame(forward);
    WakeNow();
    return 0;
}

void CRenderComponentImp::ReportFileTimes(int portNumber, const Port& port)
{
    if (!port.fileTimeCallback || !port.file)
        return;
    // The lambda holds copies, so the posted call does not depend on the port's entry still being
    // there.
    const RenderFileTimeCallback callback = port.fileTimeCallback;
    void* user = port.fileTimeUser;
    const uint32_t start = uint32_t(port.file->FirstMs() / 1000);
    // Start rounds down and end rounds up, so the whole seconds cover the file: 1500 to 9200 ms
    // gives 1 to 10, while an end of exactly 9000 stays 9.
    const uint32_t end = uint32_t((port.file->EndMs() + 999) / 1000);
    PostPortCallback(port, [callback, portNumber, start, end, user]() { callback(portNumber, start, end, user); });
}

} // namespace Nexa
