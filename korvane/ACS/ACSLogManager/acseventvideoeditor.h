#pragma once

#include <QList>
#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

// The "Link Video" page of the access-control event linkage editor: the linked video (layout and the
// channel of each window) and the linked doors of the scheme on screen. The editor loads both into the
// page when it shows a scheme and reads them back before it leaves it or saves.
//
// This first version has no windows, tree or door table yet: it holds what it was given and hands it back
// unchanged, so that a scheme's video and doors survive every pass through the editor.
class ACSEventVideoEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ACSEventVideoEditor(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSEventVideoEditor() override;

    void SetLinkVideoInfo(const LinkVideoInfo_t& info);
    // Always 0.
    int GetLinkVideoInfo(LinkVideoInfo_t& info) const;
    void SetLinkDoorInfo(const QList<LinkDoor_t>& doors);
    // Always 0.
    int GetLinkDoorInfo(QList<LinkDoor_t>& doors) const;
    // Whether the door half is offered (an alarm input of a controller is being edited).
    void SetDoorPageEnabled(bool enabled);
    bool IsDoorPageEnabled() const { return m_doorPageEnabled; }

private:
    ACSServices m_services;
    LinkVideoInfo_t m_linkVideo;
    QList<LinkDoor_t> m_linkDoors;
    bool m_doorPageEnabled = false;
};
