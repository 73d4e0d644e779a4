#pragma once

#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

class ChannelMgrLayout;
class QChannelItem;

// The channels as a grid of checkable picture tiles. Ticks are mirrored into the channel list that shares
// its stacked widget, and every change reports the select summary (0 none, 1 some, 2 all).
class QChannelBreviaryWigdet : public QWidget
{
    Q_OBJECT
public:
    explicit QChannelBreviaryWigdet(QWidget* parent = nullptr);
    ~QChannelBreviaryWigdet() override;

    void SetChannels(const std::vector<int>& channels, const std::vector<QString>& names);
    void SetSnapshot(int iChannel, QImage image);
    void SetCheckState(int state, int iChannel);
    void SetAllCheckState(int state);
    int GetSelectState() const;

signals:
    void SignalSelectAllState(int iState);
    void SignalRefreshSnapshot(int iIndex);

public slots:
    void OnCheckBoxClicked(int state, int index);

private:
    QList<QChannelItem*> Tiles() const;

    ChannelMgrLayout* m_layout = nullptr;
};
