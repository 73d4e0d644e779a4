#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include <algorithm>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicrecords.h"

namespace {
const QChar kPathSeparator = QLatin1Char('\\');
}

void VideoTalkPersonDataManage::LoadOrganizations()
{
    m_organizations->clear();
    if (!m_services.videoTalk)
        return;
    m_services.videoTalk->GetOrganizations(-1, m_organizations.get());
    if (!m_organizations->empty()) {
        m_organizations->erase(std::remove_if(m_organizations->begin(), m_organizations->end(),
                                              [](const VideoTalkOrganization_t& org) { return org.id < 1; }),
                               m_organizations->end());
        return;
    }
    // The copy reloads at its end; that reload must not copy again when the store kept nothing.
    if (!m_syncingFromDeviceTree)
        SyncOrganizationsFromDeviceTree();
}

void VideoTalkPersonDataManage::GetOrganizations(std::vector<VideoTalkOrganization_t>& out)
{
    if (m_organizations->empty())
        LoadOrganizations();
    out = *m_organizations;
}

void VideoTalkPersonDataManage::GetOrganization(qint64 id, VideoTalkOrganization_t& out) const
{
    for (const VideoTalkOrganization_t& org : *m_organizations) {
        if (org.id == id) {
            out = org;
            return;
        }
    }
}

QString VideoTalkPersonDataManage::GetOrganizationName(qint64 id, qint64* parentId) const
{
    if (parentId)
        *parentId = -1;
    for (const VideoTalkOrganization_t& org : *m_organizations) {
        if (org.id == id) {
            if (parentId)
                *parentId = org.parentId;
            return QString::fromStdString(org.name);
        }
    }
    return QString();
}

QString VideoTalkPersonDataManage::GetOrganizationPath(qint64 id) const
{
    qint64 parent = -1;
    QString path = GetOrganizationName(id, &parent);
    // A loop in the parent links must not hang the walk.
    QList<qint64> visited{id};
    while (parent != -1 && !visited.contains(parent)) {
        visited.append(parent);
        qint64 next = -1;
        const QString name = GetOrganizationName(parent, &next);
        if (!name.isEmpty())
            path = name + kPathSeparator + path;
        parent = next;
    }
    return path;
}

void VideoTalkPersonDataManage::GetOrganizationDevices(QList<qint64>& out, qint64 id)
{
    GetUnassignedIntercomDevices(out);
    for (const VideoTalkOrganization_t& org : *m_organizations) {
        if (org.id == id) {
            for (const int64_t device : org.deviceIds)
                out.append(device);
            break;
        }
    }
    FilterIntercomDevices(out);
}

bool VideoTalkPersonDataManage::FindOrganization(qint64 parentId, const QString& name,
                                                 VideoTalkOrganization_t& out) const
{
    const std::string wanted = name.toStdString();
    for (const VideoTalkOrganization_t& org : *m_organizations) {
        if (org.parentId == parentId && org.name == wanted) {
            out.id = org.id;
            out.parentId = org.parentId;
            out.name = org.name;
            out.childIds = org.childIds;
            return true;
        }
    }
    return false;
}

qint64 VideoTalkPersonDataManage::AddOrganizationPath(const QString& path)
{
    if (path.isEmpty())
        return m_organizations->empty() ? -1 : m_organizations->front().id;
    qint64 parent = -1;
    qint64 result = 0;
    for (const QString& rawPart : path.split(kPathSeparator)) {
        const QString part = rawPart.trimmed();
        if (part.isEmpty())
            continue;
        VideoTalkOrganization_t org;
        if (FindOrganization(parent, part, org)) {
            result = org.id;
        } else {
            org.parentId = parent;
            org.name = part.toStdString();
            result = AddOrganization(org);
        }
        if (result > 0)
            parent = result;
    }
    return result;
}

qint64 VideoTalkPersonDataManage::AddOrganization(VideoTalkOrganization_t& org)
{
    if (!m_services.videoTalk)
        return 0;
    const qint64 id = m_services.videoTalk->AddOrganization(&org);
    if (id <= 0)
        return id;
    for (VideoTalkOrganization_t& listed : *m_organizations) {
        if (listed.id == org.parentId) {
            listed.childIds.insert(id);
            break;
        }
    }
    org.id = id;
    m_organizations->push_back(org);
    return id;
}

bool VideoTalkPersonDataManage::UpdateOrganization(const VideoTalkOrganization_t& org)
{
    const auto it = std::find_if(m_organizations->begin(), m_organizations->end(),
                                 [&org](const VideoTalkOrganization_t& listed) { return listed.id == org.id; });
    if (it == m_organizations->end() || !m_services.videoTalk)
        return false;
    if (m_services.videoTalk->UpdateOrganization(&org) != 0)
        return false;
    *it = org;
    return true;
}

bool VideoTalkPersonDataManage::DeleteOrganization(qint64 id)
{
    const QList<qint64> scope = OrganizationScope(id);
    bool result = true;
    for (auto it = m_organizations->begin(); it != m_organizations->end();) {
        if (!scope.contains(it->id)) {
            ++it;
            continue;
        }
        if (m_services.videoTalk && m_services.videoTalk->DeleteOrganization(it->id) == 0) {
            it = m_organizations->erase(it);
        } else {
            result = false;
            ++it;
        }
    }
    return result;
}

bool VideoTalkPersonDataManage::OrganizationHasPersons(qint64 id) const
{
    const QList<qint64> scope = OrganizationScope(id);
    return std::any_of(m_persons.begin(), m_persons.end(),
                       [&scope](const VideoTalkPerson_t& person) { return scope.contains(person.organizationId); });
}

void VideoTalkPersonDataManage::CollectSubOrganizations(qint64 id, QList<qint64>& out) const
{
    const auto it = std::find_if(m_organizations->begin(), m_organizations->end(),
                                 [id](const VideoTalkOrganization_t& org) { return org.id == id; });
    if (it == m_organizations->end())
        return;
    // childIds is ordered, so the children come in ascending order.
    const std::set<int64_t> children = it->childIds;
    for (const int64_t child : children) {
        if (out.contains(child))
            continue;
        out.append(child);
        CollectSubOrganizations(child, out);
    }
}

QList<qint64> VideoTalkPersonDataManage::OrganizationScope(qint64 id) const
{
    // Walked afresh, never taken from the query: an organisation added under the queried one since the
    // query was set would otherwise escape a deletion (left stored under a deleted parent) and its
    // residents would not count.
    QList<qint64> scope{id};
    CollectSubOrganizations(id, scope);
    return scope;
}

bool VideoTalkPersonDataManage::SyncOrganizationsFromDeviceTree()
{
    if (!m_services.deviceManager)
        return true;
    std::vector<MeridLogic::OrganizationNode> nodes;
    m_services.deviceManager->GetOrganizationTree(nodes);
    if (nodes.empty())
        return true;
    bool result = true;
    const bool wasSyncing = m_syncingFromDeviceTree;
    m_syncingFromDeviceTree = true;
    for (const MeridLogic::OrganizationNode& node : nodes) {
        if (node.m_parentId == -1 && node.m_id != -1)
            result = SyncOrganizationNode(-1, node, nodes);
    }
    LoadOrganizations();
    m_syncingFromDeviceTree = wasSyncing;
    return result;
}

bool VideoTalkPersonDataManage::SyncOrganizationNode(qint64 parentId, const MeridLogic::OrganizationNode& node,
                                                     const std::vector<MeridLogic::OrganizationNode>& tree)
{
    const QString name = QString::fromStdString(node.m_name).trimmed();
    VideoTalkOrganization_t org;
    qint64 id = 0;
    if (FindOrganization(parentId, name, org)) {
        id = org.id;
    } else {
        org.parentId = parentId;
        org.name = name.toStdString();
        id = AddOrganization(org);
    }
    if (id <= 0)
        return false;

    // The device tree names each group's parent; its children are the groups naming it.
    std::vector<int64_t> children;
    for (const MeridLogic::OrganizationNode& candidate : tree) {
        if (candidate.m_parentId == node.m_id && candidate.m_id != node.m_id)
            children.push_back(candidate.m_id);
    }
    std::sort(children.begin(), children.end());
    for (const int64_t childId : children) {
        MeridLogic::GroupInfo_t child;
        if (m_services.deviceManager->GetGroupInfo(childId, child) != 0)
            continue;
        if (!SyncOrganizationNode(id, child, tree))
            return false;
    }
    return true;
}
