#pragma once

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

// Works a list off from the front, one entry at a time under the device mutex, while the session lasts.
// handle answers false to leave the list with that entry still in it; every handled entry is counted,
// reported as progress when asked for, and freed.
template <typename Entry, typename Handle>
ACSRightDownloadDevice::WorkOffEnd ACSRightDownloadDevice::WorkOff(QList<Entry*>& list, bool progress, Handle handle)
{
    while (!list.isEmpty()) {
        if (LoginHandle() == 0)
            return WorkOffEnd::SessionGone;
        wkl::DAutoLock lock(m_mutex);
        Entry* entry = list.front();
        if (!handle(entry))
            return WorkOffEnd::Left;
        ++m_nHandled;
        if (progress)
            EmitProgress();
        list.removeFirst();
        delete entry;
    }
    return WorkOffEnd::Done;
}
