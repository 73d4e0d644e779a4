/*
 * Writes alarm schemes straight into the scheme database of the configuration folder, without
 * going through the pages. One function stores the armed state and its actions, one stores the
 * linked video, and the last combines both for an analysis alarm. Each opens the database for
 * itself.
 */
#include "support/storedalarmscheme.h"

#include <algorithm>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/meridlogicrecords.h"
#include "support/e2eclient.h"

bool StoreArmedScheme(const AlarmEventKey_t& key, bool sendMail, bool playSound)
{
    AlarmSchemeDatabaseParser store(GetConfigFilePath(QStringLiteral("AlarmScheme.db")));
    AlarmSchemeBase_t base;
    base.bSendEmail = sendMail;
    base.bOpenSound = playSound;
    // The defence times are those a newly made scheme comes with; nothing else of it is stored.
    const AlarmScheme_t allDay;
    // Stops at the first save that fails, and what was saved before it stays stored.
    return store.IsOpen() && store.SaveOpenState(key, true) == 0 && store.SaveBaseInfo(key, base) == 0 &&
           store.SaveDefenceTimes(key, allDay.lstDefenceTime) == 0;
}

bool StoreRecordedLinks(const AlarmEventKey_t& key, const QStringList& channels, int seconds, bool opened)
{
    AlarmSchemeDatabaseParser store(GetConfigFilePath(QStringLiteral("AlarmScheme.db")));
    LinkVideoInfo_t video;
    // A grid of four columns, a cell per window.
    SplitInfo_t& split = video.stSplitInfo;
    // The rows are rounded up: 6 channels give 4 columns and (6 + 3) / 4 = 2 rows, so 8 cells, two
    // of them without a channel. No channels still give a grid of one cell.
    split.count = int(channels.size());
    split.col = std::min(4, std::max(1, split.count));
    split.row = std::max(1, (split.count + split.col - 1) / split.col);
    // Cells run row by row: in a grid of four columns, cell 5 starts at column 1, row 1 and ends
    // at 2, 2. The second bound keeps the index inside the window array.
    for (int cell = 0; cell < split.row * split.col && cell < SplitInfo_t::MaxWindows; ++cell)
        split.wnds[cell] = SplitWndInfo_t{true, 0, cell % split.col, cell / split.col, cell % split.col + 1,
                                          cell / split.col + 1};
    for (const QString& channel : channels) {
        LinkVideoChannel_t link;
        link.strLinkDevID = channel;
        link.StreamType = 1;
        link.bOpen = opened;
        link.bRecord = true;
        link.Time = seconds;
        // The key is the number of links so far, 0, 1, 2 and so on, which keeps the channels in
        // the order given.
        video.mapLinkVideo.insert(video.mapLinkVideo.size(), link);
    }
    return store.IsOpen() && store.SaveLinkVideoInfo(key, video) == 0;
}

bool StoreAnalysisAlarmWithItsVideo(qint64 device, int alarmType)
{
    // A negative key means there is no such channel, so nothing is stored for it.
    const qint64 source = E2EClient::ChannelKey(device, MeridLogic::ChannelVideo, 0);
    if (source < 0)
        return false;
    // Device 3 with channel key 12 gives "3$1$0$12". The link below instead names the channel by
    // its number, 0.
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$%2").arg(device).arg(source), alarmType);
    return StoreArmedScheme(key, false) && StoreRecordedLinks(key, {QStringLiteral("%1$1$0$0").arg(device)}, 60, false);
}
