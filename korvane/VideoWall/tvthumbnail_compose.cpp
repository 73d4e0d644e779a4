// A thumbnail's settings button: the stored wall turned into the composition wizard's record, and the wizard
// run on it for the wall's device only.
#include <algorithm>

#include "TVWall/qtmatrxicompositionconfigdlg.h"
#include "TVWall/qttvwallinfo.h"
#include "VideoWall/tvthumbnail.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridlogic/videowallrecords.h"
#include "qtalclientapp.h"

// Fills the wizard's record from a stored wall in three passes: header fields and canvas ratios,
// then one screen entry per unit of each block, then a fused-window entry for blocks of several
// screens. It returns false before writing to info when the device manager is absent or the device
// lookup gives a nonzero code. The maps and ratios are added to whatever info already holds, so
// callers pass a fresh record.
bool TVThumbNail::BuildTVWallInfo(int64_t iDevID, const MeridLogic::VideoWallSingleWall_t& wall, QTTVWALL_INFO& info)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetDeviceInfo(iDevID, device) != 0)
        return false;
    info.nEnable = wall.bEnable ? 1 : 0;
    TvWallSetText(info.szName, sizeof info.szName, QString::fromUtf8(wall.strName.c_str()));

    // Edges are inclusive cell indexes, so a rightmost index of 5 means six cells, which need no
    // change of ratio. With a rightmost index of 7 the wall is eight cells wide and fRatioX
    // becomes 8 / 6, about 1.33. Smaller walls keep the ratio the record was created with.
    int rightMost = 0, bottomMost = 0;
    for (const MeridLogic::VideoWallBlock_t& block : wall.vecBlocks) {
        rightMost = std::max(rightMost, block.iRight);
        bottomMost = std::max(bottomMost, block.iBottom);
    }
    if (rightMost > 5)
        info.fRatioX = float(rightMost + 1) / 6.0f;
    if (bottomMost > 5)
        info.fRatioY = float(bottomMost + 1) / 6.0f;
    const bool large = bottomMost > 5;
    // Screens of walls on devices of types other than 6 and 7 carry the joined mark (1) unless their block is a
    // single screen; the wizard's canvas rebuilds its fused screens from the joined-block records on loading.
    const int type = devices->GetDeviceType(iDevID);
    const int joinedMark = type != 6 && type != 7 ? 1 : -1;
    const QString ending = QString::fromStdString(device.m_address);

    // The name of the device's first video output with the number.
    const auto outputName = [&](int number) {
        // The first matching channel wins. Channels whose lookup fails are skipped, and an empty
        // string comes back when no output has the number, which is also the usual outcome for the
        // -1 of a screen without an output.
        for (const int64_t channelId : device.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelId, channel) != 0)
                continue;
            if (channel.m_kind == MeridLogic::ChannelVideoOutput && channel.m_number == number)
                return QString::fromStdString(channel.m_name);
        }
        return QString();
    };

    for (int n = 0; n < int(wall.vecBlocks.size()); ++n) {
        const MeridLogic::VideoWallBlock_t& block = wall.vecBlocks[n];
        // A unit size of zero or less counts as one cell, which keeps the divisions below from
        // dividing by zero.
        const int cw = std::max(1, block.iUnitWidth);
        const int rh = std::max(1, block.iUnitHeight);
        // Because the edges are inclusive, a block from 0 to 5 with units two cells wide has (5 -
        // 0 + 1) / 2 = 3 screens in a row. The division drops a remainder, so cells that do not
        // fill a whole unit get no screen.
        const int nx = (block.iRight - block.iLeft + 1) / cw;
        const int ny = (block.iBottom - block.iTop + 1) / rh;
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                QTSCREENTSHOW_INFO screen;
                // Screens are numbered row by row inside a block, and each block starts at its own
                // hundred: in block 2 with three screens per row, column 1 of row 1 gets 1 * 3 + 1
                // + 200 = 204. Keys stay distinct between blocks as long as a block has no more
                // than 100 screens, since inserting an existing key replaces its entry.
                const int key = j * nx + i + 100 * n;
                screen.nWndId = key;
                const int x0 = block.iLeft + i * cw, y0 = block.iTop + j * rh;
                const double x = large ? x0 / 6.0 : x0 * 120.0 / 721.0;
                const double y = large ? y0 / 6.0 : y0 * 96.0 / 577.0;
                screen.rectRatio = QRectF(x, y, cw * 120.0 / 721.0, rh * 96.0 / 577.0);
                // The whole 64-bit id: a device id is never cut to its low half.
                TvWallSetText(screen.szDeviceId, sizeof screen.szDeviceId, QString::number(iDevID));
                const int e = j * nx + i;
                const bool hasOutput = e < int(block.vecOutputs.size());
                const QString blockName = QString::fromUtf8(block.strName.c_str());
                // An empty address would be found at position 0 of every name, so it is treated as
                // not found.
                const int p = ending.isEmpty() ? -1 : blockName.indexOf(ending);
                QString name;
                // For a block with a single output whose name contains the device address, the
                // part before the address is used, less the one separator character: with address
                // X, "Lobby-X" gives p = 6 and left(5), "Lobby". A name that starts with the
                // address is kept whole. Otherwise the output's own name is taken, and a screen
                // beyond the output list stays unnamed.
                if (block.vecOutputs.size() == 1 && p >= 0)
                    name = p == 0 ? blockName : blockName.left(p - 1);
                else if (hasOutput)
                    name = QString::fromUtf8(block.vecOutputs[e].strName.c_str());
                TvWallSetText(screen.szName, sizeof screen.szName, name);
                screen.nOutput = hasOutput ? block.vecOutputs[e].iOutput : -1;
                TvWallSetText(screen.szOutputName, sizeof screen.szOutputName, outputName(screen.nOutput));
                screen.nCoalitionId = joinedMark;
                info.mapScreens.insert(key, screen);
            }
        }
        const double x = large ? block.iLeft / 6.0 : block.iLeft * 120.0 / 721.0;
        const double y = large ? block.iTop / 6.0 : block.iTop * 96.0 / 577.0;
        const QRectF whole(x, y, (block.iRight - block.iLeft + 1) * 120.0 / 721.0,
                           (block.iBottom - block.iTop + 1) * 96.0 / 577.0);
        // The exact comparison of doubles works because a lone screen starts at the block's own
        // corner and goes through the same arithmetic as the whole rectangle. The sizes agree when
        // the unit spans the full block.
        if (nx * ny == 1) {
            // A block of one screen joins nothing: its screen loses the mark whatever the device.
            for (auto it = info.mapScreens.begin(); it != info.mapScreens.end(); ++it) {
                const QRectF& r = it.value().rectRatio;
                if (r.x() == whole.x() && r.y() == whole.y() && r.width() == whole.width()
                    && r.height() == whole.height()) {
                    it.value().nCoalitionId = -1;
                    break;
                }
            }
        } else if (nx * ny > 1) {
            // Fused windows are keyed by the block index alone, while their screens use the
            // hundreds: block 2 of two by two screens gives fused entry 2 with a count of 4, over
            // screens 200 to 203.
            QTCONNECTWND_INFO fused;
            fused.nWndId = n;
            fused.rectRatio = whole;
            fused.nCount = nx * ny;
            TvWallSetText(fused.szName, sizeof fused.szName, QString::fromUtf8(block.strName.c_str()));
            TvWallSetText(fused.szTitle, sizeof fused.szTitle, QString::fromUtf8(block.strName.c_str()));
            info.mapConnectWnds.insert(n, fused);
        }
    }
    return true;
}

// The record is built before the wizard exists, so an unknown device opens nothing. The layout id
// comes from this thumbnail, not from the wall passed in. exec() blocks until the dialog closes,
// and its result is not looked at: true means the wizard was shown, not that the user accepted it.
bool TVThumbNail::OpenCompositionConfig(int64_t iDevID, const MeridLogic::VideoWallSingleWall_t& wall)
{
    QTTVWALL_INFO info;
    if (!BuildTVWallInfo(iDevID, wall, info))
        return false;
    QtMatrxiCompositionConfigDlg wizard(this, iDevID, true);
    wizard.SetTVWallInfo(info, m_nLayoutId, false);
    wizard.exec();
    return true;
}
