#include "View/Common/doorcommand.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "wkl/dprintlog.h"

namespace {
const char* const kActionNames[] = {"open", "close", "always open", "always close", "back to normal", "unlock"};

QString Translate(const char* text)
{
    return QCoreApplication::translate("DoorCommand", text);
}
} // namespace

DoorCommand::DoorCommand(Action action, Target target, Services services)
    : m_action(action)
    , m_target(std::move(target))
    , m_services(std::move(services))
{
}

void DoorCommand::Ask(QWidget* parent, const QString& title, const QString& text)
{
    m_parent = parent;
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
    std::vector<int> results;
    const auto sendAll = [this, &results] {
        for (const Door& door : m_target.doors)
            results.push_back(Send(door));
        return results;
    };
    if (m_services.whileSending)
        m_services.whileSending(sendAll);
    else
        sendAll();
    // Only what the module took counts as sent; a door it refused at once is told, never logged as opened.
    Target refused;
    Target sent;
    for (size_t i = 0; i < m_target.doors.size(); ++i)
        (i < results.size() && results[i] >= 0 ? sent : refused).doors.push_back(m_target.doors[i]);
    refused.origin = sent.origin = m_target.origin;
    if (!sent.doors.empty())
        DoorCommand(m_action, sent, m_services).Log("sent", QString());
    if (!refused.doors.empty()) {
        DoorCommand(m_action, refused, m_services).Log("refused", QStringLiteral("the module refused it"));
        Tell(Translate("The device did not take the command: the door was not changed."));
    }
    return sent.doors.empty() ? Refused : Sent;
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
        return access->SetDoorAlwaysState(door.deviceId, door.channel, MeridLogic::DoorAlwaysOpen);
    case AlwaysClose:
        return access->SetDoorAlwaysState(door.deviceId, door.channel, MeridLogic::DoorAlwaysClosed);
    case BackToNormal:
        return access->SetDoorAlwaysState(door.deviceId, door.channel, MeridLogic::DoorAlwaysNormal);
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
    // opened. A declined question, or a command nothing took, changed nothing and is not the operator's
    // operation.
    if (qstrcmp(outcome, "sent") != 0 || (m_action != Open && m_action != Close && m_action != Unlock))
        return;
    const int type = m_action == Close ? kLogCloseDoor : kLogOpenDoor;
    for (const Door& door : m_target.doors)
        ClientLogCtrl::GetInstance()->WriteOperateLog(type, door.deviceId, m_action == Unlock ? 0 : door.channel,
                                                      why.toStdString());
}
