#pragma once

#include <QList>
#include <QString>

#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmSchemeData/schemeeditorbase.h"

class ACSEventNotifyEditor;
class ACSEventVideoEditor;
class QAbstractButton;
class QAlarmDefenceTimeEditor;
class QTreeWidgetItem;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class ACSGroupTreeModel;
}

// The access-control page on which the operator decides what an access-control event does: for a door and
// one event type, or for an alarm input of a controller, whether it is armed, whether the alarm sound
// plays, the linked video and doors, and the armed periods of the week. Every edit goes into the page's
// working copy of the scheme store, taken when the page is first opened; "Save" hands the schemes this page
// changed to the store, over what the store holds by then.
class ACSEventSchemeEditor : public SchemeEditorBase
{
    Q_OBJECT
public:
    struct Form;

    explicit ACSEventSchemeEditor(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSEventSchemeEditor() override;

    // The first call builds the page's tree, lists and pages and takes the store's schemes; later calls
    // return at once.
    void Init();

    // What the page shows and holds, for its owner and its tests.
    const Form& GetForm() const { return *m_ui; }
    ACSEventNotifyEditor* NotifyEditor() const { return m_notifyEditor; }
    ACSEventVideoEditor* VideoEditor() const { return m_videoEditor; }
    QAlarmDefenceTimeEditor* DefenceTimeEditor() const { return m_defenceTimeEditor; }
    MeridComponent::GroupTreeCtrl* DeviceTree() const { return m_tree; }

public slots:
    void OnOptionBtnClicked();
    void OnTabBtnClicked();
    void OnGroupTreeFocusChanged();
    void OnOpenStatusChanged(bool on);
    void OnSave();
    void OnCopyTo();
    void OnCopyToImp(QList<QString> targets);

protected:
    void customEvent(QEvent* event) override;

private:
    // The source side (tree, kinds, type lists, alarm inputs).
    void SetSource(const QString& source, int sourceKind);
    void SetSourceKind(int sourceKind);
    void BuildDeviceTree();
    void FillEventTypeLists();
    bool BuildAlarmInTree(const QString& source);
    void RebuildOptionPanel();
    void ConnectTypeLists(bool connectChecked);

    // The scheme of the key in use.
    void LayoutTabButtons();
    void SaveCurrentScheme() override;
    void ShowCurrentScheme() override;
    void LoadScheme(const AlarmScheme_t& scheme);
    void RefreshSchemeMarks() override;

    void CopyToDoors(const QList<QString>& targets);
    void CopyToAlarmInputs(const QList<QString>& targets);

    Form* m_ui;
    ACSServices m_services;
    QAbstractButton* m_currentOption = nullptr;
    ACSEventNotifyEditor* m_notifyEditor = nullptr;
    ACSEventVideoEditor* m_videoEditor = nullptr;
    QAlarmDefenceTimeEditor* m_defenceTimeEditor = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    MeridModel::ACSGroupTreeModel* m_treeModel = nullptr;
    // The schemes as this page last took them from or gave them to the store: "Save" writes only the keys
    // whose scheme differs from it, so what another editor saved meanwhile under other keys stays.
    QMap<AlarmEventKey_t, AlarmScheme_t> m_storedSchemes;
    bool m_initialised = false;
};
