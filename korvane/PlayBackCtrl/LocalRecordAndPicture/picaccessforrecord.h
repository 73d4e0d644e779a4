#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

namespace Nexa {
class IPicAccessComponent;
class IRenderComponent;
struct RenderNotifyEvent;
}

// Takes the one picture that goes with a local recording: the render component encodes the window's current
// picture into a buffer, which is written to the picture file beside the recordings. One request per render
// port; a port that has no picture yet is asked again by a 100 ms timer; a request ends after MAX_WAIT_TIME
// at the latest. Each request ends with exactly one SignalCaptureResult, on the GUI thread.
class PicAccessForRecord : public QObject
{
    Q_OBJECT
public:
    static const int MAX_WAIT_TIME = 10000;

    // render may be null (every request is then refused); the notify callback is registered with it.
    explicit PicAccessForRecord(Nexa::IRenderComponent* render, QObject* parent = nullptr);
    ~PicAccessForRecord() override;

    void SetPicAccessComponent(Nexa::IPicAccessComponent* component) { m_picAccess = component; }

    // 0 taken (served now or by the timer); -1 no file path could be made; -2 a request for the port is
    // pending; -3 the render or picture-access component is missing. An empty path is made from the
    // settings' record folder, the channel and the current time.
    int CapturePicForRecord(int port, const QString& channelId, int streamType, int format, const QString& filePath,
                            bool folderPerDevice);

    // Bytes reserved for a picture of the size in the format (0 BMP, 1 JPEG, 2 TIFF; 0 for another).
    static int BufferSizeFor(int format, int width, int height);
    // The picture's default path ("\\" separators); empty when the record folder cannot be made or the
    // channel identifier does not have four "$"-separated fields.
    static QString BuildRecordPicturePath(const QString& channelId, int streamType, int format, bool folderPerDevice);

    bool HasPendingRequest(int port) const { return m_requests.count(port) != 0; }
    // Tests: the clock the wait limit is measured by.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

signals:
    void SignalCaptureResult(int iRenderPort, bool bSuccess, QString strFilePath);
    void SignalPictureCaptured(int port, int byteCount, int result);

public slots:
    void OnDealingTimer();
    void OnPicCaptured(int port, int byteCount, int result);

private:
    // What the render component writes into while a capture runs: it stays alive until the render has
    // reported that capture's end, even when the request was given up before.
    struct CaptureBuffer
    {
        std::vector<char> bytes;
        int written = 0;
    };
    struct RecordPictureRequest
    {
        int port = 0;
        QString path;       // "\\" separators
        int format = 1;
        int byteCount = 0;
        std::shared_ptr<CaptureBuffer> buffer;
        bool inProgress = false;
        QDateTime requestTime;
    };

    static int OnRenderNotify(int reserved, const Nexa::RenderNotifyEvent* event, void* user);
    void StartCapture(RecordPictureRequest& request);
    // Ends a request: it is removed before the signal, whose receivers may ask again for the port.
    void Finish(std::map<int, RecordPictureRequest>::iterator it, bool success);
    static QString SanitizePath(const QString& path);

    Nexa::IRenderComponent* m_render = nullptr;
    Nexa::IPicAccessComponent* m_picAccess = nullptr;
    std::map<int, RecordPictureRequest> m_requests;
    // Captures handed to the render component and not yet reported, per port, oldest first.
    std::map<int, std::deque<std::shared_ptr<CaptureBuffer>>> m_running;
    QTimer* m_timer = nullptr;
    std::function<QDateTime()> m_now;
};
