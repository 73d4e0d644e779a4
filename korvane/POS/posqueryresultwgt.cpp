/*
 * Builds a column with a dark scrollable area on top and two rows of paging controls beneath it.
 * All of it happens once, in SetupUi, called from the constructor; the members keep pointers to
 * the pieces, which Qt's parent chain owns and deletes.
 */
#include "POS/posqueryresultwgt.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "facetta/lximppushbutton.h"
#include "lxgui/lxlineedit.h"

POSQueryResultWgt::POSQueryResultWgt(QWidget* parent) : QWidget(parent)
{
    SetupUi();
}

void POSQueryResultWgt::SetupUi()
{
    setObjectName(QStringLiteral("POSQueryResultWgt"));
    setWindowTitle(QStringLiteral("POSQueryResultWgt"));
    resize(328, 539);
    auto* verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto* verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QStringLiteral("background-color: #202327;"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    // Lets the area stretch its content to the viewport, so the geometry set below is only a
    // starting size.
    scrollArea->setWidgetResizable(true);
    // Has no parent at first, because setWidget takes ownership of it.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 328, 477);
    auto* verticalLayout_4 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_4->setSpacing(6);
    verticalLayout_4->setContentsMargins(11, 11, 11, 11);
    // Comes after the content's layout is installed: Qt does not show content whose layout is
    // added after setWidget.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    verticalLayout_3->addWidget(widget);

    widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    // With a Minimum vertical policy the layout does not squeeze the controls below their size
    // hint.
    widget_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* verticalLayout_2 = new QVBoxLayout(widget_2);
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // This row has no parent until addLayout attaches it; its buttons are children of widget_2
    // from the start.
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(6);
    btnPreviousPage = new Facetta::LXImpPushButton(tr("Previous Page"), widget_2);
    btnPreviousPage->setObjectName(QStringLiteral("btnPreviousPage"));
    horizontalLayout->addWidget(btnPreviousPage);
    btnNextPage = new Facetta::LXImpPushButton(tr("Next Page"), widget_2);
    btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
    horizontalLayout->addWidget(btnNextPage);
    verticalLayout_2->addLayout(horizontalLayout);
    auto* horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(6);
    lineEditPage = new LXGUI::LXLineEdit(widget_2);
    lineEditPage->setObjectName(QStringLiteral("lineEditPage"));
    horizontalLayout_2->addWidget(lineEditPage);
    btnGoToPage = new Facetta::LXImpPushButton(tr("Go to"), widget_2);
    btnGoToPage->setObjectName(QStringLiteral("btnGoToPage"));
    // Keeps the button at least 150 pixels wide however short its translated text is.
    btnGoToPage->setMinimumWidth(150);
    horizontalLayout_2->addWidget(btnGoToPage);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout_3->addWidget(widget_2);
}
