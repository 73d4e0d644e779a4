#include "TVWall/tvwalltreectr.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>

#include "TVWall/qtreewidgetex.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

TVWallTreeCtr::TVWallTreeCtr(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    FillTree();
}

void TVWallTreeCtr::SetupUi()
{
    setObjectName(QStringLiteral("TVWallTreeCtr"));
    setWindowTitle(QStringLiteral("TVWallTreeCtr"));
    resize(274, 692);

    m_tvwallTreeCtr = new QTreeWidgetEx(this);
    m_tvwallTreeCtr->setObjectName(QStringLiteral("m_tvwallTreeCtr"));
    m_tvwallTreeCtr->setGeometry(18, 99, 211, 583);
    m_tvwallTreeCtr->headerItem()->setText(0, QStringLiteral("1"));
    m_tvwallTreeCtr->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_tvwallTreeCtr->setFrameShape(QFrame::NoFrame);
    m_tvwallTreeCtr->setLineWidth(1);
    m_tvwallTreeCtr->setAttribute(Qt::WA_TranslucentBackground);

    m_labelMultiTVWall = new QLabel(this);
    m_labelMultiTVWall->setObjectName(QStringLiteral("m_labelMultiTVWall"));
    m_labelMultiTVWall->setGeometry(10, 60, 251, 30);
    m_labelMultiTVWall->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(103,107,112);}"));

    m_pSearchTVWallBar = new QWidget(this);
    m_pSearchTVWallBar->setObjectName(QStringLiteral("m_pSearchTVWallBar"));
    m_pSearchTVWallBar->setGeometry(20, 100, 178, 30);
    m_pSearchTVWallBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TVWallTreeCtr::FillTree()
{
    m_walls.clear();
    m_reserved.clear();
    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        module->GetAllVideoWalls(m_walls, m_reserved);

    QPixmap sheet;
    sheet.load(QStringLiteral("./Skin/theme1/TV-Matrix/TVWallWall.png"), "PNG");
    const QIcon wallIcon(sheet.isNull() ? QPixmap() : sheet.copy(16, 0, 16, 16));

    auto* top = new QTreeWidgetItem;
    top->setText(0, tr("TV Wall"));
    m_tvwallTreeCtr->insertTopLevelItem(0, top);
    top->setExpanded(true);
    top->setIcon(0, QIcon(QStringLiteral("./Skin/theme1/devmanage/newgroup.ico")));
    top->setForeground(0, QColor(0, 0, 0));

    for (const MeridLogic::VideoWallSingleWall_t& wall : m_walls) {
        auto* child = new QTreeWidgetItem;
        child->setIcon(0, wallIcon);
        child->setText(0, QString::fromUtf8(wall.strName.c_str()));
        child->setForeground(0, QColor(220, 0, 0));
        child->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(wall.iDevID));
        child->setData(0, Qt::UserRole + 1, wall.iLayoutID);
        top->addChild(child);
    }
    top->setBackground(0, QColor(47, 51, 55, 160));
}
