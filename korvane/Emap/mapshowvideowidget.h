#pragma once

#include <cstdint>

#include <QByteArray>
#include <QFrame>
#include <QList>

#include "meridlogic/imeridlogic.h"

class PixmapButtonEx;
class QRealPlayCtrl;

// The task view of a live map: a strip of up to four video windows along the bottom of its parent playing
// the map's cameras. With more than four channels the arrows scroll the strip one channel at a time, round
// the list. The strip names the channel of its selected window so that the map can highlight its item, and
// follows the devices' status like the other map panes. Mouse traffic on its frame goes on to the map.
class MapShowVideoWidget : public QFrame, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    MapShowVideoWidget(const QList<QByteArray>& channelIds, QWidget* parent = nullptr);
    ~MapShowVideoWidget() override;

    // The channel of the selected window.
    QByteArray GetCurrentChannel() const;
    // Centred on the parent's bottom edge, each window a quarter of the parent's width less the arrows.
    void PlaceInParent();

    int GetOffset() const { return m_nOffset; }
    int GetWindowCount() const { return m_nWindows; }
    QRealPlayCtrl* GetRealPlayCtrl() const { return m_pRealPlayCtrl; }
    PixmapButtonEx* GetCloseButton() const { return m_pCloseBtn; }
    PixmapButtonEx* GetPrevButton() const { return m_pPrevBtn; }
    PixmapButtonEx* GetNextButton() const { return m_pNextBtn; }

    // Called on the logic library's thread: they only read the record and emit.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void needClose();
    void highLight(QByteArray channelId);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);

public slots:
    void OnNextPage();
    void OnPrevPage();
    void OnChangeCurrentIndex(int prev, int current);
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The channel window wnd shows: the list wrapped round once after the offset.
    QByteArray ChannelOfWnd(int wnd) const;
    void OpenInWnd(int index, int wnd, bool focusNext);
    // Exchanges two windows both in the grid and in the play records.
    void ExchangeWnd(int a, int b);

    int m_nOffset = 0;
    int m_nWindows = 1;
    QList<QByteArray> m_listChannels;
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;
    PixmapButtonEx* m_pCloseBtn = nullptr;
    PixmapButtonEx* m_pPrevBtn = nullptr;
    PixmapButtonEx* m_pNextBtn = nullptr;
};
