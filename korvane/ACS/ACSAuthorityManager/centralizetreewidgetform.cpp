#include "ACS/ACSAuthorityManager/centralizetreewidgetform.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"

void CentralizeTreeWidgetForm::SetupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CentralizeTreeWidget"));
    widget->resize(201, 422);
    widget->setWindowTitle(QStringLiteral("CentralizeTreeWidget"));

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(20);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    SearchTreeEdit = new LXGUI::LXSearchEdit(widget);
    SearchTreeEdit->setObjectName(QStringLiteral("SearchTreeEdit"));
    SearchTreeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SearchTreeEdit->setFixedHeight(22);
    horizontalLayout->addWidget(SearchTreeEdit);
    verticalLayout->addLayout(horizontalLayout);

    treeCentralizeDevice = new LXGUI::LXTreeView(widget);
    treeCentralizeDevice->setObjectName(QStringLiteral("treeCentralizeDevice"));
    treeCentralizeDevice->setFrameShape(QFrame::NoFrame);
    treeCentralizeDevice->setLineWidth(0);
    verticalLayout->addWidget(treeCentralizeDevice);
}
