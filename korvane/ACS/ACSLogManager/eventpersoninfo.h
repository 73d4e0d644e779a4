#pragma once

#include <memory>

#include <QWidget>

#include "ACS/ACSLogManager/eventpersondata.h"

namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSUserDataManager;
}
struct EventPersonInfoForm;

// Tells the operator who or what caused one access-control event: the person (photo, job number, name,
// gender, department, card, telephone, identity number) or, for door-state and device events, the
// controller (address, type, model, state, doors). What a call does not set keeps what it showed before,
// so one panel can show event after event.
class EventPersonInfo : public QWidget
{
    Q_OBJECT
public:
    // Either service may be null: the rows it would fill keep their values.
    EventPersonInfo(MeridLogic::IDeviceManager* devices, const MeridModel::ACSUserDataManager* persons,
                    QWidget* parent = nullptr);
    ~EventPersonInfo() override;

    void SetEventInfo(const EventPersonData_t& info);
    void SetDeviceMode(bool device);
    void SetPhoto(const QString& path);
    void ShowDefaultPhoto();

    static bool IsDeviceEventType(int eventType);

private:
    std::unique_ptr<EventPersonInfoForm> m_form;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
    const MeridModel::ACSUserDataManager* m_pPersons = nullptr;
};
