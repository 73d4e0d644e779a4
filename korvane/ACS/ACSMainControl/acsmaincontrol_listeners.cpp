#include "ACS/ACSMainControl/acsmaincontrol.h"

// The console's stream and record listener operations. The outside components call them on their own
// threads; what the console does with each arrives with the video and local-recording parts. Until then
// each answers 0 and touches nothing. The logic observer and the alarm listener are the event intake's.

int ACSMainControl::OnGetStreamResult(int, long, void*)
{
    return 0;
}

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

int ACSMainControl::OnOpenFailedNotify(int, long)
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
