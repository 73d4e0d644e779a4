/*
 * Hands the calls for organisations, persons and cards straight to m_persons and returns its
 * results unchanged. No lock is taken and no argument is checked on the way, so a null pointer, an
 * empty card number or an unknown id reaches m_persons exactly as the caller gave it.
 */
#include "meridlogic/cvideotalkmanager.h"

namespace MeridLogic {

int CVideoTalkManager::GetOrganizations(int64_t parentId, std::vector<VideoTalkOrganization_t>* list)
{
    return m_persons.GetOrganizations(parentId, list);
}

int64_t CVideoTalkManager::AddOrganization(VideoTalkOrganization_t* org)
{
    return m_persons.AddOrganization(org);
}

int CVideoTalkManager::UpdateOrganization(const VideoTalkOrganization_t* org)
{
    return m_persons.UpdateOrganization(org);
}

int CVideoTalkManager::DeleteOrganization(int64_t id)
{
    return m_persons.DeleteOrganization(id);
}

int CVideoTalkManager::GetPersons(int64_t organizationId, std::vector<VideoTalkPerson_t>* list)
{
    return m_persons.GetPersons(organizationId, list);
}

int64_t CVideoTalkManager::AddPerson(VideoTalkPerson_t* person)
{
    return m_persons.AddPerson(person);
}

int CVideoTalkManager::UpdatePerson(const VideoTalkPerson_t* person)
{
    return m_persons.UpdatePerson(person);
}

int CVideoTalkManager::DeletePerson(int64_t id)
{
    return m_persons.DeletePerson(id);
}

bool CVideoTalkManager::IsCardUsed(const std::string& cardNo) const
{
    return m_persons.IsCardUsed(cardNo);
}

void CVideoTalkManager::SetPersonStoreRefusing(bool refusing)
{
    m_persons.SetRefusingWrites(refusing);
}

// The bool is the verdict of m_persons on the proposed value, so a caller has to look at it before
// relying on the new ids.
bool CVideoTalkManager::SetNextPersonStoreIds(int64_t next)
{
    return m_persons.SetNextIds(next);
}

} // namespace MeridLogic
