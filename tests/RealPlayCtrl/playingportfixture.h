#pragma once

#include <QtTest>

#include <memory>

#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/iorbsdkmodules.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"
#include "RealPlayCtrl/recordingrender.h"
#include "support/korvanetestenv.h"
#include "support/sdkdevice.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

// A window playing a channel of a one-recorder site on a render port of the real render stand-in, seen
// through a RecordingRender: what the per-window picture features (zoom, colour) work on.
struct PlayingPortFixture
{
    static constexpr qint64 kDeviceId = 0x200000009LL;
    static constexpr const char* kSerial = "ZC-NVR-1";

    QTemporaryDir siteDir;
    KorvaneTestEnv env;
    std::unique_ptr<SimSiteFixture> site;
    OrbSdk::IORBSDKEntity* entity = nullptr;
    Nexa::CRealStreamInstance streamInstance;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRealStreamComponent* stream = nullptr;
    std::unique_ptr<RecordingRender> render;
    std::unique_ptr<QWidget> window;
    int port = -1;
    long session = -1;

    // The main stream carries pictures of the given size; the window is a shown top-level widget.
    explicit PlayingPortFixture(const QSize& picture, const QSize& windowSize)
    {
        static const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Zoom NVR" serial="ZC-NVR-1" address="10.1.0.9" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Cam"/>
  </Device>
</SimSite>
)";
        const QString path = siteDir.filePath(QStringLiteral("SimSite.xml"));
        if (!TestFiles::WriteAll(path, kSite))
            return;
        site.reset(new SimSiteFixture(path));
        if (!site->Loaded())
            return;
        Sim::MediaRules::Instance()->SetStreamProfile(1, picture, 4096);
        OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
        entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
        AddSdkDevice(entity, kDeviceId, kSerial, "10.1.0.9", 1);
        stream = streamInstance.CreateRealStreamInstance();
        stream->Init(entity);
        render.reset(new RecordingRender(renderInstance.CreateRenderInstance()));
        render->Init();

        window.reset(new QWidget);
        window->resize(windowSize);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) || render->SetPlayParam(0, window.get(), &port) != 0)
            return;
        const QByteArray channel = QByteArray::number(kDeviceId) + "$1$0$0";
        session =
            stream->GetStream(channel.constData(), 1, render->GetDataSink(), render.get(), nullptr, -1, -1);
        if (session < 0 || render->SetPlaySession(port, session) != 0 || render->StartRender(port) != 0)
            session = -1;
    }

    ~PlayingPortFixture()
    {
        if (stream)
            stream->UnInit();
        if (render)
            render->UnInit();
        window.reset();
        if (entity)
            OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
        Sim::MediaRules::Instance()->Reset();
    }

    // The picture has arrived: the render knows its size and the window shows the channel's frames.
    bool WaitPlaying()
    {
        if (session < 0)
            return false;
        int width = 0;
        int height = 0;
        return QTest::qWaitFor([&] { return render->GetStreamStatistics(port, &width, &height) == 0; }, KorvaneTest::WaitMs(10000))
               && QTest::qWaitFor([&] { return ShowsChannel(); }, KorvaneTest::WaitMs(10000));
    }

    // The frame tag along the picture's top edge is readable in the window: it shows the whole picture, or a
    // part that includes the tag.
    bool ShowsChannel() const
    {
        Sim::FrameTag tag;
        return Sim::DecodeFrameTag(window->grab().toImage(), &tag)
               && tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(kSerial)) && tag.channel == 0;
    }
};
