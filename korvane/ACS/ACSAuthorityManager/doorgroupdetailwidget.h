#pragma once

#include <string>

#include <QWidget>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSMainControl/acsservices.h"

class AcsStandardItemModel;
class GroupDetailUserModel;
class QLabel;
struct DoorGroupDetailWidgetForm;
namespace LXGUI {
class LXTableView;
}

// The read-only detail view beside the door-group list: the group's name and time zone, its doors (device
// name and door name) and its persons (name and department), each table title followed by its count.
// Everything is read again from the authority database whenever a group is given.
class DoorGroupDetailWidget : public QWidget
{
    Q_OBJECT
public:
    // Uses the services' device manager and authority database.
    explicit DoorGroupDetailWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~DoorGroupDetailWidget() override;

    // Shows the group, or with null empties the view. emOper is the caller's operation (0 to show).
    void SetDoorGroupInfo(const DoorGroup_t* group, int emOper);
    void ShowGroupMembers(int doorGroupId);
    // "<device>-<door>" in UTF-8; empty when the device or its door channel is unknown.
    std::string GetDoorShowName(const DoorGroupDoor_t& door) const;

    // What a test reads.
    const DoorGroup_t& ShownGroup() const { return m_group; }
    int Operation() const { return m_operation; }
    AcsStandardItemModel* DoorModel() const { return m_doorModel; }
    GroupDetailUserModel* UserModel() const { return m_userModel; }
    QLabel* NameLabel() const;
    QLabel* TimeZoneLabel() const;
    QLabel* DoorsTitle() const;
    QLabel* UsersTitle() const;
    LXGUI::LXTableView* DoorTable() const;
    LXGUI::LXTableView* UserTable() const;

private:
    void InitTables();
    // The title's base text, as the form set it, with the count behind it.
    void ShowCount(QLabel* title, int count);

    ACSServices m_services;
    DoorGroupDetailWidgetForm* m_pUi = nullptr;
    AcsStandardItemModel* m_doorModel = nullptr;
    GroupDetailUserModel* m_userModel = nullptr;
    DoorGroup_t m_group;
    int m_operation = 0;
};
