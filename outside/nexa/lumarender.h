#pragma once

#include <memory>

class QImage;
class QWidget;

namespace Nexa {

class IStreamDataSink;

// Decodes stream sessions and paints them into windows through render ports (numbers above 0, one per
// window). Calls come from the GUI thread; pictures arrive through the data sink on session threads and are
// painted by a GUI-thread timer that takes the latest picture of each port's session.
class IRenderComponent
{
public:
    // Starts the paint timer on the calling (GUI) thread. 0.
    virtual int Init() = 0;
    // Closes every port. 0.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;

    virtual int SetAudioEnhanceLevel(int level) = 0;
    virtual int GetAudioEnhanceLevel() const = 0;
    virtual int SetVideoDecodeType(int type) = 0;
    virtual int GetVideoDecodeType() const = 0;

    // The sink every stream request of a window gets.
    virtual IStreamDataSink* GetDataSink() = 0;
    // A port for the window: 0 and the port; -1 when not initialised or without a window or port pointer.
    virtual int SetPlayParam(int provider, QWidget* window, int* port) = 0;
    // 0 when the port now shows the session; -1 for an unknown port or a negative session.
    virtual int SetPlaySession(int port, long session) = 0;
    // Starts painting the port's pictures. 0; -1 unknown port.
    virtual int StartRender(int port) = 0;
    // Releases the port: the window no longer shows its pictures. 0; -1 unknown port.
    virtual int ClosePort(int port) = 0;
    // The picture the port shows now (null before the first one).
    virtual QImage GetShownFrame(int port) const = 0;
    virtual int GetPortCount() const = 0;

protected:
    virtual ~IRenderComponent() = default;
};

class CRenderComponentImp;

class CRenderInstance
{
public:
    CRenderInstance();
    virtual ~CRenderInstance();
    // The component of this instance, owned by it.
    IRenderComponent* CreateRenderInstance();

private:
    std::unique_ptr<CRenderComponentImp> m_component;
};

} // namespace Nexa
