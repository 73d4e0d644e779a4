#pragma once

#include <QStringList>
#include <QWidget>

class PixmapButtonEx;
class QLabel;
namespace LXGUI {
class LXTableView;
}

// Entry point for composing a new wall. The video wall page keeps one, never shown, and asks it for the
// configured walls' names and a fresh wall number whenever the operator starts a new wall.
class QtMatrxiConfigMainDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QtMatrxiConfigMainDlg(QWidget* parent = nullptr);

    // Appends, in the module's order, the name of every wall the video-wall module holds.
    void GetTVWallNames(QStringList& names) const;
    // 0 for the first wall started during this object's life, then 1, 2, ...
    int NextWallId();
    // Runs the composition wizard for a new wall; the wizard hands the wall to the module itself.
    void AddTVWall(QWidget* parent);

private:
    int m_wallIdCounter = -1;
    PixmapButtonEx* m_btnAddMatrix = nullptr;
    PixmapButtonEx* m_btnDelete = nullptr;
    LXGUI::LXTableView* m_tableList = nullptr;
    QLabel* m_labelCount = nullptr;
};
