/*
 * Lays out a matrix management panel (two buttons above a table, a counter label below) and runs
 * the wizard that composes a new wall. Starting a wall is one pass: the existing names are read
 * from the video-wall module, a fresh id is drawn from a counter held in this object, and both go
 * to a modal wizard. The counter lives as long as the object, so the numbering continues only
 * while the same instance is kept.
 */
#include "TVWall/qtmatrxiconfigmaindlg.h"

#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "TVWall/qtmatrxicompositionconfigdlg.h"
#include "TVWall/qttvwallinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

QHBoxLayout* FixedRow(const QString& name, int spacing)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(name);
    row->setSpacing(spacing);
    row->setSizeConstraint(QLayout::SetFixedSize);
    return row;
}

// Equal minimum and maximum sizes pin the button at 140 by 24, whatever the length of its
// translated text.
PixmapButtonEx* WideButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new PixmapButtonEx(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(140, 24);
    button->setMaximumSize(140, 24);
    return button;
}

} // namespace

QtMatrxiConfigMainDlg::QtMatrxiConfigMainDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtMatrxiConfigMainDlg"));
    setWindowTitle(tr("QtMatrxiConfigMainDlg"));
    resize(680, 557);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(9);
    verticalLayout->setContentsMargins(20, 20, 20, 5);

    QHBoxLayout* horizontalLayout3 = FixedRow(QStringLiteral("horizontalLayout_3"), 0);
    QHBoxLayout* horizontalLayout2 = FixedRow(QStringLiteral("horizontalLayout_2"), 0);
    m_btnAddMatrix = WideButton(QStringLiteral("m_btnAddMatrix"), tr("AddMatrix"), this);
    horizontalLayout2->addWidget(m_btnAddMatrix);
    horizontalLayout3->addLayout(horizontalLayout2);
    horizontalLayout3->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_btnDelete = WideButton(QStringLiteral("m_btnDelete"), tr("DeleteMatrix"), this);
    horizontalLayout3->addWidget(m_btnDelete);
    // The expanding spacer takes the spare width, which keeps both buttons at the left; the one in
    // the bottom row pushes the counter to the right in the same way.
    horizontalLayout3->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout3);

    m_tableList = new LXGUI::LXTableView(this);
    m_tableList->setObjectName(QStringLiteral("m_tableList"));
    verticalLayout->addWidget(m_tableList);

    QHBoxLayout* horizontalLayout4 = FixedRow(QStringLiteral("horizontalLayout_4"), 6);
    horizontalLayout4->addLayout(FixedRow(QStringLiteral("horizontalLayout"), 0));
    horizontalLayout4->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* label = new QLabel(tr("Check Count/All Count:"), this);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout4->addWidget(label);
    m_labelCount = new QLabel(this);
    m_labelCount->setObjectName(QStringLiteral("labelCount"));
    horizontalLayout4->addWidget(m_labelCount);
    verticalLayout->addLayout(horizontalLayout4);
}

void QtMatrxiConfigMainDlg::GetTVWallNames(QStringList& names) const
{
    // Without a module the list is left as it came in, so the caller sees no names rather than an
    // error.
    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (!module)
        return;
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    // The call needs a second list to fill; its content is not used here.
    std::vector<MeridLogic::VideoWallSingleWall_t> reserved;
    module->GetAllVideoWalls(walls, reserved);
    for (const MeridLogic::VideoWallSingleWall_t& wall : walls)
        names.append(QString::fromUtf8(wall.strName.c_str()));
}

int QtMatrxiConfigMainDlg::NextWallId()
{
    return ++m_wallIdCounter;
}

// Blocks until the wizard closes. The id is drawn before the wizard opens, so a cancelled wizard
// still uses one up: cancel the wall with id 0 and the next one gets 1.
void QtMatrxiConfigMainDlg::AddTVWall(QWidget* parent)
{
    QStringList names;
    GetTVWallNames(names);
    // The record lives on this stack frame, which outlasts the wizard because exec() returns
    // first.
    QTTVWALL_INFO wall;
    wall.nWallId = NextWallId();
    wall.nEnable = 1;
    QtMatrxiCompositionConfigDlg wizard(parent, 0, false);
    wizard.SetExistingNames(names);
    wizard.SetTVWallInfo(wall, 1, true);
    wizard.exec();
}
