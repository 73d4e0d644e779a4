#pragma once

#include <cstdint>

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace OrbSdk {
class DevConfigEx_RemoteSetting;
} // namespace OrbSdk

// The "Channel Manager" tab of the local NVR control page. For now it holds the NVR's channel bindings as
// the remote-channel record gives them and reports them to the control page; binding and unbinding come
// with the channel binding page.
class QChannelManager : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBindLimit = 32;

    explicit QChannelManager(QWidget* parent = nullptr);

    // The record stays the control page's; a null record hides the page and keeps the bindings.
    void SetRemoteSetting(int version, int64_t deviceId, OrbSdk::DevConfigEx_RemoteSetting* record, bool show);
    // Re-reads the bindings from the record, then gives the bound NVR channels and their names in order.
    void GetBoundChannels(QList<int>& channels, QStringList& names);
    bool IsChannelBound(int channel) const;

signals:
    void OnSignalBindChannelChange(int iCount);

private:
    void LoadBindings();
    void RefreshAll();

    QLabel* m_summary = nullptr;
    int64_t m_deviceId = 0;
    OrbSdk::DevConfigEx_RemoteSetting* m_record = nullptr;
    QMap<int, QString> m_bindings;
};
