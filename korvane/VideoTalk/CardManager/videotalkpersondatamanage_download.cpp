#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include <algorithm>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {

// Removes the first occurrence; true when there was one.
bool RemoveFirst(std::vector<int64_t>& list, int64_t id)
{
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool Contains(const std::vector<int64_t>& list, int64_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Puts a card action that could not reach every device back the way it was: a freeze (or any change to
// a non-normal status) by its previous status, else a report of loss by its previous number. True when
// something was put back.
bool RollBackCardAction(VideoTalkPersonTask_t& task)
{
    if (task.card.cardStatus != MeridLogic::VideoTalkCardNormal) {
        task.card.cardStatus = task.prevCardStatus;
        return true;
    }
    if (task.card.cardNo.empty()) {
        task.card.cardNo = task.prevCardNo;
        return true;
    }
    return false;
}

} // namespace

void VideoTalkPersonDataManage::DownloadCards(const QList<VideoTalkPersonTask_t>& tasks)
{
    QList<qint64> online;
    GetOnlineIntercomDevices(online);
    m_reportedDevices.clear();

    m_runLock.Lock();
    m_runFailure.clear();
    m_succeededTasks.clear();
    m_failedTasks.clear();
    m_pendingTasks.clear();
    m_runLock.Unlock();

    for (const VideoTalkPersonTask_t& task : tasks) {
        VideoTalkPersonTask_t copy = task;
        if (StartTask(copy, online))
            m_pendingTasks.insert(copy.id, copy);
    }
}

void VideoTalkPersonDataManage::DownloadCard(const VideoTalkPersonTask_t& task)
{
    DownloadCards(QList<VideoTalkPersonTask_t>{task});
}

bool VideoTalkPersonDataManage::StartTask(VideoTalkPersonTask_t& task, const QList<qint64>& online)
{
    // 1. One entry per device, and only devices that may hold intercom cards.
    std::sort(task.deviceIds.begin(), task.deviceIds.end());
    task.deviceIds.erase(std::unique(task.deviceIds.begin(), task.deviceIds.end()), task.deviceIds.end());
    auto keepKnown = [this](std::vector<int64_t>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [this](int64_t id) { return !m_knownDevices.contains(id); }),
                   list.end());
    };
    keepKnown(task.deviceIds);
    keepKnown(task.addDeviceIds);
    keepKnown(task.updateDeviceIds);
    keepKnown(task.deleteDeviceIds);

    task.allSucceeded = true;

    // 2. Devices that are not reachable now keep the record as it is on them.
    for (auto it = task.addDeviceIds.begin(); it != task.addDeviceIds.end();) {
        if (online.contains(*it)) {
            ++it;
            continue;
        }
        const int64_t id = *it;
        RemoveFirst(task.deviceIds, id);
        it = task.addDeviceIds.erase(it);
        ReportDeviceOffline(id);
        task.allSucceeded = false;
    }
    for (auto it = task.updateDeviceIds.begin(); it != task.updateDeviceIds.end();) {
        if (online.contains(*it)) {
            ++it;
            continue;
        }
        const int64_t id = *it;
        it = task.updateDeviceIds.erase(it);
        ReportDeviceOffline(id);
        task.allSucceeded = false;
    }
    for (auto it = task.deleteDeviceIds.begin(); it != task.deleteDeviceIds.end();) {
        if (online.contains(*it)) {
            ++it;
            continue;
        }
        const int64_t id = *it;
        if (!Contains(task.deviceIds, id))
            task.deviceIds.push_back(id);
        it = task.deleteDeviceIds.erase(it);
        ReportDeviceOffline(id);
        task.allSucceeded = false;
    }

    // 3. The store.
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    bool givenUp = false;
    bool stored = false;
    switch (task.operation) {
    case MeridLogic::VideoTalkPersonAdd:
        task.id = talk ? talk->AddPerson(&task) : 0;
        stored = task.id > 0;
        break;
    case MeridLogic::VideoTalkPersonUpdate:
        if (!task.allSucceeded)
            givenUp = RollBackCardAction(task);
        stored = talk && talk->UpdatePerson(&task) == 0;
        break;
    case MeridLogic::VideoTalkPersonDelete:
        if (!task.allSucceeded)
            return false;
        stored = talk && talk->DeletePerson(task.id) == 0;
        break;
    default:
        return false;
    }
    if (givenUp)
        return false;
    if (!stored) {
        AppendFailure(QStringLiteral("%1 %2;\r\n")
                          .arg(tr("Save database data failure:"), QString::fromStdString(task.name)));
        return false;
    }

    // 4. The requests.
    task.pendingCount = int64_t(task.addDeviceIds.size() + task.updateDeviceIds.size() + task.deleteDeviceIds.size());
    if (task.pendingCount == 0) {
        UpdatePersonCache(task, task.operation, -1);
        return false;
    }

    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    bool sent = false;
    auto sendEach = [&](const std::vector<int64_t>& list, auto send) {
        for (const int64_t id : list) {
            if (devices && devices->IsDeviceOnline(id)) {
                send(id);
                sent = true;
            } else {
                --task.pendingCount;
                ReportDeviceOffline(id);
                task.allSucceeded = false;
            }
        }
    };
    sendEach(task.addDeviceIds, [&](int64_t id) { talk->AddCardToDevice(id, task.id, task.roomCode, &task.card); });
    sendEach(task.updateDeviceIds,
             [&](int64_t id) { talk->UpdateCardOnDevice(id, task.id, task.roomCode, &task.card); });
    sendEach(task.deleteDeviceIds, [&](int64_t id) { talk->DeleteCardFromDevice(id, task.id); });
    return sent;
}

void VideoTalkPersonDataManage::HandleCardResponse(int64_t deviceId, int64_t personId, int result, int kind)
{
    const auto pending = m_pendingTasks.find(personId);
    if (pending == m_pendingTasks.end())
        return;
    VideoTalkPersonTask_t task = pending.value();

    if (result == MeridLogic::VideoTalkCardRefused) {
        task.allSucceeded = false;
        AppendFailure(QStringLiteral("%1 %2->%3;\r\n")
                          .arg(tr("Down device data failure:"), QString::fromStdString(task.name),
                               GetDeviceName(deviceId)));
        if (kind == MeridLogic::VideoTalkPersonAdd)
            RemoveFirst(task.deviceIds, deviceId);
        else if (kind == MeridLogic::VideoTalkPersonDelete && !Contains(task.deviceIds, deviceId))
            task.deviceIds.push_back(deviceId);
    } else if (result == MeridLogic::VideoTalkCardNotOnDevice && kind == MeridLogic::VideoTalkPersonUpdate) {
        // The station lost the card: it gets it again as a new one; that answer counts like any other.
        if (m_services.videoTalk)
            m_services.videoTalk->AddCardToDevice(deviceId, personId, task.roomCode, &task.card);
    }

    --task.pendingCount;
    if (task.pendingCount != 0) {
        pending.value() = task;
        return;
    }

    const qint64 oldId = task.id;
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    if (task.allSucceeded) {
        m_succeededTasks.append(task);
    } else {
        switch (task.operation) {
        case MeridLogic::VideoTalkPersonAdd:
            if (talk)
                talk->UpdatePerson(&task);
            break;
        case MeridLogic::VideoTalkPersonUpdate:
            RollBackCardAction(task);
            if (talk)
                talk->UpdatePerson(&task);
            break;
        case MeridLogic::VideoTalkPersonDelete:
            task.id = talk ? talk->AddPerson(&task) : 0;
            task.operation = MeridLogic::VideoTalkPersonUpdate;
            break;
        default:
            break;
        }
        m_failedTasks.append(task);
    }
    UpdatePersonCache(task, task.operation, oldId);
    m_pendingTasks.remove(oldId);
    if (m_pendingTasks.isEmpty())
        emit SignalResponseFinshDownCard(!m_failedTasks.isEmpty());
}

void VideoTalkPersonDataManage::ReportDeviceOffline(int64_t deviceId)
{
    if (m_reportedDevices.contains(deviceId) || !m_knownDevices.contains(deviceId) || !m_services.deviceManager)
        return;
    MeridLogic::LogicDeviceInfo info;
    if (m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return;
    m_reportedDevices.append(deviceId);
    AppendFailure(QStringLiteral("%1 %2;\r\n").arg(tr("Down device offline:"), QString::fromStdString(info.m_name)));
}

void VideoTalkPersonDataManage::AppendFailure(const QString& line)
{
    m_runFailure += line;
}

void VideoTalkPersonDataManage::DeletePersons(const QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    QList<VideoTalkPersonTask_t> tasks;
    for (const VideoTalkPerson_t& person : m_persons) {
        if (!ids.contains(person.id))
            continue;
        VideoTalkPersonTask_t task;
        static_cast<VideoTalkPerson_t&>(task) = person;
        task.operation = MeridLogic::VideoTalkPersonDelete;
        task.deleteDeviceIds = person.deviceIds;
        tasks.append(task);
    }
    if (!tasks.isEmpty())
        DownloadCards(tasks);
}

void VideoTalkPersonDataManage::DeletePerson(qint64 id)
{
    if (id == 0)
        return;
    const auto it = std::find_if(m_persons.begin(), m_persons.end(),
                                 [id](const VideoTalkPerson_t& person) { return person.id == id; });
    if (it == m_persons.end())
        return;
    VideoTalkPersonTask_t task;
    static_cast<VideoTalkPerson_t&>(task) = *it;
    task.operation = MeridLogic::VideoTalkPersonDelete;
    task.deleteDeviceIds = it->deviceIds;
    DownloadCards(QList<VideoTalkPersonTask_t>{task});
}

bool VideoTalkPersonDataManage::IsDownloadFinished() const
{
    return m_pendingTasks.isEmpty();
}

bool VideoTalkPersonDataManage::HasDownloadError() const
{
    return !m_runFailure.isEmpty();
}

bool VideoTalkPersonDataManage::GetDownloadError(QString& out) const
{
    out.clear();
    if (m_runFailure.isEmpty())
        return false;
    out = m_runFailure;
    return true;
}
