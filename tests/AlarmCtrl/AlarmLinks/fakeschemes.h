/*
 * Keeps schemes for tests in three maps and a set, and puts a whole AlarmScheme_t together from
 * them each time one is asked for. Tests write the maps directly or go through the setters, and
 * the next query sees the change either way. The free functions at the end build layouts, outputs
 * and links to store in it.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QSet>

#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"

// A scheme store holding what a test puts in: switches, linked video and linked outputs per key. A key has a
// scheme when any of them holds it; it is armed unless the test says otherwise.
struct FakeSchemes : IAlarmSchemeManager
{
    QMap<AlarmEventKey_t, AlarmSchemeBase_t> base;
    QMap<AlarmEventKey_t, LinkVideoInfo_t> video;
    QMap<AlarmEventKey_t, QList<LinkAlarmOut_t>> outputs;
    // Holds the exceptions, so a key written straight into one of the maps counts as armed.
    QSet<AlarmEventKey_t> unarmed;

    // A scheme with only its sound and mail switches.
    void Set(const AlarmEventKey_t& key, bool sound, bool mail, bool armed = true)
    {
        AlarmSchemeBase_t switches;
        switches.bOpenSound = sound;
        switches.bSendEmail = mail;
        base[key] = switches;
        if (armed)
            unarmed.remove(key);
        else
            unarmed.insert(key);
    }

    bool Has(const AlarmEventKey_t& key) const
    {
        return base.contains(key) || video.contains(key) || outputs.contains(key);
    }
    AlarmScheme_t SchemeOf(const AlarmEventKey_t& key) const
    {
        // A map without the key gives a default value, so a key with outputs alone still yields a
        // complete scheme with default switches and video.
        AlarmScheme_t scheme;
        scheme.bOpen = true;
        scheme.stBaseInfo = base.value(key);
        scheme.stLinkVideoInfo = video.value(key);
        scheme.lstLinkAlarmOut = outputs.value(key);
        return scheme;
    }

    int GetAllAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) const override
    {
        schemes.clear();
        // A key held in several maps occurs several times in the joined list; the assignment then
        // writes the same scheme again, and the result has it once.
        for (const AlarmEventKey_t& key : base.keys() + video.keys() + outputs.keys())
            schemes[key] = SchemeOf(key);
        return 0;
    }
    int GetAlarmScheme(const AlarmEventKey_t& key, AlarmScheme_t& scheme) const override
    {
        if (!Has(key))
            return -1;
        scheme = SchemeOf(key);
        return 0;
    }
    int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const override
    {
        if (!Has(key) || !scheme)
            return -1;
        *scheme = SchemeOf(key);
        return 0;
    }
    // Unlike the outputs query, an unknown key gives 0 and default video info, not -1.
    int GetLinkVideoInfo(const AlarmEventKey_t& key, LinkVideoInfo_t* info) const override
    {
        *info = video.value(key);
        return 0;
    }
    int GetLinkAlarmOutList(const AlarmEventKey_t& key, QList<LinkAlarmOut_t>& list) const override
    {
        if (!Has(key))
            return -1;
        list = outputs.value(key);
        return 0;
    }
    int SetAlarmScheme(const AlarmEventKey_t& key, const AlarmScheme_t& scheme) override
    {
        // All three maps get the key, even for empty parts, so Has is true afterwards. The unarmed
        // mark stays as it was.
        base[key] = scheme.stBaseInfo;
        video[key] = scheme.stLinkVideoInfo;
        outputs[key] = scheme.lstLinkAlarmOut;
        return 0;
    }
    int ModifyAlarmScheme(const QMap<AlarmEventKey_t, AlarmScheme_t>& schemes) override
    {
        // The given schemes replace the stored ones. The unarmed set is kept, so a key marked
        // there is still unarmed when it returns.
        base.clear();
        video.clear();
        outputs.clear();
        for (auto it = schemes.cbegin(); it != schemes.cend(); ++it)
            SetAlarmScheme(it.key(), it.value());
        return 0;
    }
    bool IsAlarmArmed(const AlarmEventKey_t& key) const override { return Has(key) && !unarmed.contains(key); }
    int AddListener(IAlarmSchemeListener* listener) override { return listener ? 0 : -1; }
    int RemoveListener(IAlarmSchemeListener* listener) override { return listener ? 0 : -1; }
};

// A split layout of rows x columns single windows.
inline SplitInfo_t Grid(int rows, int columns)
{
    SplitInfo_t split;
    // Clears the fields and windows that the lines below do not set.
    split.Zero();
    split.row = rows;
    split.col = columns;
    split.count = rows * columns;
    for (int r = 0; r < rows; ++r) {
        // Windows are numbered row by row: in a 2 x 2 grid, r = 1 and c = 0 give index 2 with the
        // edges 0, 1, 1, 2.
        for (int c = 0; c < columns; ++c)
            split.wnds[r * columns + c] = SplitWndInfo_t{true, 0, c, r, c + 1, r + 1};
    }
    return split;
}

inline LinkAlarmOut_t Output(const QString& id, bool autoOpen, int seconds)
{
    LinkAlarmOut_t output;
    output.strLinkAlarmID = id;
    output.bAutoOpen = autoOpen;
    output.Time = seconds;
    return output;
}

// The record option is not set here; LinkRecorded sets it on the link it gets back.
inline LinkVideoChannel_t Link(const QString& channelId, int seconds, bool autoOpen = true, int streamType = 1)
{
    LinkVideoChannel_t link;
    link.strLinkDevID = channelId;
    link.Time = seconds;
    link.bOpen = autoOpen;
    link.StreamType = streamType;
    return link;
}
