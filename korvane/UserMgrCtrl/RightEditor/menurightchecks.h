#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>

class FlowContainer;
class QCheckBox;
class QTextEdit;
class QUserRoleChannelRightWnd;

// The menu-right boxes that the role and the user editor share: a label per granted right while viewing,
// a check box per right the editor may grant while editing, the "all" box that sums them up, and the
// channel-right columns that follow the live-view and playback boxes. Toggling a box writes its bit into the
// rights word the editor holds.
class MenuRightChecks : public QObject
{
    Q_OBJECT
public:
    using RightFilter = std::function<bool(int bit)>;

    MenuRightChecks(FlowContainer* labels, FlowContainer* checks, QCheckBox* checkAll,
                    QUserRoleChannelRightWnd* channelRights, int32_t* rights, RightFilter allowed,
                    QObject* parent);

    void FillLabels();
    // takeFocus false keeps the boxes out of the tab chain.
    void FillChecks(bool takeFocus);
    void UpdateChannelRightColumns();
    // The rights of the boxes checked now.
    int32_t CheckedRights() const;

public slots:
    void OnCheckStateChanged();
    void OnCheckAll();

private:
    bool HasRight(int bit) const;

    FlowContainer* m_labels;
    FlowContainer* m_checks;
    QCheckBox* m_checkAll;
    QUserRoleChannelRightWnd* m_channelRights;
    int32_t* m_rights;
    RightFilter m_allowed;
};

// Keeps a remark within 256 characters as it is typed: an over-long edit is undone and the operator told.
class RemarkLengthKeeper : public QObject
{
    Q_OBJECT
public:
    RemarkLengthKeeper(QTextEdit* edit, QObject* parent);
    void SetText(const QString& text);
    QString Accepted() const { return m_accepted; }

private slots:
    void OnRemarkChanged();

private:
    QTextEdit* m_edit;
    QString m_accepted;
};
