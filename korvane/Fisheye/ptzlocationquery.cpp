#include "Fisheye/ptzlocationquery.h"

#include "Fisheye/eventloop_waitforptz.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"

PtzLocationQuery::PtzLocationQuery(MeridLogic::IDevConfigManager* config, QObject* parent)
    : QObject(parent)
    , m_config(config)
{
}

void PtzLocationQuery::SetBoundSeconds(int seconds)
{
    m_boundSeconds = seconds > 0 ? seconds : kDefaultBoundSeconds;
}

int PtzLocationQuery::PendingRequest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

bool PtzLocationQuery::GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z, QWidget* waitParent)
{
    if (x == nullptr || y == nullptr || z == nullptr)
        return false;
    *x = *y = *z = -1;
    if (m_config == nullptr)
        return false;
    EventLoop_WaitForPTZ wait(x, y, z, waitParent);
    wait.SetEscapeEnabled(false);
    wait.SetTimeout(m_boundSeconds);
    // Queued whatever thread answers: the answer is taken inside the wait's own loop, never before it runs.
    connect(this, &PtzLocationQuery::sgnGetLocationFinished, &wait, &EventLoop_WaitForPTZ::onGetPtzMsg,
            Qt::QueuedConnection);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = m_config->GetLocation(deviceId, channel);
    }
    const bool answered = wait.StartWaiting() == QDialog::Accepted;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = 0;
    }
    if (!answered) {
        *x = *y = *z = -1;
        return false;
    }
    return *x != -1;
}

bool PtzLocationQuery::OnResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventLocationReported)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pending == 0 || event->m_requestId != m_pending)
        return false;
    if (event->m_result != MeridLogic::RequestOk) {
        emit sgnGetLocationFinished(-1, -1, -1);
        return true;
    }
    const auto* location = static_cast<const MeridLogic::LocationEvent*>(event);
    emit sgnGetLocationFinished(location->m_x, location->m_y, location->m_z);
    return true;
}
