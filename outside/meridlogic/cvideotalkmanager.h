#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "meridlogic/clogicmodules.h"
#include "meridlogic/videotalkcontactstore.h"
#include "meridlogic/videotalkpersonstore.h"
#include "meridlogic/videotalkserverstore.h"

namespace Sim {
struct DeviceRecord;
struct SiteEvent;
enum class IntercomCardRequest;
}

namespace MeridLogic {

// Logic module 5 over the simulated site: the intercom server and its units are the site's door stations,
// their indoor monitors and management stations (simsite_intercom.cpp drives them). The module knows the
// units of the stations the device manager lists; calls and shouts it keeps here, one per number, and
// every answer and notification goes out on the library's thread a little later, as from a real server.
// cvideotalkmanager_users.cpp: numbers and the address book; cvideotalkmanager_calls.cpp: the calls;
// cvideotalkmanager_persons.cpp: residents and organisations (VideoTalkPersonStore); cvideotalkmanager_cards.cpp:
// the residents' cards on the door stations; cvideotalkmanager_records.cpp: the records the stations keep
// (Sim::IntercomHistory) and the rooms; cvideotalkmanager_server.cpp: the server, its address and the
// announcements; cvideotalkmanager_centres.cpp: the management centres (VideoTalkServerStore keeps the
// address, the centres' order and away flags).
class CVideoTalkManager final : public CLogicModule<IVideoTalkManager, 5>
{
public:
    explicit CVideoTalkManager(Sim::Dispatcher* dispatcher);
    ~CVideoTalkManager() override;
    const char* GetModuleName() const override { return "VideoTalkManager"; }

    int StartTalk(const std::string& code) override;
    int Call(const std::string& number) override;
    int AcceptCall(const std::string& number) override;
    int StopTalk(const std::string& numberOrCode) override;
    int Unlock(int64_t deviceId) override;

    int GetRingTime() const override;
    int GetTalkTime() const override;
    std::string GetIncomingRingFile() const override;
    std::string GetRingBackFile() const override;
    std::string GetDeviceCode(int64_t deviceId) const override;
    int GetUserInfo(const std::string& number, UserInfo_t& info) const override;
    int64_t GetDeviceIdByNumber(int userType, const std::string& number) const override;
    bool IsUserOnline(const std::string& number) const override;
    bool IsUserOffline(const std::string& number) const override;
    int GetContacts(int building, int unit, std::vector<ContactInfo_t>& contacts) const override;
    int SetContactRemark(const std::string& number, const std::string& name, const std::string& phone) override;

    int GetOrganizations(int64_t parentId, std::vector<VideoTalkOrganization_t>* list) override;
    int64_t AddOrganization(VideoTalkOrganization_t* org) override;
    int UpdateOrganization(const VideoTalkOrganization_t* org) override;
    int DeleteOrganization(int64_t id) override;
    int GetPersons(int64_t organizationId, std::vector<VideoTalkPerson_t>* list) override;
    int64_t AddPerson(VideoTalkPerson_t* person) override;
    int UpdatePerson(const VideoTalkPerson_t* person) override;
    int DeletePerson(int64_t id) override;
    bool IsCardUsed(const std::string& cardNo) const override;

    int AddCardToDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                        const VideoTalkCard_t* card) override;
    int DeleteCardFromDevice(int64_t deviceId, int64_t personId) override;
    int UpdateCardOnDevice(int64_t deviceId, int64_t personId, const std::string& roomCode,
                           const VideoTalkCard_t* card) override;

    int StartQueryCallRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) override;
    int StartQueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) override;
    int StartQueryUnlockRecords(int64_t deviceId, int64_t beginMs, int64_t endMs) override;
    void StopQueryCallRecords(int64_t deviceId) override;
    void StopQueryAlarmRecords(int64_t deviceId) override;
    void StopQueryUnlockRecords(int64_t deviceId) override;
    int QueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs,
                          std::vector<VideoTalkAlarmInfo_t>* list) override;
    int GetPersonByCard(const std::string& cardNo, VideoTalkPerson_t* person) override;
    int GetRoomInfo(int64_t deviceId, int room, VideoTalkRoomInfo_t* info) override;

    // Also watches the device manager's list: 1136 follows when the management stations it lists change.
    void SetDeviceManager(IDeviceManager* deviceManager) override;

    bool StartServer() override;
    std::string GetServerAddress() const override;
    int SetServerAddress(const std::string& address) override;
    int SendAnnouncement(int64_t deviceId, const std::string& title, const std::string& content,
                         const std::vector<int>& channels) override;
    int GetSupervisors(std::vector<VideoTalkSupervisor_t>& supervisors) const override;
    int SetSupervisorOrder(const std::vector<std::string>& numbers) override;
    bool IsSupervisorRegistered(const std::string& number) const override;
    bool IsUserIdle(const std::string& number) const override;
    bool IsSupervisorLeave(const std::string& number) const override;
    void SetSupervisorStatus(const std::string& number, bool away) override;

    // Tests: StartServer fails from now on (true) and the server stops, or starts again (false); whether it runs.
    void SetServerStartFailing(bool failing);
    bool IsServerRunning() const { return m_serverRunning.load(); }
    // Tests: the address the server took when it started; it keeps it while it runs (empty when it does not).
    std::string RunningAddress() const;
    // Tests: SetSupervisorOrder refuses every order from now on (true), or takes them again.
    void SetSupervisorOrderRefusing(bool refusing) { m_refuseOrder = refusing; }

    // Tests: the devices the stops of record queries named, oldest first, by the answer's event id (1127
    // calls, 1129 alarms, 1131 unlocks); every stop counts, whether a query of that device ran or not.
    std::vector<int64_t> RecordQueryStops(int32_t answerId) const;

    // Tests: the calls and shouts running now, by number or code.
    std::vector<std::string> ActiveSessions() const;
    // Tests: the resident and organisation store refuses every write from now on (true), or takes them
    // again; and its next ids are at least next (false when the store cannot be opened).
    void SetPersonStoreRefusing(bool refusing);
    bool SetNextPersonStoreIds(int64_t next);

private:
    // A unit known by a number.
    struct Unit
    {
        UserInfo_t info;
        int64_t deviceId = -1;
        std::string serial;
        std::string address;    // where its talk audio comes from
        bool registered = false;
        bool online = false;    // its device is listed online and answers on the site
    };
    enum class SessionKind { OutgoingCall, IncomingCall, Shout };
    enum class SessionState { Ringing, Talking };
    struct Session
    {
        SessionKind kind = SessionKind::OutgoingCall;
        SessionState state = SessionState::Ringing;
        uint64_t id = 0;        // tells a later session of the same number from this one
        std::string serial;
        int room = 0;           // 0: the station's own number
        int localPort = 0;
        int remotePort = 0;
        std::string remoteIp;
    };

    // --- users (cvideotalkmanager_users.cpp) ---
    bool FindUnit(const std::string& number, Unit* unit) const;
    // The listed device of a serial number (-1 none) and whether it is online.
    int64_t ListedDevice(const std::string& serial, bool* online) const;
    static std::string RoomNumber(int building, int unit, int room);
    static bool IsStation(const Sim::DeviceRecord& device);

    // --- cards (cvideotalkmanager_cards.cpp) ---
    // Hands the request to the station of the listed device on the library's thread and answers with
    // eventId there; a device not listed or not online gets result 1 without reaching the site.
    int SendCardRequest(int32_t eventId, Sim::IntercomCardRequest request, int64_t deviceId, int64_t personId,
                        const std::string& roomCode, const VideoTalkCard_t* card);

    // --- records (cvideotalkmanager_records.cpp) ---
    enum RecordKind { RecordCalls = 0, RecordAlarms = 1, RecordUnlocks = 2 };
    // The serial number of a listed door station that is online, empty for any other device.
    std::string OnlineStation(int64_t deviceId) const;
    // Answers answerId (result 0 when started) and, when started, sends the records in batches of batchId
    // ending with an empty one, while the query of that kind and device is the one started here.
    template <typename Record>
    int StartRecordQuery(int kind, int32_t answerId, int32_t batchId, int64_t deviceId, bool started,
                         std::vector<Record> records);
    void StopRecordQuery(int kind, int64_t deviceId);
    bool QueryRuns(int kind, int64_t deviceId, uint64_t id) const;

    // --- calls (cvideotalkmanager_calls.cpp) ---
    void OnSiteEvent(const Sim::SiteEvent& event);
    void IncomingCall(const std::string& serial, int room, bool putThrough);
    // onlyUnanswered: the caller stops ringing; a session already talking goes on.
    void UnitHangsUp(const std::string& serial, int room, bool onlyUnanswered);
    // The unit's answer to a call that rings (IntercomAnswer), from the library's thread.
    void RingOutgoing(const std::string& number, uint64_t id, const std::string& serial, int room);
    // Ends the session when it is still the one of that id (and, when state is given, in that state).
    bool EndSession(const std::string& number, uint64_t id);
    bool SessionIs(const std::string& number, uint64_t id, SessionState state) const;
    uint64_t OpenSession(const std::string& number, Session session);
    void PostCallEvent(int delayMs, LogicEventKind kind, int32_t eventId, int32_t result, int32_t requestId,
                       const std::string& number, const Session* endPoints = nullptr, int32_t code = 0);
    int NextRequest() { return m_nextRequest.fetch_add(1); }

    // --- server and centres (cvideotalkmanager_server.cpp, cvideotalkmanager_centres.cpp) ---
    static bool IsIpv4(const std::string& address);
    void PostSupervisorsChanged();
    // The numbers and devices of the centres now (sorted); CheckCentres posts 1136 when they differ from
    // those last seen.
    std::vector<std::pair<std::string, int64_t>> CentreKeys() const;
    void CheckCentres();
    // Devices added, deleted or changed in the device manager's list may add or take away management
    // stations (cvideotalkmanager_centres.cpp).
    class DeviceWatch final : public IMeridLogicObserver
    {
    public:
        explicit DeviceWatch(CVideoTalkManager* owner) : m_owner(owner) {}
        int ResponseEvent(const LogicEvent* event) override;
        int NotifyEvent(const LogicEvent* event) override;

    private:
        CVideoTalkManager* m_owner;
    };

    DeviceWatch m_deviceWatch{this};
    std::mutex m_centreMutex;
    std::vector<std::pair<std::string, int64_t>> m_lastCentres;

    std::atomic<bool> m_serverRunning{false};
    std::atomic<bool> m_failServerStart{false};
    std::atomic<bool> m_refuseOrder{false};
    mutable std::mutex m_serverMutex;   // one change of address or order at a time
    VideoTalkServerStore m_server;
    std::string m_runningAddress;   // under m_serverMutex

    int m_siteObserver = 0;
    std::atomic<int> m_nextRequest{1};
    std::atomic<int> m_nextPort{0};
    mutable std::mutex m_sessionMutex;
    std::map<std::string, Session> m_sessions;   // by number or code
    uint64_t m_nextSession = 1;
    VideoTalkContactStore m_contacts;
    mutable VideoTalkPersonStore m_persons;   // its reads open the store when needed
    mutable std::mutex m_queryMutex;
    std::map<std::pair<int, int64_t>, uint64_t> m_queries;   // by kind and device: the running query's id
    uint64_t m_nextQuery = 1;
    std::map<int, std::vector<int64_t>> m_stops;   // by kind: the devices stops named
};

} // namespace MeridLogic
