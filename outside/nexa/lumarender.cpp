#include "nexa/lumarender.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <QImage>
#include <QPointer>
#include <QTimer>

#include "nexa/lumarendersurface.h"
#include "nexa/nexastreamsink.h"

namespace Nexa {

namespace {
const int kPaintIntervalMs = 40;
}

class CRenderComponentImp : public IRenderComponent, public IStreamDataSink
{
public:
    ~CRenderComponentImp() override { UnInit(); }

    int Init() override
    {
        if (!m_timer) {
            m_timer.reset(new QTimer);
            m_timer->setInterval(kPaintIntervalMs);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this]() { PaintLatest(); });
        }
        return 0;
    }

    int UnInit() override
    {
        for (auto& entry : m_ports)
            delete entry.second.surface.data();
        m_ports.clear();
        m_timer.reset();
        return 0;
    }

    bool IsInitialised() const override { return m_timer != nullptr; }

    int SetAudioEnhanceLevel(int level) override
    {
        m_audioEnhanceLevel = level;
        return 0;
    }
    int GetAudioEnhanceLevel() const override { return m_audioEnhanceLevel; }
    int SetVideoDecodeType(int type) override
    {
        m_videoDecodeType = type;
        return 0;
    }
    int GetVideoDecodeType() const override { return m_videoDecodeType; }

    IStreamDataSink* GetDataSink() override { return this; }

    int SetPlayParam(int, QWidget* window, int* port) override
    {
        if (!m_timer || !window || !port)
            return -1;
        Port entry;
        entry.window = window;
        *port = m_nextPort++;
        m_ports[*port] = entry;
        return 0;
    }

    int SetPlaySession(int port, long session) override
    {
        const auto it = m_ports.find(port);
        if (it == m_ports.end() || session < 0)
            return -1;
        it->second.session = session;
        it->second.shownSequence = 0;
        return 0;
    }

    int StartRender(int port) override
    {
        const auto it = m_ports.find(port);
        if (it == m_ports.end())
            return -1;
        Port& entry = it->second;
        if (!entry.surface && entry.window)
            entry.surface = new CRenderSurface(entry.window);
        entry.started = true;
        UpdateTimer();
        return 0;
    }

    int ClosePort(int port) override
    {
        const auto it = m_ports.find(port);
        if (it == m_ports.end())
            return -1;
        delete it->second.surface.data();
        m_ports.erase(it);
        UpdateTimer();
        return 0;
    }

    QImage GetShownFrame(int port) const override
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() || !it->second.surface ? QImage() : it->second.surface->Frame();
    }

    int GetPortCount() const override { return int(m_ports.size()); }

    // Session threads.
    void OnStreamFrame(long session, const QImage& frame, int64_t) override
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        Latest& latest = m_latest[session];
        latest.frame = frame;
        ++latest.sequence;
    }

    void OnStreamClosed(long session) override
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_latest.erase(session);
    }

private:
    struct Port
    {
        QPointer<QWidget> window;
        QPointer<CRenderSurface> surface;
        long session = -1;
        bool started = false;
        quint64 shownSequence = 0;
    };
    struct Latest
    {
        QImage frame;
        quint64 sequence = 0;
    };

    // The paint timer runs only while a port renders: an idle client is not woken 25 times a second.
    void UpdateTimer()
    {
        const bool rendering = std::any_of(m_ports.begin(), m_ports.end(),
                                           [](const auto& entry) { return entry.second.started; });
        if (rendering && !m_timer->isActive())
            m_timer->start();
        else if (!rendering)
            m_timer->stop();
    }

    // GUI thread: each started port takes the latest picture of its session, under the sink's lock.
    void PaintLatest()
    {
        for (auto& entry : m_ports) {
            Port& port = entry.second;
            if (!port.started || port.session < 0 || !port.surface)
                continue;
            QImage frame;
            {
                std::lock_guard<std::mutex> lock(m_frameMutex);
                const auto it = m_latest.find(port.session);
                if (it == m_latest.end() || it->second.sequence == port.shownSequence)
                    continue;
                frame = it->second.frame;
                port.shownSequence = it->second.sequence;
            }
            port.surface->SetFrame(frame);
        }
    }

    std::unique_ptr<QTimer> m_timer;
    std::map<int, Port> m_ports;
    int m_nextPort = 1;
    int m_audioEnhanceLevel = 0;
    int m_videoDecodeType = 0;

    std::mutex m_frameMutex;
    std::map<long, Latest> m_latest;
};

CRenderInstance::CRenderInstance() = default;
CRenderInstance::~CRenderInstance() = default;

IRenderComponent* CRenderInstance::CreateRenderInstance()
{
    if (!m_component)
        m_component.reset(new CRenderComponentImp);
    return m_component.get();
}

} // namespace Nexa
