#pragma once

#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"

class ACSEventSchemeEditor;
class ACSLogManagerWidget;
class ACSMainControl;
class AntiPassBackListWidget;
class ACSUserManagerWidget;
class DoorGroupListWidget;
class FirstEnterListWidget;
class HolidayListWidget;
class MultiCardListWidget;
class MultiDoorListWidget;
class RemoteCheckListWidget;
class TimeZoneListWidget;
class UserAuthorityManagerDlg;
class VisitorManagerWidget;
class QGridLayout;
class QHBoxLayout;
class QStackedWidget;
namespace LXGUI {
class LXToolListView;
}

// The access-control module's page: a narrow icon list on the left and the stack of the access-control
// pages on the right, the console first.
class ACSMainWidget : public QWidget
{
    Q_OBJECT
public:
    // Stack indexes of the pages.
    enum Page {
        PageConsole = 0,
        PagePersons,
        PageVisitors,
        PageDoorGroup,
        PagePersonRight,
        PageFirstCard,
        PageMultiCard,
        PageAntiPassBack,
        PageMultiDoor,
        PageRemoteCheck,
        PageTimeZone,
        PageHoliday,
        PageEvent,
        PageReport,
        PageCount
    };

    explicit ACSMainWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSMainWidget() override;

    ACSMainControl* GetConsole() const { return m_console; }
    ACSUserManagerWidget* GetPersonsPage() const { return m_persons; }
    VisitorManagerWidget* GetVisitorPage() const { return m_visitors; }
    DoorGroupListWidget* GetDoorGroupPage() const { return m_doorGroups; }
    FirstEnterListWidget* GetFirstEnterPage() const { return m_firstEnters; }
    HolidayListWidget* GetHolidayPage() const { return m_holidays; }
    AntiPassBackListWidget* GetAntiPassBackPage() const { return m_antiPassBack; }
    TimeZoneListWidget* GetTimeZonePage() const { return m_timeZones; }
    UserAuthorityManagerDlg* GetPersonRightPage() const { return m_personRight; }
    MultiCardListWidget* GetMultiCardPage() const { return m_multiCards; }
    MultiDoorListWidget* GetMultiDoorPage() const { return m_multiDoors; }
    RemoteCheckListWidget* GetRemoteCheckPage() const { return m_remoteChecks; }
    ACSEventSchemeEditor* GetEventSchemePage() const { return m_eventScheme; }
    ACSLogManagerWidget* GetLogPage() const { return m_logs; }
    QStackedWidget* GetStack() const { return m_stack; }
    LXGUI::LXToolListView* GetToolList() const { return m_toolList; }

public slots:
    void OnToolListCurrentIndexChanged(int index);

protected:
    void customEvent(QEvent* event) override;

private:
    void SetupForm();
    void InitToolList();
    void ShowAuthorityMenu();
    void ShowAuthorityPage(int page);

    ACSServices m_services;
    QGridLayout* m_gridLayout = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    LXGUI::LXToolListView* m_toolList = nullptr;
    QStackedWidget* m_stack = nullptr;
    ACSMainControl* m_console = nullptr;
    ACSUserManagerWidget* m_persons = nullptr;
    VisitorManagerWidget* m_visitors = nullptr;
    DoorGroupListWidget* m_doorGroups = nullptr;
    FirstEnterListWidget* m_firstEnters = nullptr;
    HolidayListWidget* m_holidays = nullptr;
    AntiPassBackListWidget* m_antiPassBack = nullptr;
    TimeZoneListWidget* m_timeZones = nullptr;
    UserAuthorityManagerDlg* m_personRight = nullptr;
    MultiCardListWidget* m_multiCards = nullptr;
    MultiDoorListWidget* m_multiDoors = nullptr;
    RemoteCheckListWidget* m_remoteChecks = nullptr;
    ACSEventSchemeEditor* m_eventScheme = nullptr;
    ACSLogManagerWidget* m_logs = nullptr;
};
