#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace OrbSdk {
class IORBSDKEntity;
}
namespace Sim {
struct SiteEvent;
}

namespace Cardix {

// One event of an ACH identity terminal. Kind 1: an identity card was read, with the card's particulars, the
// card's own photo (idPicturePath) and the terminal's snapshot of the visitor (picturePath), each a file the
// terminal wrote (empty: none); kind 2: the terminal answers again; kind 3: it stopped answering.
struct PersonIDEvent_t
{
    int kind = -1;
    QString picturePath;
    QString idPicturePath;
    QString text;
    QDateTime time;
    int number = 0;
    QDate birthday;        // invalid when the card gave none
    QString name;
    QString certificateNumber;
    QString address;
    int sex = 0;           // 0 male, otherwise female
};

// Told of every event of the reader's terminals, on the reader's own thread: copy what is needed and hand it
// to the GUI thread. A listener is never called after RemoveListener returned.
class IPersonEventListener
{
public:
    virtual ~IPersonEventListener() = default;
    virtual int OnPersonIDEvent(PersonIDEvent_t event) = 0;
};

// The ID reader singleton. It reads through the devices of the platform SDK entity it is given, and
// connects the site's ACH identity terminal (Sim::Site's identity reader), whose events it hands to its
// listeners from a worker thread of its own.
class ACHPersonIDReader
{
public:
    ~ACHPersonIDReader();

    // The singleton, created on first use; it lives until UnInstance even when every copy is dropped.
    static QSharedPointer<ACHPersonIDReader> Instance();
    // Ends the singleton; holders of a copy keep their object until they drop it.
    static void UnInstance();
    // True while the singleton exists (Instance called and UnInstance not yet).
    static bool HasInstance();

    void SetSDKEntity(OrbSdk::IORBSDKEntity* entity);
    OrbSdk::IORBSDKEntity* GetSDKEntity() const;

    // A listener is added once however often it is given; null is ignored.
    void AddListener(IPersonEventListener* listener);
    void RemoveListener(IPersonEventListener* listener);

    // Connects the terminal at that address with those credentials, in place of any terminal connected
    // before. True when it answered and let the reader in; the reader then reports the terminal's reads and
    // its going offline and online again, until another AddDevice.
    bool AddDevice(const QString& address, int port, const QString& user, const QString& password);
    // True while the connected terminal is online.
    bool IsDeviceConnect() const;

private:
    ACHPersonIDReader();
    void OnSiteEvent(const Sim::SiteEvent& event);
    void Queue(const PersonIDEvent_t& event);
    void Deliver(const PersonIDEvent_t& event);
    void WorkerLoop();

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    bool m_connected = false;
    QString m_address;
    int m_port = 0;
    int m_siteObserver = 0;

    // Held while listeners are called, so that a removed listener is never called afterwards.
    std::mutex m_listenerMutex;
    std::vector<IPersonEventListener*> m_listeners;

    std::mutex m_queueMutex;
    std::condition_variable m_queueWake;
    std::deque<PersonIDEvent_t> m_queue;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace Cardix

Q_DECLARE_METATYPE(Cardix::PersonIDEvent_t)
