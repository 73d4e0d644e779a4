#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QString>
#include <QVariant>

#include "VideoWall/ptzwidget.h"

class PresetNameFile;
class PtzControl;
class PtzPanelCommands;
class VideoWallManager;

// The PTZ panel of the video-wall page's left bar. It steers the camera of the wall window the page
// selected, keeps its own preset-name file ("./PresetName.txt") and stores the panel's functions with the
// window through the page's video-wall manager, so that the window shows them again when selected later.
class PTZLeftBarWidget : public PTZWidget
{
    Q_OBJECT
public:
    explicit PTZLeftBarWidget(QWidget* parent = nullptr);
    ~PTZLeftBarWidget() override;

    void SetVideoWallManager(VideoWallManager* manager) { m_pVideoWallManager = manager; }
    void SetWindowInfo(int64_t iDevID, const QString& strCompositeID, int iWindowID);
    void SetChannelId(const std::string& channelId);
    const std::string& GetChannelId() const { return m_strChannelId; }
    // Reads the file and shows this channel's names in the preset list.
    void LoadPresetNames();

    // One panel event on the selected window's channel; the caller has checked that it does not cycle.
    void DealWithPtzEvent(VideoWall::PTZBtnType_e enumType, const QVariant& vtValue);
    // Stops a continuous movement.
    void StopPtz(VideoWall::PTZBtnType_e enumType);

public slots:
    void OnSignalPTZEvent(VideoWall::PTZBtnType_e enumType, QVariant vtValue = QVariant());
    void OnSignalStopPTZ(VideoWall::PTZBtnType_e enumType);

private:
    bool IsWindowCycling() const;
    void StoreState();
    void SetPreset(const QVariant& vtValue);
    void DeletePreset(const QVariant& vtValue);
    // Shows the preset's stored name again after the camera refused to change it.
    void RestorePresetItem(const QString& itemText);

    std::unique_ptr<PtzControl> m_pControl;
    std::unique_ptr<PresetNameFile> m_pNames;
    std::unique_ptr<PtzPanelCommands> m_pCommands;
    int64_t m_iDevID = 0;
    QString m_strCompositeID;
    int m_iWindowID = 0;
    VideoWallManager* m_pVideoWallManager = nullptr;
    std::string m_strChannelId;
};
