#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}

// Which channels the group tree lists per device: only those bound on the device or all of them. One map
// for the whole process, shared by every right bar, applied to the device logic and kept in ShowChannl.xml
// in the configuration folder. GUI thread only.
class ShowChannelModeMap
{
public:
    // Modes, numbered as the tree menu's entries.
    static constexpr int kShowAllChannel = 6;
    static constexpr int kShowBindingChannel = 7;

    static ShowChannelModeMap& Instance();

    // Reads the file into the map and applies every entry to the device logic. 0; -1 when the file cannot
    // be read or has no "ShowChannl" root (the map is then left as it was).
    int LoadShowChannelModes();
    // Writes the whole map to the file; true when written.
    bool SaveShowChannelModes() const;
    // A device the map holds goes back to the bound channels (its device logic reset it); the file and the
    // device logic are not touched.
    void ResetShowChannelMode(qint64 deviceId);

    // The device's mode; a device without an entry shows its bound channels.
    int GetShowChannelMode(qint64 deviceId) const;
    // Sets the device's mode, adding its entry when it has none.
    void SetShowChannelMode(qint64 deviceId, int mode);
    const QMap<qint64, int>& GetShowChannelModes() const { return m_modes; }
    static QString FilePath();

    // The listed devices whose model is one of the alarm controllers, which the device trees leave out.
    static QSet<qint64> CollectAlarmControllers(MeridLogic::IDeviceManager* manager);
    // Hides the alarm controllers of the client's device logic in the group tree.
    static void HideAlarmControllers(MeridComponent::GroupTreeCtrl* tree);

private:
    ShowChannelModeMap() = default;

    QMap<qint64, int> m_modes;
};
