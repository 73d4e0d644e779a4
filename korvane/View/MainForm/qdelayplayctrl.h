#pragma once

#include <QByteArray>

#include "RealPlayCtrl/qrealplayctrl.h"

// A live-video area that plays only while it is visible: hiding it closes the video of window 0 and
// remembers it, showing it again opens the remembered video. A preview on a background tab holds no stream.
class QDelayPlayCtrl : public QRealPlayCtrl
{
    Q_OBJECT
public:
    explicit QDelayPlayCtrl(QWidget* parent = nullptr);
    ~QDelayPlayCtrl() override;

    // Opens the channel in window 0 now when the area is visible, else at its next show.
    void OpenVideoDeferred(int provider, const char* channelId);
    // Closes every window's video and forgets the one kept for the next show: the area stays empty.
    void CloseVideoDeferred();

    bool IsPending() const { return m_pending; }
    int PendingProvider() const { return m_provider; }
    QByteArray PendingChannelId() const { return m_channelId; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_pending = false;
    int m_provider = 0;
    QByteArray m_channelId;
};
