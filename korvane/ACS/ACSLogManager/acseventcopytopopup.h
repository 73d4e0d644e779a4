#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class QModelIndex;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class ACSGroupTreeModel;
}

// The small window the event linkage editor opens from "Copy to": the controllers' doors (copy type 1) or
// their alarm inputs (copy type 2) with check boxes. OK hands the source identifiers of the checked targets
// whose controller is online to the editor in one signal and closes; the window deletes itself on close and
// never touches a scheme.
class ACSEventCopyToPopup : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    ACSEventCopyToPopup(const ACSServices& services, int copyType, QWidget* parent);
    ~ACSEventCopyToPopup() override;

    int GetCopyType() const { return m_copyType; }
    MeridComponent::GroupTreeCtrl* Tree() const { return m_tree; }

signals:
    // Never empty; at most once.
    void SignalCopyTo(QList<QString> targets);

public slots:
    void OnOk();
    void OnCancel();
    void OnGroupTreeChkChanged(const QModelIndex& index, bool checked);

private:
    struct Form;

    void InitTree();
    void PlaceAboveParent();
    // The source identifier a checked node stands for, empty when it stands for none.
    QString TargetOf(int nodeKind, qint64 nodeId) const;

    Form* m_ui;
    ACSServices m_services;
    int m_copyType;
    MeridModel::ACSGroupTreeModel* m_model = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    // Checked nodes by kind and identifier: the tree model builds its items afresh whenever a device comes,
    // goes or changes state, so item pointers would not outlive the popup.
    QSet<QPair<int, qint64>> m_checked;
};
