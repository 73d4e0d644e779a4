#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QAbstractButton;
class QButtonGroup;
class QLayout;
class QTreeWidget;
class QTreeWidgetItem;
namespace LXGUI {
class LXSwitchButton;
}

// What the scheme editors (the general event page and the access-control one) have in common: the working
// copy of the scheme store with the key of the chosen source and type and the key of the chosen alarm input,
// the switch that arms the scheme in use, copying one source's schemes to others, and the alarm-input tree
// with its marks. Which sources, kinds and sub-pages there are is the concrete page's.
class SchemeEditorBase : public QFrame
{
    Q_OBJECT
public:
    const QMap<AlarmEventKey_t, AlarmScheme_t>& WorkingCopy() const { return m_schemes; }
    AlarmEventKey_t CurrentKey() const { return m_currentKey; }
    AlarmEventKey_t AlarmInKey() const { return m_alarmInKey; }

    // The alarm-input tree of a form: two columns, the second for the armed mark, no header.
    static QTreeWidget* NewAlarmInTree(QWidget* parent);

public slots:
    void OnTypeSelectionChanged(QString text, int type);
    void OnAlarmInChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    explicit SchemeEditorBase(QWidget* parent);

    // The form's widgets the shared part works on; called once, right after the form is built.
    // alarmInKind is the kind button that opens the alarm-input tree.
    void SetSharedWidgets(QTreeWidget* alarmInTree, QWidget* settings, QAbstractButton* alarmInKind,
                          LXGUI::LXSwitchButton* openStatus);

    // The editor's sub-pages into the working copy under the key in use, and back out of it.
    virtual void SaveCurrentScheme() = 0;
    virtual void ShowCurrentScheme() = 0;
    // The armed marks of the list or tree on show.
    virtual void RefreshSchemeMarks() = 0;

    // The key the page edits: the chosen alarm input's while the alarm-input kind is in use and an input is
    // chosen, else the source's when a type is chosen; false when there is none.
    bool KeyInUse(bool alarmInKind, AlarmEventKey_t& key) const;
    // The key whose scheme the page shows now.
    AlarmEventKey_t ShownKey() const;
    // The scheme shown for a key: the working copy's (added there as a default one when missing) when the
    // key names a source and a type, else a default one.
    AlarmScheme_t SchemeToShow(const AlarmEventKey_t& key);
    // The switch's state into the scheme in use.
    void ApplyOpenStatus();
    // Whether the working copy holds the key with its scheme switched on; never inserts.
    bool IsSchemeOpen(const AlarmEventKey_t& key) const;
    // Each type's scheme of source over the same type of every target (a default scheme clears the target's).
    void CopySchemes(const QString& source, QList<QString> targets, const QList<int>& types);

    // The alarm-input tree: one top item named after the device, one child a (name, source) with a hidden mark;
    // the first input becomes the current item once all are in.
    void FillAlarmInTree(const QString& deviceName, const QList<QPair<QString, QString>>& inputs);
    void MarkAlarmInputs(int alarmType);
    void FitAlarmInColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Empties the option panel's layout and returns its column as it should now stand: each visible kind
    // button, the chooser under the checked one and a separator under each other; the chooser is hidden when
    // no visible kind opens it.
    static QList<QWidget*> OptionColumn(QLayout* layout, QButtonGroup* kinds, QWidget* chooser, QWidget* panel);

    QMap<AlarmEventKey_t, AlarmScheme_t> m_schemes;
    AlarmEventKey_t m_currentKey;
    AlarmEventKey_t m_alarmInKey;

private:
    void SetAlarmInMark(QTreeWidgetItem* item, bool on);

    QTreeWidget* m_alarmInTree = nullptr;
    QWidget* m_settings = nullptr;
    QAbstractButton* m_alarmInKind = nullptr;
    LXGUI::LXSwitchButton* m_openStatus = nullptr;
};
