#pragma once
// The simulated speed dome the dome pages' tests drive and the page children they press.
#include <string>

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtTest>

#include "netsdk/ivsanalysecaps.h"
#include "ruvena/devicepolygons.h"
#include "sim/simptz.h"

namespace domesite {

inline const char* const kDome = "192.168.1.97";
inline const std::string kDomeSerial = "KVTR0097";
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
