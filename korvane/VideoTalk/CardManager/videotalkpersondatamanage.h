#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "VideoTalk/CardManager/videotalkpersonservices.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/videotalkpersonrecords.h"
#include "wkl/dmutex.h"

namespace MeridLogic {
struct OrganizationNode;
}

using MeridLogic::VideoTalkCard_t;
using MeridLogic::VideoTalkOrganization_t;
using MeridLogic::VideoTalkPerson_t;
using MeridLogic::VideoTalkPersonQuery_t;
using MeridLogic::VideoTalkPersonTask_t;

// The intercom residents, their cards and organisations, one object per process. The records live in the
// intercom logic module; this keeps a copy of all residents and organisations for the pages, writes
// changes back, downloads cards to the door stations and drives the desk reader.
class VideoTalkPersonDataManage : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // --- lifecycle ---
    // The first call creates the object (no parent) with these services; later calls return it as it is.
    static VideoTalkPersonDataManage* Instance(const VideoTalkPersonServices& services);
    // The object; created with empty services when there is none yet.
    static VideoTalkPersonDataManage* Instance();
    static void ReleaseInstance();

    const VideoTalkPersonServices& Services() const { return m_services; }

    // --- card types and texts ---
    QString GetCardTypeName(int type) const;          // empty outside the list
    int GetCardTypeByName(const QString& name) const; // 0 for a name not in the list
    // The room code when it reads as a non-zero unsigned 32-bit decimal number, else empty.
    static QString GetRoomCodeText(const std::string& text);

    // --- devices ---
    // Online intercom devices (type 10); also rebuilds the known devices (those plus every offline one).
    void GetOnlineIntercomDevices(QList<qint64>& out);
    // Online intercom devices outside any building and unit (both numbers 0).
    void GetUnassignedIntercomDevices(QList<qint64>& out);
    // Drops the ids that are not known devices; the rest keep their order.
    void FilterIntercomDevices(QList<qint64>& list);
    void FilterIntercomDevices(std::vector<int64_t>& list);
    // Drops the ids that are offline or no intercom device.
    void KeepOnlineIntercomDevices(QList<qint64>& list);
    QString GetDeviceName(qint64 deviceId) const;

    // --- residents ---
    void ReloadPersons();
    void SetQueryCondition(const VideoTalkPersonQuery_t& query);
    // Column 1 card number, 2 name, 3 room code, 4 card type, any other the organisation; order 1
    // ascending, any other descending.
    void SetSortOrder(const int& column, const int& order);
    quint64 GetPersonCount(bool matchingOnly);
    quint64 GetAllPersonCount() const;   // what is cached, nothing loaded
    // Pages count from 1; the page is appended to out.
    void GetQueryPage(int pageSize, int page, std::vector<VideoTalkPerson_t>& out);
    void GetPage(int pageSize, int page, std::vector<VideoTalkPerson_t>& out);
    bool GetPerson(qint64 id, VideoTalkPerson_t& out) const;
    // Stores the resident; its id is the module's answer (above 0 stored, and then cached).
    void AddPerson(VideoTalkPerson_t& person);
    bool IsCardUsed(const std::string& cardNo) const;
    // Operation 1 appends, 2 overwrites, 3 removes the cached resident with oldId (or the resident's id).
    void UpdatePersonCache(const VideoTalkPerson_t& person, int operation, qint64 oldId = -1);

    // --- card download ---
    void DownloadCards(const QList<VideoTalkPersonTask_t>& tasks);
    void DownloadCard(const VideoTalkPersonTask_t& task);
    void DeletePersons(const QList<qint64>& ids);
    void DeletePerson(qint64 id);
    bool IsDownloadFinished() const;
    bool HasDownloadError() const;
    bool GetDownloadError(QString& out) const;

    // --- organisations ---
    void LoadOrganizations();
    void GetOrganizations(std::vector<VideoTalkOrganization_t>& out);
    void GetOrganization(qint64 id, VideoTalkOrganization_t& out) const;
    QString GetOrganizationName(qint64 id, qint64* parentId) const;
    QString GetOrganizationPath(qint64 id) const;
    void GetOrganizationDevices(QList<qint64>& out, qint64 id);
    bool FindOrganization(qint64 parentId, const QString& name, VideoTalkOrganization_t& out) const;
    qint64 AddOrganizationPath(const QString& path);
    qint64 AddOrganization(VideoTalkOrganization_t& org);
    bool UpdateOrganization(const VideoTalkOrganization_t& org);
    bool DeleteOrganization(qint64 id);
    bool OrganizationHasPersons(qint64 id) const;
    bool SyncOrganizationsFromDeviceTree();

    // --- desk reader ---
    void StartReadCard();
    void StopReadCard();
    bool IsReadCardStarted() const;

    // Observer of the device manager and the intercom module; called on their threads, only emits.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDelDevice(const int64_t deviceId);
    void SignalAddDevice(const int64_t deviceId, QString name);
    void SignalResponseAddCard(const int64_t deviceId, const int64_t personId, const int result);
    void SignalResponseUpdateCard(const int64_t deviceId, const int64_t personId, const int result);
    void SignalResponseDelCard(const int64_t deviceId, const int64_t personId, const int result);
    // The last pending task of a run finished; true when a task of the run failed.
    void SignalResponseFinshDownCard(const bool failed);
    void SignalReadCard(QString cardNo);

private slots:
    void OnDelDevice(const int64_t deviceId);
    void OnAddDevice(const int64_t deviceId, QString name);
    void OnAddPersonResponse(const int64_t deviceId, const int64_t personId, const int result);
    void OnUpdatePersonResponse(const int64_t deviceId, const int64_t personId, const int result);
    void OnDeletePersonResponse(const int64_t deviceId, const int64_t personId, const int result);
    void OnTimerReadCard();

private:
    explicit VideoTalkPersonDataManage(const VideoTalkPersonServices& services);
    ~VideoTalkPersonDataManage() override;

    // residents
    void SortPersons();
    bool IsMatching(const VideoTalkPerson_t& person) const;
    void GetPageOf(int pageSize, int page, bool matchingOnly, std::vector<VideoTalkPerson_t>& out);

    // download
    bool StartTask(VideoTalkPersonTask_t& task, const QList<qint64>& online);
    void HandleCardResponse(int64_t deviceId, int64_t personId, int result, int kind);
    void ReportDeviceOffline(int64_t deviceId);
    void AppendFailure(const QString& line);

    // organisations
    void CollectSubOrganizations(qint64 id, QList<qint64>& out) const;
    QList<qint64> OrganizationScope(qint64 id) const;
    bool SyncOrganizationNode(qint64 parentId, const MeridLogic::OrganizationNode& node,
                              const std::vector<MeridLogic::OrganizationNode>& tree);

    static VideoTalkPersonDataManage* s_instance;

    VideoTalkPersonServices m_services;

    QStringList m_cardTypeNames;
    std::unique_ptr<std::vector<VideoTalkOrganization_t>> m_organizations;
    std::map<qint64, std::string> m_organizationNames;
    wkl::DMutex m_runLock;
    QString m_runFailure;
    QList<qint64> m_reportedDevices;
    QList<qint64> m_knownDevices;
    QMap<qint64, VideoTalkPersonTask_t> m_pendingTasks;
    QList<VideoTalkPersonTask_t> m_succeededTasks;
    QList<VideoTalkPersonTask_t> m_failedTasks;
    std::vector<VideoTalkPerson_t> m_persons;
    qint64 m_loadedOrganization = 0;
    VideoTalkPersonQuery_t m_query;
    int m_sortColumn = 0;
    int m_sortOrder = 1;
    QList<qint64> m_queryScope;
    Cardix::CardIssuer* m_cardIssuer = nullptr;
    QTimer m_readTimer;
    bool m_readStarted = false;
    bool m_reading = false;
    // Set while the device tree is being copied in, so that the reload at its end does not copy again.
    bool m_syncingFromDeviceTree = false;
};
