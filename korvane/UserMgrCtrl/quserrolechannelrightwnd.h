#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class UserMgrGroupTree;

namespace MeridModel {
class GroupTreeModel;
}

// The channel rights of one role or user: five exclusive right buttons (Preview, Playback, Export, PTZ,
// E-focus) beside a checkable device tree. While editing, ticks grant the selected right; the editors read
// the result with GetChannelRights.
class QUserRoleChannelRightWnd : public QWidget
{
    Q_OBJECT
public:
    explicit QUserRoleChannelRightWnd(QWidget* parent = nullptr);

    void LoadUser(int userId);
    void LoadRole(int roleId);
    void BeginEdit();
    void EndEdit();
    void HidePreviewRight(bool hide);
    void HidePlaybackRights(bool hide);
    // The rights as edited; the bits of hidden buttons are cleared.
    QMap<QString, int> GetChannelRights() const;

    UserMgrGroupTree* GetTree() const { return m_tree; }
    QPushButton* Button(int column) const;

public slots:
    void OnBtnClicked();

private:
    void SetupUi();
    void ReselectDisplaced();

    QPushButton* m_buttons[5] = {};
    // The right button that was selected when a menu right hid it; selected again when it comes back, so
    // the tree edits the right the operator chose and not the one it fell back to.
    QPushButton* m_displaced = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QWidget* m_wndTree = nullptr;
    UserMgrGroupTree* m_tree = nullptr;
    MeridModel::GroupTreeModel* m_model = nullptr;
    int m_userId = -1;
    int m_roleId = -1;
};
