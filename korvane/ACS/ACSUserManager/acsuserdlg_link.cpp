#include "ACS/ACSUserManager/acsuserdlg.h"

#include <QDateTime>

#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
const char kLinkTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
}

// A saved person without a link of its own takes its department's link, or else the link of the nearest
// ancestor department that has one.
void ACSUserDlg::LinkPersonToDepartment(const MeridModel::_PERSON& person)
{
    MeridLogic::IAccessControl* access = m_services.accessControl;
    if (!access)
        return;
    std::vector<MeridLogic::PersonLink_t> departmentLinks;
    access->GetDepartmentLinks(departmentLinks);
    const MeridLogic::PersonLink_t* chosen = nullptr;
    for (const MeridLogic::PersonLink_t& link : departmentLinks) {
        if (link.nPersonCode == person.departmentId) {
            chosen = &link;
            break;
        }
    }
    if (!chosen) {
        int bestLevel = 0;
        for (const MeridLogic::PersonLink_t& link : departmentLinks) {
            const int level = DepartmentMatchLevel(link.nPersonCode, person.departmentId);
            if (level > bestLevel) {
                bestLevel = level;
                chosen = &link;
            }
        }
    }
    if (!chosen)
        return;
    std::vector<MeridLogic::PersonLink_t> personLinks;
    access->GetPersonLinks(person.personCode, personLinks);
    if (!personLinks.empty())
        return;
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    MeridLogic::PersonLink_t link;
    link.nPersonCode = person.personCode;
    link.nLinkID = chosen->nLinkID;
    link.strStart = start.toString(QLatin1String(kLinkTimeFormat)).toStdString();
    link.strEnd = start.addYears(10).toString(QLatin1String(kLinkTimeFormat)).toStdString();
    access->AddPersonLink(link);
}

// The candidate's level when the candidate is the person's department or one of its ancestors, else 0.
int ACSUserDlg::DepartmentMatchLevel(qint64 candidateId, qint64 personDepartmentId) const
{
    if (candidateId == 0 || personDepartmentId == 0 || !m_services.personStore)
        return 0;
    MeridModel::_DepartmentnodeInfo candidate;
    MeridModel::_DepartmentnodeInfo own;
    if (!m_services.personStore->GetDepartmentByDepID(candidateId, candidate) ||
        !m_services.personStore->GetDepartmentByDepID(personDepartmentId, own))
        return 0;
    const int level = candidate.level;
    if (level <= 0 || own.level < level || candidate.levelNames.size() < level || own.levelNames.size() < level)
        return 0;
    for (int i = 0; i < level; ++i) {
        if (own.levelNames.at(i) != candidate.levelNames.at(i))
            return 0;
    }
    return level;
}
