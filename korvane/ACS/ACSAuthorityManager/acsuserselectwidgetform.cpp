/*
 * Builds the widget tree of the person selector and keeps plain pointers to its parts. Three
 * blocks stand below one another in verticalLayout: the title bar, the chosen list with the fold
 * button, and the candidate area. Every widget is created with a parent, so the tree is deleted
 * with the outer widget and the struct frees nothing. SetupUi runs once on a widget without a
 * layout and ends with RetranslateUi, which needs the title label to exist.
 */
#include "ACS/ACSAuthorityManager/acsuserselectwidgetform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxsearchedit.h"

namespace {
LXGUI::LXTableView* MakeList(QWidget* parent, const char* name)
{
    auto* list = new LXGUI::LXTableView(parent);
    list->setObjectName(QLatin1String(name));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // This sets the least width of the whole selector: 460 plus one pixel of margin on each side
    // from two nested layouts makes 464, which fits the 521 given at the start.
    list->setMinimumWidth(460);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header draws the check-all box of section 0 from the model's header data.
    list->setHeader(new LXGUI::LXHeaderView(Qt::Horizontal, list));
    return list;
}
} // namespace

void ACSUserSelectWidgetForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("ACSUserSelectWidget"));
    widget->resize(521, 519);
    gridLayout = new QGridLayout(widget);
    gridLayout->setContentsMargins(1, 1, 1, 1);

    gbUsersInfo = new QWidget(widget);
    // Object names are what style sheets select by, as the fold button's sheet does with
    // btnShowHideUser; renaming one silently drops its style.
    gbUsersInfo->setObjectName(QStringLiteral("gbUsersInfo"));
    gbUsersInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(gbUsersInfo);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    gridLayout->addWidget(gbUsersInfo, 0, 0);

    SelectUserTop = new QFrame(gbUsersInfo);
    SelectUserTop->setObjectName(QStringLiteral("SelectUserTop"));
    SelectUserTop->setFrameShape(QFrame::StyledPanel);
    SelectUserTop->setFrameShadow(QFrame::Raised);
    SelectUserTop->setLineWidth(0);
    SelectUserTop->setFixedHeight(30);
    topLayout = new QHBoxLayout(SelectUserTop);
    topLayout->setSpacing(10);
    topLayout->setContentsMargins(0, 0, 10, 0);
    topLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    lbUsersListInfo = new QLabel(SelectUserTop);
    lbUsersListInfo->setObjectName(QStringLiteral("lbUsersListInfo"));
    lbUsersListInfo->setMinimumSize(100, 24);
    lbUsersListInfo->setMaximumSize(150, 24);
    topLayout->addWidget(lbUsersListInfo);
    // The stretch takes the spare width, so the title stays on the left and the buttons go to the
    // right end.
    topLayout->addStretch();
    btnDelUser = new ACSDeleteButtonEx(SelectUserTop);
    btnDelUser->setObjectName(QStringLiteral("btnDelUser"));
    btnClear = new ACSClearButtonEx(SelectUserTop);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    // The casts give the list one element type, as the two buttons are of different classes.
    // Delete is added first and so stands left of clear.
    for (QPushButton* button : {static_cast<QPushButton*>(btnDelUser), static_cast<QPushButton*>(btnClear)}) {
        button->setFixedSize(18, 18);
        button->setText(QString());
        // A click on the button leaves the keyboard focus where it was, for instance in the search
        // box.
        button->setFocusPolicy(Qt::NoFocus);
        topLayout->addWidget(button);
    }
    verticalLayout->addWidget(SelectUserTop);

    gbUsersInfoTop_2 = new QWidget(gbUsersInfo);
    gbUsersInfoTop_2->setObjectName(QStringLiteral("gbUsersInfoTop_2"));
    selectedLayout = new QVBoxLayout(gbUsersInfoTop_2);
    selectedLayout->setSpacing(0);
    selectedLayout->setContentsMargins(0, 0, 0, 0);
    tbvSelectedUsers = MakeList(gbUsersInfoTop_2, "tbvSelectedUsers");
    // Set by name: if the view class declares no such property, Qt stores it as a dynamic one,
    // which a style sheet can still match.
    tbvSelectedUsers->setProperty("showGrid", false);
    selectedLayout->addWidget(tbvSelectedUsers);
    HideShowBg = new QWidget(gbUsersInfoTop_2);
    HideShowBg->setObjectName(QStringLiteral("HideShowBg"));
    foldLayout = new QHBoxLayout(HideShowBg);
    foldLayout->setSpacing(0);
    foldLayout->setContentsMargins(0, 0, 0, 0);
    // One stretch on each side keeps the 94 pixel wide fold button centred under the list.
    foldLayout->addStretch();
    btnShowHideUser = new QPushButton(HideShowBg);
    btnShowHideUser->setObjectName(QStringLiteral("btnShowHideUser"));
    btnShowHideUser->setFixedWidth(94);
    btnShowHideUser->setMinimumHeight(13);
    btnShowHideUser->setMaximumHeight(14);
    btnShowHideUser->setCursor(Qt::PointingHandCursor);
    btnShowHideUser->setFocusPolicy(Qt::NoFocus);
    foldLayout->addWidget(btnShowHideUser);
    foldLayout->addStretch();
    selectedLayout->addWidget(HideShowBg);
    verticalLayout->addWidget(gbUsersInfoTop_2);

    // The candidates have a container of their own so that folding hides one widget; the layout
    // then gives its space to the blocks above.
    wdtUnSelect = new QWidget(gbUsersInfo);
    wdtUnSelect->setObjectName(QStringLiteral("wdtUnSelect"));
    unSelectLayout = new QVBoxLayout(wdtUnSelect);
    unSelectLayout->setSpacing(0);
    unSelectLayout->setContentsMargins(0, 0, 0, 0);
    wdtChooseBg = new QWidget(wdtUnSelect);
    wdtChooseBg->setObjectName(QStringLiteral("wdtChooseBg"));
    wdtChooseBg->setFixedHeight(30);
    chooseLayout = new QHBoxLayout(wdtChooseBg);
    chooseLayout->setSpacing(1);
    // Of the fixed height of 30, the margins of 2 and 1 leave 27 pixels, enough for the controls
    // 22 high.
    chooseLayout->setContentsMargins(1, 2, 10, 1);
    chooseLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    cmbDeptSelect = new AcsDeptComboBox(wdtChooseBg);
    cmbDeptSelect->setObjectName(QStringLiteral("cmbDeptSelect"));
    cmbDeptSelect->setMinimumSize(200, 22);
    cmbDeptSelect->setMaximumSize(220, 22);
    chooseLayout->addWidget(cmbDeptSelect);
    chooseLayout->addStretch();
    m_pSearchListBar = new LXGUI::LXSearchEdit(wdtChooseBg);
    m_pSearchListBar->setObjectName(QStringLiteral("m_pSearchListBar"));
    m_pSearchListBar->setFixedSize(160, 22);
    chooseLayout->addWidget(m_pSearchListBar);
    unSelectLayout->addWidget(wdtChooseBg);
    tbvUnSelectedUsers = MakeList(wdtUnSelect, "tbvUnSelectedUsers");
    unSelectLayout->addWidget(tbvUnSelectedUsers);
    verticalLayout->addWidget(wdtUnSelect);

    RetranslateUi();
}

void ACSUserSelectWidgetForm::RetranslateUi()
{
    // The context is the class name that tr() uses in ACSUserSelectWidget, so SetSelectedCount
    // finds the same translation. The text has no count: after a call, the count has to be set
    // again.
    lbUsersListInfo->setText(QCoreApplication::translate("ACSUserSelectWidget", "UsersListInfo"));
}
