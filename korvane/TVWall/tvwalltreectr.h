#pragma once

#include <vector>

#include <QWidget>

#include "meridlogic/videowallrecords.h"

class QLabel;
class QTreeWidgetEx;

// Every configured wall under a "TV Wall" node; a wall dragged from it onto a screen tile carries the wall
// drag text. Filled once when built.
class TVWallTreeCtr : public QWidget
{
    Q_OBJECT
public:
    explicit TVWallTreeCtr(QWidget* parent = nullptr);

    QTreeWidgetEx* Tree() const { return m_tvwallTreeCtr; }

private:
    void SetupUi();
    void FillTree();

    QTreeWidgetEx* m_tvwallTreeCtr = nullptr;
    QLabel* m_labelMultiTVWall = nullptr;
    QWidget* m_pSearchTVWallBar = nullptr;
    std::vector<MeridLogic::VideoWallSingleWall_t> m_walls;
    std::vector<MeridLogic::VideoWallSingleWall_t> m_reserved;
};
