#pragma once

#include "koina/cbasemessageloop.h"

#include <memory>

class QObject;

namespace Koina {

// The UI message loop: tasks posted to it run on the GUI thread (the thread of the Qt application
// object), in the order posted, from its event loop. Without a Qt application nothing runs.
class CMessageLoopForUI : public CBaseMessageLoop
{
public:
    CMessageLoopForUI();
    ~CMessageLoopForUI() override;

    bool Start() override;
    void Stop() override;
    bool IsRunning() const override;
    bool PostTask(Task task) override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Koina
