#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"

// Render ports of a render component of their own, each in a shown window, fed pictures directly through the
// component's data sink as a stream session would.
struct RenderPorts
{
    Nexa::CRenderInstance instance;
    Nexa::IRenderComponent* render = nullptr;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::map<int, long> sessions;

    bool Init()
    {
        render = instance.CreateRenderInstance();
        return render->Init() == 0;
    }

    // A port whose window is shown; it has no picture until Show.
    int Open()
    {
        std::unique_ptr<QWidget> window(new QWidget);
        window->resize(320, 180);
        window->show();
        int port = 0;
        if (render->SetPlayParam(0, window.get(), &port) != 0)
            return -1;
        const long session = 1000 + port;
        render->SetPlaySession(port, session);
        sessions[port] = session;
        windows.push_back(std::move(window));
        return port;
    }

    // Hands the port's session a picture; the port shows it at the next paint.
    void Show(int port, const QImage& picture) { render->GetDataSink()->OnStreamFrame(sessions[port], picture, 0); }

    bool Shows(int port, const QSize& size) const { return render->GetShownFrame(port).size() == size; }

    static QImage Picture(const QColor& colour, const QSize& size = QSize(640, 360))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }
};
