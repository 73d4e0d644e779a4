/*
 * Builds a square split layout and its channel list in one loop, so both use the same window
 * index.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "RealPlayCtrl/viewdatamanager.h"

// A saved view of n x n windows showing the channels in turn.
inline ViewItemData GridView(const QString& name, int n, const QStringList& channels)
{
    ViewItemData view;
    view.strName = name;
    view.stSplitInfo.row = n;
    view.stSplitInfo.col = n;
    view.stSplitInfo.count = n * n;
    for (int i = 0; i < n * n; ++i) {
        // Windows run row by row: with n = 2, i = 3 gives cell 1, 1 ending at 2, 2.
        view.stSplitInfo.wnds[i] = SplitWndInfo_t{true, 0, i % n, i / n, i % n + 1, i / n + 1};
        ViewChnlInfo_t window;
        window.nWndIndex = i;
        window.nStreamType = 1;
        // channels must not be empty, because its size is the divisor.
        window.strSource = channels.value(i % channels.size());
        view.lstChnls << window;
    }
    return view;
}
