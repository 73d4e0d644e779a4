#pragma once

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QString>

#include "meridlogic/imeridlogic.h"

class EMapScene;
class EmapEditView;
class PixmapButtonEx;
class QIODevice;
class mapMarker;

namespace LXGUI {
class LXSlider;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class ACSGroupTreeModel;
}

// The map editor: over the page that opened it, the device tree beside the edit canvas of one map, with a
// tool strip (Return, New area, Edit map, sector opacity). Devices are dragged from the tree onto the map;
// hot zones lead to child maps, at most four levels deep. The open map is saved whenever the operator
// leaves it (Return, entering a hot zone, going up to a parent): new hot zones get their child maps, child
// maps take their markers' names, and maps of removed hot zones are deleted with everything below them.
class QtEmapEditDLG : public QFrame, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    QtEmapEditDLG(qint64 mapId, QWidget* parent = nullptr);
    ~QtEmapEditDLG() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    bool ReadMapFile(QIODevice* device);
    bool WriteMapFile(QIODevice* device);

    qint64 GetMapId() const { return m_mapId; }
    QString GetName() const { return m_name; }
    QString GetPicturePath() const { return m_picturePath; }
    bool CanAddHotZone() const { return m_canAddHotZone; }
    EmapEditView* Canvas() const { return m_view; }
    EMapScene* Scene() const { return m_scene; }
    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }
    MeridModel::ACSGroupTreeModel* TreeModel() const { return m_model; }
    LXGUI::LXSlider* OpacitySlider() const { return m_slider; }
    PixmapButtonEx* ReturnButton() const { return m_returnButton; }
    PixmapButtonEx* NewAreaButton() const { return m_addMarkerButton; }
    PixmapButtonEx* EditMapButton() const { return m_editMapButton; }
    // How long a save waits for the register to report a created map before it goes on without it.
    void SetMissionTimeout(int ms) { m_missionTimeoutMs = ms; }

signals:
    void SignalMissionFinished(qint64 request, qint64 mapId);
    void AllMissionFinished();
    void SignalDealAlarmhostTree();

public slots:
    void onEnterMarker(mapMarker* marker);
    void onReturnToView();
    void onSaveEmap();
    void onResetEmap();
    void onNewMarker();
    void onSignalMissionFinished(qint64 request, qint64 mapId);
    void onGotoMap(qint64 id, bool save = true);
    void onOpacityChanged(int value);
    void autoFit();
    void OnDealAlarmhostTree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupForm();
    // Saves the open map; false when a new hot zone is left without its map, so the operator stays on it
    // (leaving would lose the hot zone).
    bool SaveOpenMap();
    // Tells the operator that the open map's file could not be read (it is then never saved over).
    void TellMapUnread();
    // Opens a map: the register entry, the file, the parents strip, the items. False when the register or
    // the file does not have it (nothing changes then).
    bool LoadMap(qint64 mapId, bool fromConstructor);
    // Records where the open map's channels stand, after its file was written.
    void RecordPositions();
    void Notify(const QString& text);
    // What the operator is told when the register of maps could not be saved.
    static QString RegisterRefusedText();

    EmapEditView* m_view = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    PixmapButtonEx* m_returnButton = nullptr;
    PixmapButtonEx* m_saveButton = nullptr;
    PixmapButtonEx* m_addMarkerButton = nullptr;
    PixmapButtonEx* m_editMapButton = nullptr;
    LXGUI::LXSlider* m_slider = nullptr;
    EMapScene* m_scene = nullptr;
    bool m_canAddHotZone = true;
    QString m_name;
    QString m_picturePath;
    qint64 m_mapId = -1;
    // The open map's file was read whole. Saving over a file that was not would lose what it holds, and
    // take every child map for removed.
    bool m_mapRead = false;
    QMap<qint64, QPointer<mapMarker>> EmapMissionMap;
    // Creations the last save stopped waiting for: a late answer still links its marker.
    QMap<qint64, QPointer<mapMarker>> m_lateMissions;
    MeridModel::ACSGroupTreeModel* m_model = nullptr;
    int m_missionTimeoutMs = 15000;
};
