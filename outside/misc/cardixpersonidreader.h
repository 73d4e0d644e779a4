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

namespace Cardix {

// One event of an ACH identity terminal. Kind 1: an identity was read, with the visitor's snapshot in the
// picture file; the terminal may report other kinds.
struct PersonIDEvent_t
{
    int kind = -1;
    QString picturePath;
    QString text;
    QDateTime time;
    int number = 0;
    QDate birthday;
    QString name;
    QString certificateNumber;
    QString address;
    int sex = 0;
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
// connects ACH identity terminals whose events it hands to its listeners from a worker thread.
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

    // Connects the terminal at that address with those credentials. True when it answered and let the
    // reader in; the reader then stays connected to it until it goes offline.
    bool AddDevice(const QString& address, int port, const QString& user, const QString& password);
    // True while a connected terminal is online.
    bool IsDeviceConnect() const;

    // The simulated terminal the reader can reach: where it is, what it accepts, and whether it is online.
    // An event raised on it reaches the listeners when the reader is connected to it.
    static void SimSetTerminal(const QString& address, int port, const QString& user, const QString& password);
    static void SimSetTerminalOnline(bool online);
    static void SimRaiseEvent(const PersonIDEvent_t& event);

private:
    ACHPersonIDReader();
    void Deliver(const PersonIDEvent_t& event);
    void WorkerLoop();

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    bool m_connected = false;
    QString m_address;
    int m_port = 0;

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
