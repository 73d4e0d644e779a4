#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "AlarmCtrl/AlarmSchemeData/schemeeditorbase.h"
#include "meridlogic/imeridlogic.h"

class QAbstractButton;
class QAlarmCopyToPopup;
class QAlarmDefenceTimeEditor;
class QAlarmListItemView;
class QAlarmNotifyEditor;
class QAlarmOutEditor;
class QAlarmVideoEditor;
class QTreeWidgetItem;

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}

// The event configuration page: a source is picked in the device tree (a channel, a whole device, an alarm
// host or one external alarm input of a device), then one of its alarm types, and that pair's scheme is
// edited on four sub-pages. Every edit goes into the page's working copy of all schemes, taken from the
// store when the page is built; "Save" hands the whole copy back to the store, "Copy to" copies the
// current source's schemes to other sources of the same kind.
class QAlarmSchemeEditor : public SchemeEditorBase, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    struct Form;

    explicit QAlarmSchemeEditor(QWidget* parent = nullptr);
    ~QAlarmSchemeEditor() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // What the page shows and holds, for its owner and its tests.
    const Form& GetForm() const { return *m_ui; }
    QAlarmNotifyEditor* NotifyEditor() const { return m_notifyEditor; }
    QAlarmOutEditor* OutEditor() const { return m_outEditor; }
    QAlarmVideoEditor* VideoEditor() const { return m_videoEditor; }
    QAlarmDefenceTimeEditor* DefenceTimeEditor() const { return m_defenceTimeEditor; }
    MeridComponent::GroupTreeCtrl* DeviceTree() const { return m_tree; }
    QAlarmCopyToPopup* CopyPopup() const { return m_copyPopup; }
    int SourceKind() const { return m_sourceKind; }

public slots:
    void OnOptionBtnClicked();
    void OnGroupTreeFocusChanged();
    void OnTabBtnClicked();
    void OnOpenStatusChanged();
    void OnSave();
    void OnCopyTo();
    void OnCopyToImp(QList<QString> targets);

protected:
    void customEvent(QEvent* event) override;

private:
    // The tree's part of a device-information change, on the GUI thread.
    void HideAlarmHostVideoChannelsOf(qint64 deviceId);
    void SaveCurrentScheme() override;
    void ShowCurrentScheme() override;
    void RefreshSchemeMarks() override;
    void LayoutTabButtons();
    void LoadScheme(const AlarmScheme_t& scheme);

    // The source side of the page.
    void InitDeviceTree();
    void InitTypeLists();
    void HideAlarmHostVideoChannels();
    void SelectSource(const QString& source, int kind);
    bool LoadAlarmInputTree(const QString& source);
    void ShowSourceKind(int kind);
    void RebuildOptionPanel();
    void ConnectTypeList(QAlarmListItemView* list, bool on);
    // The video channels of an alarm host, to be left out of the tree.
    QSet<qint64> AlarmHostVideoChannels(qint64 deviceId) const;

    Form* m_ui;
    int m_sourceKind = -1;
    QAbstractButton* m_lastOption = nullptr;
    QAlarmNotifyEditor* m_notifyEditor = nullptr;
    QAlarmOutEditor* m_outEditor = nullptr;
    QAlarmVideoEditor* m_videoEditor = nullptr;
    QAlarmDefenceTimeEditor* m_defenceTimeEditor = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    QAlarmCopyToPopup* m_copyPopup = nullptr;
    // The tree takes its hidden channels as one whole set; the page keeps what it has asked for so far.
    QSet<qint64> m_hiddenChannels;
    MeridLogic::IDeviceManager* m_observed = nullptr;
};
