/*
 * Answers scheme queries from one in-memory map that Set fills, so a test decides per key which
 * switches are on and whether the key is armed. A key that was not set has no scheme and counts as
 * unarmed.
 */
#pragma once

#include <QMap>

#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"

// A scheme store of a few keys, each with its notification switches and whether it is armed now.
class FakeAlarmSchemes : public IAlarmSchemeManager
{
public:
    struct Entry
    {
        AlarmSchemeBase_t base;
        bool armed = true;
    };

    void Set(const AlarmEventKey_t& key, bool sound, bool mail, bool armed = true)
    {
        Entry entry;
        entry.base.bOpenSound = sound;
        entry.base.bSendEmail = mail;
        entry.armed = armed;
        m_entries[key] = entry;
    }

    int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const override
    {
        // A miss leaves before the pointer is touched, so the caller's struct keeps its contents.
        if (!m_entries.contains(key))
            return -1;
        // The base part alone is written; the caller's other scheme fields stay as they were.
        scheme->stBaseInfo = m_entries.value(key).base;
        return 0;
    }
    int GetLinkVideoInfo(const AlarmEventKey_t&, LinkVideoInfo_t* info) const override
    {
        *info = LinkVideoInfo_t();
        return 0;
    }
    int GetLinkAlarmOutList(const AlarmEventKey_t&, QList<LinkAlarmOut_t>&) const override { return -1; }
    bool IsAlarmArmed(const AlarmEventKey_t& key) const override
    {
        return m_entries.contains(key) && m_entries.value(key).armed;
    }
    int AddListener(IAlarmSchemeListener* listener) override { return listener ? 0 : -1; }
    int RemoveListener(IAlarmSchemeListener* listener) override { return listener ? 0 : -1; }

private:
    QMap<AlarmEventKey_t, Entry> m_entries;
};
