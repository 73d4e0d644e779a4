#include "ACS/ACSLogManager/acseventvideoeditor.h"

ACSEventVideoEditor::ACSEventVideoEditor(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ACSEventVideoEditor"));
}

ACSEventVideoEditor::~ACSEventVideoEditor() = default;

void ACSEventVideoEditor::SetLinkVideoInfo(const LinkVideoInfo_t& info)
{
    m_linkVideo = info;
}

int ACSEventVideoEditor::GetLinkVideoInfo(LinkVideoInfo_t& info) const
{
    info = m_linkVideo;
    return 0;
}

void ACSEventVideoEditor::SetLinkDoorInfo(const QList<LinkDoor_t>& doors)
{
    m_linkDoors = doors;
}

int ACSEventVideoEditor::GetLinkDoorInfo(QList<LinkDoor_t>& doors) const
{
    doors = m_linkDoors;
    return 0;
}

void ACSEventVideoEditor::SetDoorPageEnabled(bool enabled)
{
    m_doorPageEnabled = enabled;
}
