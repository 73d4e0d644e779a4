#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include <algorithm>
#include <tuple>

#include "meridlogic/ilogicmodules.h"

namespace {

enum SortColumn {
    SortByCardNo = 1,
    SortByName = 2,
    SortByRoomCode = 3,
    SortByCardType = 4,
};

constexpr int kAscending = 1;

} // namespace

void VideoTalkPersonDataManage::ReloadPersons()
{
    m_loadedOrganization = -1;
    m_persons.clear();
    if (m_services.videoTalk)
        m_services.videoTalk->GetPersons(m_loadedOrganization, &m_persons);
    SortPersons();
}

void VideoTalkPersonDataManage::SetQueryCondition(const VideoTalkPersonQuery_t& query)
{
    m_query = query;
    m_queryScope.clear();
    m_queryScope.append(query.organizationId);
    CollectSubOrganizations(query.organizationId, m_queryScope);
}

void VideoTalkPersonDataManage::SetSortOrder(const int& column, const int& order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    SortPersons();
}

void VideoTalkPersonDataManage::SortPersons()
{
    if (m_persons.empty())
        return;
    const bool ascending = m_sortOrder == kAscending;
    auto ordered = [ascending](const auto& a, const auto& b) { return ascending ? a < b : b < a; };

    switch (m_sortColumn) {
    case SortByCardNo:
        std::sort(m_persons.begin(), m_persons.end(), [&](const VideoTalkPerson_t& a, const VideoTalkPerson_t& b) {
            return ordered(a.card.cardNo, b.card.cardNo);
        });
        return;
    case SortByName:
        std::sort(m_persons.begin(), m_persons.end(), [&](const VideoTalkPerson_t& a, const VideoTalkPerson_t& b) {
            return ordered(a.name, b.name);
        });
        return;
    case SortByRoomCode:
        std::sort(m_persons.begin(), m_persons.end(), [&](const VideoTalkPerson_t& a, const VideoTalkPerson_t& b) {
            return ordered(a.roomCode, b.roomCode);
        });
        return;
    case SortByCardType:
        std::sort(m_persons.begin(), m_persons.end(), [&](const VideoTalkPerson_t& a, const VideoTalkPerson_t& b) {
            return ordered(a.card.cardType, b.card.cardType);
        });
        return;
    default:
        break;
    }

    m_organizationNames.clear();
    for (const VideoTalkOrganization_t& org : *m_organizations)
        m_organizationNames.emplace(org.id, org.name);
    static const std::string kNoName;
    auto nameOf = [this](qint64 id) -> const std::string& {
        const auto it = m_organizationNames.find(id);
        return it == m_organizationNames.end() ? kNoName : it->second;
    };
    // Organisations of the same name stay apart by id; within one the room codes run the other way.
    std::sort(m_persons.begin(), m_persons.end(), [&](const VideoTalkPerson_t& a, const VideoTalkPerson_t& b) {
        const auto keyA = std::tie(nameOf(a.organizationId), a.organizationId, b.roomCode);
        const auto keyB = std::tie(nameOf(b.organizationId), b.organizationId, a.roomCode);
        return ordered(keyA, keyB);
    });
}

bool VideoTalkPersonDataManage::IsMatching(const VideoTalkPerson_t& person) const
{
    if (!m_queryScope.contains(person.organizationId))
        return false;
    // Any part of the name, in the letter case typed (residents "Ann" and "ann" are two); a room code or card
    // number only whole, so that room 10 does not bring up rooms 101 to 109.
    const std::string& keyword = m_query.keyword;
    if (keyword.empty() || person.name.find(keyword) != std::string::npos)
        return true;
    return person.roomCode == m_query.keyword || person.card.cardNo == m_query.keyword;
}

quint64 VideoTalkPersonDataManage::GetPersonCount(bool matchingOnly)
{
    if (m_persons.empty())
        ReloadPersons();
    if (!matchingOnly)
        return m_persons.size();
    return quint64(std::count_if(m_persons.begin(), m_persons.end(),
                                 [this](const VideoTalkPerson_t& person) { return IsMatching(person); }));
}

quint64 VideoTalkPersonDataManage::GetAllPersonCount() const
{
    return m_persons.size();
}

void VideoTalkPersonDataManage::GetQueryPage(int pageSize, int page, std::vector<VideoTalkPerson_t>& out)
{
    GetPageOf(pageSize, page, true, out);
}

void VideoTalkPersonDataManage::GetPage(int pageSize, int page, std::vector<VideoTalkPerson_t>& out)
{
    GetPageOf(pageSize, page, false, out);
}

void VideoTalkPersonDataManage::GetPageOf(int pageSize, int page, bool matchingOnly,
                                          std::vector<VideoTalkPerson_t>& out)
{
    if (pageSize < 1)
        return;
    const quint64 total = GetPersonCount(matchingOnly);
    const quint64 pages = (total + quint64(pageSize) - 1) / quint64(pageSize);
    if (page < 1)
        page = 1;
    if (quint64(page) > pages)
        return;
    quint64 skip = quint64(page - 1) * quint64(pageSize);
    int appended = 0;
    for (const VideoTalkPerson_t& person : m_persons) {
        if (appended >= pageSize)
            break;
        if (matchingOnly && !IsMatching(person))
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        out.push_back(person);
        ++appended;
    }
}

bool VideoTalkPersonDataManage::GetPerson(qint64 id, VideoTalkPerson_t& out) const
{
    const auto it = std::find_if(m_persons.begin(), m_persons.end(),
                                 [id](const VideoTalkPerson_t& person) { return person.id == id; });
    if (it == m_persons.end())
        return false;
    out = *it;
    return true;
}

void VideoTalkPersonDataManage::AddPerson(VideoTalkPerson_t& person)
{
    if (!m_services.videoTalk)
        return;
    person.id = m_services.videoTalk->AddPerson(&person);
    if (person.id > 0)
        m_persons.push_back(person);
}

bool VideoTalkPersonDataManage::IsCardUsed(const std::string& cardNo) const
{
    return m_services.videoTalk && m_services.videoTalk->IsCardUsed(cardNo);
}

void VideoTalkPersonDataManage::UpdatePersonCache(const VideoTalkPerson_t& person, int operation, qint64 oldId)
{
    if (operation == MeridLogic::VideoTalkPersonAdd) {
        m_persons.push_back(person);
        return;
    }
    if (operation != MeridLogic::VideoTalkPersonUpdate && operation != MeridLogic::VideoTalkPersonDelete)
        return;
    const qint64 key = oldId == -1 ? person.id : oldId;
    const auto it = std::find_if(m_persons.begin(), m_persons.end(),
                                 [key](const VideoTalkPerson_t& cached) { return cached.id == key; });
    if (it == m_persons.end())
        return;
    if (operation == MeridLogic::VideoTalkPersonDelete)
        m_persons.erase(it);
    else
        *it = person;
}
