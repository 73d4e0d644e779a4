#pragma once
// The simulated speed dome the dome pages' tests drive and the page children they press.
#include <initializer_list>
#include <string>

#include <QAbstractButton>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "Drawing/qivsvideooperator.h"
#include "Records/ivsscenecaps.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/devicepolygons.h"
#include "sim/simptz.h"

namespace domesite {

inline const char* const kDome = "192.168.1.97";
inline const std::string kDomeSerial = "KVTR0097";
inline long LoginDome()
{
    return long(NetSdk_Login(kDome, 37777, "admin", "Admin@1234", nullptr));
}

// The dome's analyse capabilities with its traffic scene's, and its split capabilities; false when the dome
// is not logged in or offers no traffic scene.
inline bool ReadTrafficCaps(CIvsDeviceSdk& sdk, long login, IvsAnalyseCaps* caps, IvsSceneCaps* sceneCaps,
                            IvsSplitCaps* split)
{
    int error = 0;
    if (login <= 0
        || sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", 0, caps, int(sizeof(IvsAnalyseCaps)), &error, 1000)
               != 1
        || !FindSceneCaps(*caps, QStringLiteral("Traffic"), sceneCaps))
        return false;
    sdk.GetSplitCaps(login, 0, split, 1000);
    return true;
}

// The page's named canvases at one size, so that a test's pixels land alike on each.
inline void FixCanvasSizes(QWidget* page, std::initializer_list<const char*> names, const QSize& size)
{
    for (const char* name : names)
        if (QWidget* canvas = page ? page->findChild<QWidget*>(QLatin1String(name)) : nullptr)
            canvas->setFixedSize(size);
}

// What the editor does with the video as it closes: the play region, the video, the windows.
inline void CloseDomeVideo(QIvsVideoOperator& video)
{
    video.ClosePlayRegion();
    video.CloseVideo();
    video.ClearVideoWindows();
}

// The dome's pan now and the preset it was last sent to.
inline double DomePan()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position.pan;
}

inline int LastDomePreset()
{
    return Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0);
}

// Stores the preset at a pan of its own (20 degrees a preset number).
inline void StorePreset(int preset, const QString& name)
{
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->TurnTo(kDomeSerial, 0, 20.0 * preset, 10.0, 1.0);
    domes->SetPreset(kDomeSerial, 0, preset, name.toStdString());
}

// The scene capabilities offer these rule types, in this order.
inline void SetRuleTypes(IvsSceneCaps* sceneCaps, const QList<int>& types)
{
    sceneCaps->nRuleCount = types.size();
    for (int i = 0; i < types.size(); ++i)
        sceneCaps->rules[i].nRuleType = types.at(i);
}

// The page's named child of that type, or null.
template <typename T>
T* PageChild(QWidget* page, const char* name)
{
    return page ? page->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Clicks the page's named button; fails the test when the page lacks it.
inline void ClickChild(QWidget* page, const char* button)
{
    auto* pressed = PageChild<QAbstractButton>(page, button);
    QVERIFY2(pressed, button);
    pressed->click();
}

} // namespace domesite
