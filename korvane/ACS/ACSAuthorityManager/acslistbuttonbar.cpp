/*
 * Creates a list page's Add and Delete buttons and returns them through the two reference
 * parameters; their texts and click handlers are left to the caller.
 */
#include "ACS/ACSAuthorityManager/acslistbuttonbar.h"

#include <QFont>
#include <QHBoxLayout>
#include <QSpacerItem>

#include "facetta/lximppushbutton.h"

void AddListAddDeleteButtons(QWidget* bar, QHBoxLayout* row, Facetta::LXImpPushButton*& add,
                             Facetta::LXImpPushButton*& del)
{
    QFont buttonFont;
    buttonFont.setPointSize(9);
    auto makeButton = [bar, row, &buttonFont](const char* name) {
        auto* button = new Facetta::LXImpPushButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(70, 24);
        button->setFont(buttonFont);
        row->addWidget(button);
        return button;
    };
    add = makeButton("m_btnAdd");
    del = makeButton("m_btnDel");
    // The expanding spacer takes up the spare width, which keeps both fixed-size buttons together
    // at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}
