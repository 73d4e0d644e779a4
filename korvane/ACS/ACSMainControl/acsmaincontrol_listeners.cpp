#include "ACS/ACSMainControl/acsmaincontrol.h"

// The console's stream and record listener operations that it has no use for. The outside components call
// them on their own threads; each answers 0 and touches nothing. The answers to a recording's stream
// request are local recording's; the logic observer and the alarm listener are the event intake's.

int ACSMainControl::OnCloseStreamResult(int, long, void*)
{
    return 0;
}

int ACSMainControl::OnStreamRunState(int, long, void*)
{
    return 0;
}

int ACSMainControl::OnReGetStreamResult(int, long, long, void*)
{
    return 0;
}

int ACSMainControl::OnStreamNotify(long, void*)
{
    return 0;
}

int ACSMainControl::OnStreamTimeOut(long, void*)
{
    return 0;
}

int ACSMainControl::OnRecordNotify(int, const Nexa::RecordNotifyInfo_t*)
{
    return 0;
}

int ACSMainControl::OnRecordFailed(int, const Nexa::RecordNotifyInfo_t*)
{
    return 0;
}
