#pragma once

#include <memory>
#include <string>

#include <QVariant>

#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzstateinfo.h"
#include "lxgui/lxdialog.h"

class PresetNameFile;
class PtzControl;
class PtzPanelCommands;
class PTZWidget;
class ShowPreviewWidget;
class VideoWallWidget;

// The modal "Ptz Control" dialog of a wall window: the camera's live preview on the left, the PTZ panel on
// the right. Panel events steer the camera, a rectangle drawn on the preview positions it, and preset
// names are kept in "PresetName.txt" of the configuration folder.
class PTZControlDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    // The parent is the video wall page that opens the dialog; it is told about changed preset names.
    PTZControlDlg(const std::string& channelId, QWidget* parent = nullptr);
    ~PTZControlDlg() override;

    void SetPtzState(const PTZStateInfo& state);
    PTZStateInfo GetPtzState() const;
    void SetStepValue(int value);

    ShowPreviewWidget* Preview() const { return m_pPreview; }
    PTZWidget* Panel() const { return m_pPanel; }

public slots:
    void OnSignalPTZEvent(VideoWall::PTZBtnType_e enumType, QVariant vtValue = QVariant());
    void OnSignalStopPTZ(VideoWall::PTZBtnType_e enumType);
    void OnSignal3DSite(int iXPos, int iYPos, int iMultiple);
    void OnCloseBtmClicked() override;
    // However the dialog ends, its preview stream ends with it.
    void done(int result) override;

private:
    void SetupUi();
    void LoadPresetNames();
    void SetPreset(const QVariant& vtValue);
    void DeletePreset(const QVariant& vtValue);
    // Shows the preset's stored name again after the camera refused to change it.
    void RestorePresetItem(const QString& itemText);
    void EndPreview();

    ShowPreviewWidget* m_pPreview = nullptr;
    PTZWidget* m_pPanel = nullptr;
    std::unique_ptr<PtzControl> m_pControl;
    std::unique_ptr<PresetNameFile> m_pNames;
    std::unique_ptr<PtzPanelCommands> m_pCommands;
    VideoWallWidget* m_pPage = nullptr;
    std::string m_strChannelId;
};
