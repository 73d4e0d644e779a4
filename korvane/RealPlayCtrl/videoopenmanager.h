#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>

// What one window of a video area shows: a channel identifier ("<device id>$1$0$<channel>") or, with stream
// type -2, an e-map's view text whose first "$" field is the map id. An empty identifier is the empty entry.
struct OpenVideoInfo_t
{
    QByteArray strCameraID;
    int nStreamType = -1; // -2 e-map, -1 chosen when the window opens again, 1 main, 2 and 3 assist streams
    bool bOpened = false;
};

// The registry of what each of the 64 windows of one video area shows, by absolute window index (window of the
// page + page x windows per page), so that the windows can be filled again when the operator pages through
// the grid. It opens and closes nothing itself. Refused calls change nothing, answer -1 (or false) and write
// one debug line naming the operation. GUI thread only.
class VideoOpenManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxWindows = 64;

    explicit VideoOpenManager(QObject* parent = nullptr);

    int GetOpenVideoInfo(int wnd, OpenVideoInfo_t& info) const;
    // Stream type -2 to 4; the identifier must not be empty.
    int AddOpenVideoInfo(int wnd, QByteArray cameraId, int streamType);
    int RemoveOpenVideoInfo(int wnd);
    int ClearOpenVideoInfo();
    int SwapOpenVideoInfo(int wndA, int wndB);
    // True when every window from 0 to lastWnd holds an identifier.
    bool IsAllWndOpenedVideo(int lastWnd) const;
    // One past the highest window that holds an identifier; 1 when none does.
    int GetNextFreeWndIndex() const;
    // Appends, in window order, the windows showing a view of the map.
    int GetEmapWndIndexes(qint64 mapId, QList<int>& wnds) const;

private:
    static bool IsValidWnd(int wnd) { return wnd >= 0 && wnd < MaxWindows; }

    QMap<int, OpenVideoInfo_t> m_infos;
    OpenVideoInfo_t m_empty;
};
