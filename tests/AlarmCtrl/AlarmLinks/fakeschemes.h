#pragma once

#include <QList>
#include <QMap>

#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"

// A scheme store holding what a test puts in: linked video and linked outputs per key. A key has a scheme
// when either map holds it.
struct FakeSchemes : IAlarmSchemeManager
{
    QMap<AlarmEventKey_t, LinkVideoInfo_t> video;
    QMap<AlarmEventKey_t, QList<LinkAlarmOut_t>> outputs;

    bool Has(const AlarmEventKey_t& key) const { return video.contains(key) || outputs.contains(key); }

    int GetAlarmSchemeByEvent(const AlarmEventKey_t& key, AlarmScheme_t* scheme) const override
    {
        if (!Has(key) || !scheme)
            return -1;
        scheme->stLinkVideoInfo = video.value(key);
        scheme->lstLinkAlarmOut = outputs.value(key);
        return 0;
    }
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
    bool IsAlarmArmed(const AlarmEventKey_t& key) const override { return Has(key); }
    int AddListener(IAlarmSchemeListener*) override { return 0; }
    int RemoveListener(IAlarmSchemeListener*) override { return 0; }
};

// A split layout of rows x columns single windows.
inline SplitInfo_t Grid(int rows, int columns)
{
    SplitInfo_t split;
    split.Zero();
    split.row = rows;
    split.col = columns;
    split.count = rows * columns;
    for (int r = 0; r < rows; ++r) {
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

inline LinkVideoChannel_t Link(const QString& channelId, int seconds, bool autoOpen = true, int streamType = 1)
{
    LinkVideoChannel_t link;
    link.strLinkDevID = channelId;
    link.Time = seconds;
    link.bOpen = autoOpen;
    link.StreamType = streamType;
    return link;
}
