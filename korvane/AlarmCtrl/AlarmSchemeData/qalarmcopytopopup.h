#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "lxgui/lxcustomdialog.h"

class QModelIndex;

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}

// The small dialog in which the operator picks the alarm sources, of the same kind as the one being edited,
// to which its schemes are copied. It opens above its parent (the editor's copy button) and hands the
// identifiers of the checked sources of online devices to the editor on OK; it never touches schemes.
class QAlarmCopyToPopup : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // mode: 1 video channels of recorders, 2 recorders as a whole, 3 IP cameras, 4 alarm hosts, 5 alarm
    // inputs. parent must not be null.
    QAlarmCopyToPopup(int mode, QWidget* parent);
    ~QAlarmCopyToPopup() override;

    int GetMode() const { return m_mode; }
    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }

signals:
    void SignalCopyTo(QList<QString> sources);

private slots:
    void OnOk();
    void OnCancel();
    void OnGroupTreeChkChanged(const QModelIndex& index, bool checked);

private:
    struct Form;

    void InitTree();
    void PlaceAboveParent();
    // The identifier the copy mode makes of a checked node, empty when it makes none.
    QString SourceOf(int kind, qint64 id) const;

    Form* m_ui;
    int m_mode;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    MeridModel::GroupTreeModel* m_model = nullptr;
    // The checked nodes by kind and identifier rather than by item: the tree model rebuilds its items
    // whenever a device comes, goes or changes state while the popup is open.
    QSet<QPair<int, qint64>> m_checked;
};
