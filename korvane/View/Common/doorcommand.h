#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace MeridLogic {
class IAccessControl;
class IVideoTalkManager;
}

// A command that changes a door (open, close, kept open, kept closed, back to normal, a station's unlock),
// run the one way every road takes: the target is what the operator's click found; where the road asks,
// the question is the click-only box; after the answer the road's check says whether the target is still
// the one asked about; then the command goes to every door of it, or the operator is told why not; every
// outcome is logged. A door counts as changed (the operation log's door opened or closed) only once its
// device answered that it did; a device that answers it did not is told. A road that asks nothing runs the
// same steps without the question.
// The question belongs to its subject (the call, the record, the request the check reads): it blocks only
// the window it is asked over, and the check is read again while it is open, so that it closes, unanswered
// and told why, as soon as its subject goes; no road has to close it itself.
class DoorCommand
{
public:
    enum Action { Open, Close, AlwaysOpen, AlwaysClose, BackToNormal, Unlock };
    enum Outcome {
        Sent,      // the module took the command for the target's doors; each device's answer follows
        Declined,  // the operator did not confirm (or the question went with its window)
        Refused,   // the target changed meanwhile, or nothing can carry the command: the operator was told
        Ended,     // the subject went while the question was open: it closed unanswered, and the operator was told
    };
    using Done = std::function<void(Outcome)>;

    // A door of an access controller (its channel number from 0), or a door station (channel unused).
    struct Door
    {
        int64_t deviceId = -1;
        int channel = -1;
    };
    // What the click found: the doors, and where the command comes from (the call, the record, the page),
    // for the log.
    struct Target
    {
        std::vector<Door> doors;
        QString origin;
    };
    struct Services
    {
        MeridLogic::IAccessControl* accessControl = nullptr;  // every action but Unlock
        MeridLogic::IVideoTalkManager* videoTalk = nullptr;    // Unlock
        // How the road tells the operator why a command did not go; unset: a box over the window that asked.
        std::function<void(const QString&)> tell;
        // What the road holds while the command goes out (the lock its answers are matched under), given the
        // send, which answers what the module gave for each door (the request ids or results); unset: the
        // command goes out as it is.
        std::function<void(const std::function<std::vector<int>()>&)> whileSending;
        // The road tells the device's answer itself (a station's own "unlock failed!"): a failed answer is
        // then only logged here.
        bool roadTellsAnswer = false;
    };
    // True while the target is still the one asked about; otherwise false with what the operator is told in
    // why (left empty: nothing is said, as for a road that refuses silently at the click too).
    using Check = std::function<bool(QString* why)>;

    DoorCommand(Action action, Target target, Services services);

    // The question asked before the command, over parent.
    void Ask(QWidget* parent, const QString& title, const QString& text);
    void CheckAfterAnswer(Check check);

    // Asks (when set), checks (when set), then sends to every door. Without a question all of it is done
    // before this returns; with one this returns at once and the rest runs at the answer. done (when set)
    // gets the outcome, unless the window that asked was deleted meanwhile.
    void Run(Done done = Done());

    // Reads the check of every open question again now: a road whose subject has just gone (a call ended)
    // closes its question at once rather than at the next reading.
    static void SubjectChanged();
    // Whether a question of a door command is open (for tests and tools).
    static int OpenQuestions();

    const Target& GetTarget() const { return m_target; }

private:
    class Asking;
    class Answers;
    Outcome Finish(int answer);
    void Answered(bool done) const;
    int Send(const Door& door) const;
    int SendAwaited(const Door& door) const;
    void Tell(const QString& text) const;
    void Log(const char* outcome, const QString& why) const;

    Action m_action;
    Target m_target;
    Services m_services;
    QPointer<QWidget> m_parent;
    bool m_hadParent = false;
    QString m_title;
    QString m_question;
    Check m_check;
    // Whether the operator was told that a door of the command was not changed, shared by the command of each
    // of its doors: a command is told once, however many of its doors the module refused or the device failed.
    std::shared_ptr<bool> m_told;
};
