#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QHBoxLayout;
class QLabel;
class QStandardItem;
class QVBoxLayout;

namespace LXGUI {
class LXLineEdit;
class LXSwitchButton;
}
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}

// The alarm-output page of the scheme editor: the device tree with a check box before every alarm output
// links and unlinks outputs of online devices; the settings pane edits the last clicked linked output's
// automatic opening and duration (5 to 43200 seconds). It works on a private copy of the scheme's list.
class QAlarmOutEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmOutEditor(QWidget* parent = nullptr);
    ~QAlarmOutEditor() override;

    void SetLinkAlarmOuts(const QList<LinkAlarmOut_t>& outs);
    // The linked outputs whose channel still exists as an alarm output, in key order. Always 0.
    int GetLinkAlarmOuts(QList<LinkAlarmOut_t>& outs);
    void EnableSetting(bool enable);
    void RefreshCheckState();

    // "channel$3$0$0"; and back: the channel identifier, -1 for anything else.
    static QString MakeAlarmOutKey(qint64 channelId);
    static qint64 ParseAlarmOutKey(const QString& key);

    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnGroupTreeChkChanged(const QModelIndex& index, bool checked);
    void OnGroupTreeClicked(const QModelIndex& index, int button);
    void OnSearchChanged();
    void OnToolBtnClicked();
    void OnTimeEdited();

private:
    struct Form;

    void InitTree();
    // An alarm-output node, its channel found and its device online.
    bool IsOnlineOutput(const QStandardItem* item) const;
    static bool IsOutputNode(const QStandardItem* item);
    void ShowEntry(const LinkAlarmOut_t& entry);
    // The entry of the current key, null when there is none.
    LinkAlarmOut_t* CurrentEntry();

    Form* m_ui;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    MeridModel::GroupTreeModel* m_model = nullptr;
    QMap<QString, LinkAlarmOut_t> m_outs;
    QString m_currentKey;
};
