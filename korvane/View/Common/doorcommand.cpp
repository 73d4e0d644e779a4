#include "View/Common/doorcommand.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QList>
#include <QTimer>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkrecords.h"
#include "wkl/dprintlog.h"

namespace {
const char* const kActionNames[] = {"open", "close", "always open", "always close", "back to normal", "unlock"};
const char* const kNotTaken = QT_TRANSLATE_NOOP("DoorCommand", "The device did not take the command: the door was not changed.");
const char* const kNotCarried =
    QT_TRANSLATE_NOOP("DoorCommand", "The device did not carry out the command: the door was not changed.");

QString Translate(const char* text)
{
    return QCoreApplication::translate("DoorCommand", text);
}

// The kept state an "always" command sets (normal for the others), as sent and as its answer names it.
int AlwaysStateOf(DoorCommand::Action action)
{
    switch (action) {
    case DoorCommand::AlwaysOpen: return MeridLogic::DoorAlwaysOpen;
    case DoorCommand::AlwaysClose: return MeridLogic::DoorAlwaysClosed;
    default: return MeridLogic::DoorAlwaysNormal;
    }
}

// The module's event that answers whether the device carried the command out.
int AnswerEventOf(DoorCommand::Action action)
{
    switch (action) {
    case DoorCommand::Open: return MeridLogic::EventDoorOpened;
    case DoorCommand::Close: return MeridLogic::EventDoorClosed;
    case DoorCommand::Unlock: return MeridLogic::EventUnlockAnswered;
    default: return MeridLogic::EventDoorAlwaysStateSet;
    }
}
} // namespace

DoorCommand::DoorCommand(Action action, Target target, Services services)
    : m_action(action)
    , m_target(std::move(target))
    , m_services(std::move(services))
{
}

// The answers a module gives, on its own thread, to the door commands it took. The module answers a door's
// command by the door (a station's unlock also by its request), so the one listener of a module hands
// each answer to the oldest command waiting for it; it listens only while one waits.
class DoorCommand::Answers : public MeridLogic::IMeridLogicObserver
{
public:
    static Answers& Of(MeridLogic::IMeridLogic* module)
    {
        static std::map<MeridLogic::IMeridLogic*, std::unique_ptr<Answers>> listeners;
        std::unique_ptr<Answers>& listener = listeners[module];
        if (!listener)
            listener.reset(new Answers(module));
        return *listener;
    }

    // Before the send, so that no answer goes by unheard. The ticket names the wait.
    uint64_t Expect(int eventId, const Door& door, int state, std::function<void(bool)> answered)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A module at the address of one that went holds none of the old waits: those are never answered.
        if (m_module->AddObserver(this) == 0 && !m_waiting.empty()) {
            WKL_INFO("door command: %zu command(s) went unanswered with their module", m_waiting.size());
            m_waiting.clear();
        }
        m_waiting.push_back({++m_tickets, eventId, door, state, 0, std::move(answered)});
        return m_tickets;
    }
    void SetRequest(uint64_t ticket, int requestId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Waiting& waiting : m_waiting) {
            if (waiting.ticket == ticket)
                waiting.requestId = requestId;
        }
    }
    // The module refused the command at once: no answer comes. The listener stays until the module's next
    // event: removing it here would wait for a delivery that may be waiting for this thread.
    void Forget(uint64_t ticket)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
            if (it->ticket == ticket) {
                m_waiting.erase(it);
                break;
            }
        }
    }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event == nullptr)
            return 0;
        std::function<void(bool)> answered;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
                if (Matches(*it, event)) {
                    answered = std::move(it->answered);
                    m_waiting.erase(it);
                    break;
                }
            }
            StopIfIdle();
        }
        if (answered && QCoreApplication::instance() != nullptr) {
            const bool done = event->m_result == 0;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [answered, done] { answered(done); }, Qt::QueuedConnection);
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }

private:
    struct Waiting
    {
        uint64_t ticket;
        int eventId;
        Door door;
        int state;
        int requestId;  // 0 until the send returned it
        std::function<void(bool)> answered;
    };

    explicit Answers(MeridLogic::IMeridLogic* module) : m_module(module) {}

    static bool Matches(const Waiting& waiting, const MeridLogic::LogicEvent* event)
    {
        if (event->m_eventId != waiting.eventId)
            return false;
        switch (event->m_eventId) {
        case MeridLogic::EventUnlockAnswered: {
            const auto* answer = static_cast<const MeridLogic::VideoTalkDeviceEvent*>(event);
            return answer->m_deviceId == waiting.door.deviceId &&
                   (waiting.requestId == 0 || answer->m_requestId == waiting.requestId);
        }
        case MeridLogic::EventDoorAlwaysStateSet: {
            const auto* answer = static_cast<const MeridLogic::DoorStateEvent*>(event);
            return answer->m_deviceId == waiting.door.deviceId && answer->m_channel == waiting.door.channel &&
                   answer->m_state == waiting.state;
        }
        default: {
            const auto* answer = static_cast<const MeridLogic::DoorCommandEvent*>(event);
            return answer->m_deviceId == waiting.door.deviceId && answer->m_channel == waiting.door.channel;
        }
        }
    }
    // Only from inside a delivery (the lock held), where the module does not wait for that delivery.
    void StopIfIdle()
    {
        if (m_waiting.empty())
            m_module->RemoveObserver(this);
    }

    MeridLogic::IMeridLogic* const m_module;
    std::mutex m_mutex;
    std::deque<Waiting> m_waiting;
    uint64_t m_tickets = 0;
};

void DoorCommand::Ask(QWidget* parent, const QString& title, const QString& text)
{
    m_parent = parent;
    m_hadParent = parent != nullptr;
    m_title = title;
    m_question = text;
}

void DoorCommand::CheckAfterAnswer(Check check)
{
    m_check = std::move(check);
}

// A question open: the command waits in it for the answer, and reads its check now and then, so that the
// question goes as soon as its subject does.
class DoorCommand::Asking : public QObject
{
public:
    Asking(DoorCommand command, Done done)
        : m_command(std::move(command)), m_done(std::move(done)), m_hadParent(!m_command.m_parent.isNull())
    {
        m_poll.setInterval(kReadCheckEveryMs);
        connect(&m_poll, &QTimer::timeout, this, &Asking::ReadCheck);
        Open().append(this);
    }
    ~Asking() override { Open().removeAll(this); }

    static QList<Asking*>& Open()
    {
        static QList<Asking*> open;
        return open;
    }

    void Shown(LXGUI::LXMessageBox* box)
    {
        m_box = box;
        m_poll.start();
    }

    void ReadCheck()
    {
        if (m_ended || m_box == nullptr || !m_box->isVisible())
            return;
        if (m_hadParent && m_command.m_parent.isNull()) {
            m_ended = true;
        } else if (m_command.m_check) {
            QString why;
            if (m_command.m_check(&why))
                return;
            m_ended = true;
            m_why = why;
        } else {
            return;
        }
        m_box->Close();
    }

    void Answered(int answer)
    {
        m_poll.stop();
        Open().removeAll(this);
        deleteLater();
        // The window that asked went while the question was open: nobody is left to act or tell for.
        if (m_hadParent && m_command.m_parent.isNull()) {
            m_command.Log("declined", QStringLiteral("the window that asked went"));
            return;
        }
        Outcome outcome = Ended;
        if (m_ended) {
            m_command.Log("declined", m_why.isEmpty() ? QStringLiteral("the question's subject went") : m_why);
            if (!m_why.isEmpty())
                m_command.Tell(m_why);
        } else {
            outcome = m_command.Finish(answer);
        }
        if (m_done)
            m_done(outcome);
    }

private:
    static constexpr int kReadCheckEveryMs = 200;

    DoorCommand m_command;
    Done m_done;
    const bool m_hadParent;
    QPointer<LXGUI::LXMessageBox> m_box;
    QTimer m_poll;
    bool m_ended = false;
    QString m_why;
};

void DoorCommand::Run(Done done)
{
    if (m_question.isEmpty()) {
        const Outcome outcome = Finish(LXGUI::LXMessageBox::Ok);
        if (done)
            done(outcome);
        return;
    }
    auto* asking = new Asking(*this, std::move(done));
    QPointer<Asking> guard(asking);
    LXGUI::LXMessageBox::AskClickOnly(
        m_parent, m_title, m_question, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel,
        [guard](LXGUI::LXMessageBox* box) {
            if (guard != nullptr)
                guard->Shown(box);
        },
        [guard](int answer) {
            if (guard != nullptr)
                guard->Answered(answer);
        });
}

void DoorCommand::SubjectChanged()
{
    const QList<Asking*> open = Asking::Open();
    for (Asking* asking : open) {
        if (Asking::Open().contains(asking))
            asking->ReadCheck();
    }
}

int DoorCommand::OpenQuestions()
{
    return Asking::Open().size();
}

DoorCommand::Outcome DoorCommand::Finish(int answer)
{
    if (answer != LXGUI::LXMessageBox::Ok) {
        Log("declined", QString());
        return Declined;
    }
    if (m_check) {
        QString why;
        if (!m_check(&why)) {
            Log("refused", why.isEmpty() ? QStringLiteral("target changed") : why);
            if (!why.isEmpty())
                Tell(why);
            return Refused;
        }
    }
    const bool carried = m_action == Unlock ? m_services.videoTalk != nullptr : m_services.accessControl != nullptr;
    if (!carried) {
        Log("refused", QStringLiteral("no module carries it"));
        return Refused;
    }
    m_told = std::make_shared<bool>(false);
    std::vector<int> results;
    const auto sendAll = [this, &results] {
        for (const Door& door : m_target.doors)
            results.push_back(SendAwaited(door));
        return results;
    };
    if (m_services.whileSending)
        m_services.whileSending(sendAll);
    else
        sendAll();
    // Only what the module took counts as sent; a door it refused at once is told, never logged as changed.
    Target refused;
    Target sent;
    for (size_t i = 0; i < m_target.doors.size(); ++i)
        (i < results.size() && results[i] >= 0 ? sent : refused).doors.push_back(m_target.doors[i]);
    refused.origin = sent.origin = m_target.origin;
    if (!sent.doors.empty())
        DoorCommand(m_action, sent, m_services).Log("sent", QString());
    if (!refused.doors.empty()) {
        DoorCommand(m_action, refused, m_services).Log("refused", QStringLiteral("the module refused it"));
        Tell(Translate(kNotTaken));
        *m_told = true;
    }
    return sent.doors.empty() ? Refused : Sent;
}

int DoorCommand::SendAwaited(const Door& door) const
{
    MeridLogic::IMeridLogic* module = m_action == Unlock ? static_cast<MeridLogic::IMeridLogic*>(m_services.videoTalk)
                                                         : m_services.accessControl;
    const int state = AlwaysStateOf(m_action);
    DoorCommand one(m_action, {{door}, m_target.origin}, m_services);
    one.m_parent = m_parent;
    one.m_hadParent = m_hadParent;
    one.m_told = m_told;
    Answers& answers = Answers::Of(module);
    const uint64_t ticket = answers.Expect(AnswerEventOf(m_action), door, state, [one](bool done) { one.Answered(done); });
    const int result = Send(door);
    if (result < 0)
        answers.Forget(ticket);
    else if (m_action == Unlock)
        answers.SetRequest(ticket, result);
    return result;
}

void DoorCommand::Answered(bool done) const
{
    if (done) {
        Log("done", QString());
        return;
    }
    Log("refused", QStringLiteral("the device answered that it failed"));
    if (m_services.roadTellsAnswer || (m_told != nullptr && *m_told))
        return;
    if (m_told != nullptr)
        *m_told = true;
    // The window that asked went meanwhile: its road's way of telling went with it.
    if (m_hadParent && m_parent.isNull()) {
        LXGUI::LXMessageBox::Tell(nullptr, Translate("Prompt"), Translate(kNotCarried));
        return;
    }
    Tell(Translate(kNotCarried));
}

int DoorCommand::Send(const Door& door) const
{
    MeridLogic::IAccessControl* access = m_services.accessControl;
    switch (m_action) {
    case Open:
        return access->OpenDoor(door.deviceId, door.channel);
    case Close:
        return access->CloseDoor(door.deviceId, door.channel);
    case AlwaysOpen:
    case AlwaysClose:
    case BackToNormal:
        return access->SetDoorAlwaysState(door.deviceId, door.channel, AlwaysStateOf(m_action));
    case Unlock:
        return m_services.videoTalk->Unlock(door.deviceId);
    }
    return -1;
}

void DoorCommand::Tell(const QString& text) const
{
    if (m_services.tell) {
        m_services.tell(text);
        return;
    }
    LXGUI::LXMessageBox::Tell(m_parent, Translate("Prompt"), text);
}

void DoorCommand::Log(const char* outcome, const QString& why) const
{
    for (const Door& door : m_target.doors) {
        WKL_INFO("door command %s on %lld/%d from %s: %s%s%s", kActionNames[m_action], static_cast<long long>(door.deviceId),
                 door.channel, m_target.origin.toUtf8().constData(), outcome, why.isEmpty() ? "" : ", ",
                 why.toUtf8().constData());
    }
    // The operation log has kinds for a door opened or closed by the operator; a station's door counts as
    // opened. Only a device's answer that it did so makes it the operator's operation: a declined question,
    // a command nothing took and one the device failed changed nothing.
    if (qstrcmp(outcome, "done") != 0 || (m_action != Open && m_action != Close && m_action != Unlock))
        return;
    const int type = m_action == Close ? kLogCloseDoor : kLogOpenDoor;
    for (const Door& door : m_target.doors)
        ClientLogCtrl::GetInstance()->WriteOperateLog(type, door.deviceId, m_action == Unlock ? 0 : door.channel,
                                                      why.toStdString());
}
