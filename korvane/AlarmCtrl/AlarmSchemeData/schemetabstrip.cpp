/*
 * Places tabs by hand and switches pages by the checked tab; the buttons must have their final
 * size before Layout runs.
 */
#include "AlarmCtrl/AlarmSchemeData/schemetabstrip.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

namespace {
// Pixels by which neighbouring tabs overlap: three tabs 80 wide start at 0, 66 and 132.
constexpr int kTabOverlap = 14;
}

namespace SchemeTabStrip {

void Layout(QButtonGroup* tabs, int bottom)
{
    const QList<QAbstractButton*> buttons = tabs->buttons();
    int x = 0;
    for (QAbstractButton* button : buttons) {
        const QSize size = button->size();
        button->move(x, bottom - size.height());
        x += size.width() - kTabOverlap;
    }
    // Raised from last to first, so each tab covers the one after it; the checked one then goes on
    // top.
    for (int i = buttons.size() - 1; i >= 0; --i)
        buttons.at(i)->raise();
    if (QAbstractButton* checked = tabs->checkedButton())
        checked->raise();
}

void ShowCheckedPage(const QList<QPair<QAbstractButton*, QWidget*>>& pages)
{
    // All hidden first, so two pages are never shown together while the checked one comes up.
    for (const auto& page : pages)
        page.second->hide();
    for (const auto& page : pages) {
        if (page.first->isChecked())
            page.second->show();
    }
}

} // namespace SchemeTabStrip
