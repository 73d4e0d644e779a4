#include "View/Common/doorcommand.h"

#include <QCoreApplication>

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

DoorCommand::Outcome DoorCommand::Run()
{
    if (!m_question.isEmpty()) {
        const bool hadParent = !m_parent.isNull();
        const int answer = LXGUI::LXMessageBox::ShowClickOnly(m_parent, m_title, m_question,
                                                              LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        // The window that asked went while the question was open: nobody is left to act for.
        if (answer != LXGUI::LXMessageBox::Ok || (hadParent && m_parent.isNull())) {
            Log("declined", QString());
            return Declined;
        }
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
    const auto sendAll = [this] {
        std::vector<int> sent;
        for (const Door& door : m_target.doors)
            sent.push_back(Send(door));
        return sent;
    };
    if (m_services.whileSending)
        m_services.whileSending(sendAll);
    else
        sendAll();
    Log("sent", QString());
    return Sent;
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
    LXGUI::LXMessageBox::ShowInformation(m_parent, Translate("Prompt"), text, LXGUI::LXMessageBox::Ok);
}

void DoorCommand::Log(const char* outcome, const QString& why) const
{
    for (const Door& door : m_target.doors) {
        WKL_INFO("door command %s on %lld/%d from %s: %s%s%s", kActionNames[m_action], static_cast<long long>(door.deviceId),
                 door.channel, m_target.origin.toUtf8().constData(), outcome, why.isEmpty() ? "" : ", ",
                 why.toUtf8().constData());
    }
    // The operation log has kinds for a door opened or closed by the operator; a station's door counts as
    // opened. A declined question changed nothing and is not the operator's operation.
    if (qstrcmp(outcome, "declined") == 0 || (m_action != Open && m_action != Close && m_action != Unlock))
        return;
    const int type = m_action == Close ? kLogCloseDoor : kLogOpenDoor;
    for (const Door& door : m_target.doors)
        ClientLogCtrl::GetInstance()->WriteOperateLog(type, door.deviceId, m_action == Unlock ? 0 : door.channel,
                                                      why.toStdString());
}
