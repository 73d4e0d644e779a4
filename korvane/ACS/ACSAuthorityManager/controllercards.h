#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QString>

struct sqlite3;
namespace MeridLogic {
struct LogicDeviceInfo;
}

// What the full re-synchronisation of a controller writes on it: the members of door groups read from the authority
// tables, and the card records of a controller session.
namespace ControllerCards {

// A person a controller is to hold, with the doors of that controller its door groups give it.
struct DevicePerson
{
    qint64 code = 0;
    qint64 deviceId = 0;
    QString personId;
    QString name;
    QString cardNo;
    int cardState = 0;
    int cardType = 0;
    int useNumber = 0;
    QDateTime validFrom;
    QDateTime validTo;
    QString cardPassword;
    QString doorPassword;
    QString identityCard;
    std::vector<int> doors;
    std::vector<int> timeZones;  // one per door: the door group's time zone
};

// Every current membership of a door group with a door of the controller that is not deleted, one entry
// per person with the doors in door order.
std::vector<DevicePerson> LoadDoorGroupMembers(sqlite3* db, qlonglong deviceId);

// One login session with a controller; logs out when it goes.
class ControllerSession
{
public:
    explicit ControllerSession(const MeridLogic::LogicDeviceInfo& device);
    ~ControllerSession();
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;

    bool IsOpen() const { return m_handle != 0; }
    bool Clear(int recordType);
    bool Insert(int recordType, void* record, int32_t size);

private:
    int64_t m_handle = 0;
};

// The person's card with the doors of the entry; its state on the controller is frozen for card state 1,
// normal otherwise.
bool WriteCard(ControllerSession& session, const DevicePerson& person);
bool WriteDoorPassword(ControllerSession& session, const DevicePerson& person);

} // namespace ControllerCards
