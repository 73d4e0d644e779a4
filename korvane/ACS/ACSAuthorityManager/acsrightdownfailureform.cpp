/*
 * Builds the failure list's widget tree in code and fills in the button texts. The pointers are
 * null until SetupUi has run, and it calls RetranslateUi last because that method dereferences all
 * four buttons. Once laid out, the widgets belong to the passed widget, which deletes them with
 * itself.
 */
#include "ACS/ACSAuthorityManager/acsrightdownfailureform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>

#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"

void AcsRightDownFailureForm::SetupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("AcsRightDownFailure"));
    widget->resize(489, 381);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(10);
    gridLayout->setContentsMargins(18, 18, 18, 18);

    m_pFailureTablelist = new MeridComponent::TalTableView(widget);
    m_pFailureTablelist->setObjectName(QStringLiteral("m_pFailureTablelist"));
    m_pFailureTablelist->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pFailureTablelist->setToolTip(QString());
    m_pFailureTablelist->setStatusTip(QString());
    gridLayout->addWidget(m_pFailureTablelist, 0, 0);

    // Created without a parent; the grid takes it over in addLayout below.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    // The stretching spacer goes in first and takes the spare width, which pushes the buttons to
    // the end of the row.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Each call appends to the row, so the order of the calls below is the order on screen.
    auto makeButton = [widget, this](const char* name) {
        auto* button = new LXGUI::LXPushButton(widget);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(80, 24);
        horizontalLayout->addWidget(button);
        return button;
    };
    btnTime = makeButton("btnTime");
    btnAgain = makeButton("btnAgain");
    btnDelete = makeButton("btnDelete");
    btnClose = makeButton("btnClose");
    gridLayout->addLayout(horizontalLayout, 1, 0);
    RetranslateUi();
}

// Sets texts only, so it can run again after a language change. The context string has to match
// the one in the translation files, or the source text is shown.
void AcsRightDownFailureForm::RetranslateUi()
{
    btnTime->setText(QCoreApplication::translate("AcsRightDownFailure", "Timing"));
    btnAgain->setText(QCoreApplication::translate("AcsRightDownFailure", "Again"));
    btnDelete->setText(QCoreApplication::translate("AcsRightDownFailure", "Delete"));
    btnClose->setText(QCoreApplication::translate("AcsRightDownFailure", "Close"));
}
