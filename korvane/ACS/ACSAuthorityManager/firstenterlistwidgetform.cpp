/*
 * Builds the first-card page once, in a single call: a bar with Add and Delete on top, and below
 * it the rules' table side by side with the persons' pane. The vertical layout belongs to the page
 * and holds both rows; the form's pointers are plain handles, since Qt's parent chain owns the
 * widgets behind them. No signals are connected here, so the page wires the buttons and the table
 * itself after the call.
 */
#include "ACS/ACSAuthorityManager/firstenterlistwidgetform.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"

namespace {
// In pixels. Once the persons' pane has reached this width, further width of the page goes to the
// table beside it.
constexpr int kDetailMaxWidth = 430;
} // namespace

void FirstEnterListWidgetForm::SetupUi(QWidget* page, const ACSServices& services)
{
    // A name the page already carries stays, so style rules and lookups by that name keep
    // matching.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("FirstEnterListWidget"));
    page->resize(762, 480);
    page->setWindowTitle(QStringLiteral("FirstEnterListWidget"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // Right and bottom keep the style's margins (-1); only the left and top edges are drawn flush.
    verticalLayout->setContentsMargins(1, 0, -1, -1);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(50);
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 0, 0, 0);
    AddListAddDeleteButtons(widget, horizontalLayout, m_btnAdd, m_btnDel);
    verticalLayout->addWidget(widget);

    // Created without a parent: addLayout at the end hands it to the vertical layout, which owns
    // it from then on.
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    m_pFirstEnterTablelist = new LXGUI::LXTableView(page);
    m_pFirstEnterTablelist->setObjectName(QStringLiteral("m_pFirstEnterTablelist"));
    // The library's header draws and reports the tick-all box of column 0.
    m_pFirstEnterTablelist->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, m_pFirstEnterTablelist));
    horizontalLayout_2->addWidget(m_pFirstEnterTablelist);
    m_pFirstEnterDetail = new FirstEnterDetailWidget(services, page);
    m_pFirstEnterDetail->setObjectName(QStringLiteral("m_pFirstEnterDetail"));
    m_pFirstEnterDetail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pFirstEnterDetail->setMaximumWidth(kDetailMaxWidth);
    horizontalLayout_2->addWidget(m_pFirstEnterDetail);
    verticalLayout->addLayout(horizontalLayout_2);
}
