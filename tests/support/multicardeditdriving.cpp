/*
 * Plays the operator in the rule editor by sending clicks and keys to its widgets, and reads the
 * outcome back from its models and cell widgets. View and Candidate are the lookups that the other
 * helpers build on. Row arguments count within the chosen groups, so a row number has to be worked
 * out again after a group was added, moved or deleted. Cell widgets are fetched on each call and
 * not kept.
 */
#include "support/multicardeditdriving.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"
#include "support/controllerpick.h"
#include "support/viewcheckclick.h"

namespace MultiCardEditDriving {

bool PickDoor(MultiCardEditWidget* dialog, const QString& door)
{
    AcsComboBoxTreeCtrl* picker = dialog->Form().cmbDoorSelect;
    const int64_t before = picker->GetSelectedId();
    if (!ClickTreeNodeOnce(picker, door))
        return false;
    // The pick counts when the id both changed and is positive. Asking for the door already held
    // is therefore false as well: 5 before and 5 after fails, 5 before and 7 after passes.
    return picker->GetSelectedId() != before && picker->GetSelectedId() > 0;
}

LXGUI::LXBaseView* View(MultiCardEditWidget* dialog, const char* name)
{
    return dialog->Form().wdtSelectUser->findChild<LXGUI::LXBaseView*>(QLatin1String(name));
}

QStandardItem* Candidate(MultiCardEditWidget* dialog, const QString& group)
{
    UnSelPersonModel* model = dialog->CandidateModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The text must match exactly and the first match wins. The item returned is the one in
        // the check column, whose row CheckGroup uses.
        if (model->item(row, MultiCardEditWidget::CandName)->text() == group)
            return model->item(row, MultiCardEditWidget::CandCheck);
    }
    return nullptr;
}

bool CheckGroup(MultiCardEditWidget* dialog, const QString& group)
{
    QStandardItem* check = Candidate(dialog, group);
    if (!check)
        return false;
    LXGUI::LXBaseView* view = View(dialog, "tbvUnSelectedUsers");
    // The row comes from the candidate item and the index from the view's own model, so both must
    // number the groups alike. The true that follows means the click was sent, not that the group
    // was chosen.
    ViewCheckClick::ClickCheck(view, view->model()->index(check->row(), MultiCardEditWidget::CandCheck));
    return true;
}

QStringList Chosen(MultiCardEditWidget* dialog)
{
    QStringList names;
    QStandardItemModel* model = dialog->SelectedModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->item(row, MultiCardEditWidget::SelName)->text();
    return names;
}

bool SetValidCount(MultiCardEditWidget* dialog, int row, int value)
{
    LXGUI::LXBaseView* view = View(dialog, "tbvSelectedUsers");
    ViewCheckClick::ClickCell(view, view->model()->index(row, MultiCardEditWidget::SelValidCount));
    LXGUI::LXSpinBox* spin = dialog->ValidCountEditor();
    if (!QTest::qWaitFor([&] { return spin->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    // With everything selected, the typed digits replace the old count: typing 3 over 1 gives 3,
    // not 13. No Enter follows, and the focus stays in the editor.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    return true;
}

bool SetOpenType(MultiCardEditWidget* dialog, int row, const QString& text)
{
    auto* combo = qobject_cast<LXGUI::LXComboBox*>(dialog->SelectedCell(row, MultiCardEditWidget::SelOpenType));
    // -1 stands both for a cell without a combo box and for a text that is not offered, and either
    // way the current choice is left alone.
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

QString OpenTypeShown(MultiCardEditWidget* dialog, int row)
{
    auto* combo = qobject_cast<LXGUI::LXComboBox*>(dialog->SelectedCell(row, MultiCardEditWidget::SelOpenType));
    // An empty string means no combo box in the cell, or one with nothing chosen.
    return combo ? combo->currentText() : QString();
}

bool PressRowButton(MultiCardEditWidget* dialog, int row, int type)
{
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(dialog->SelectedCell(row, MultiCardEditWidget::SelOperation));
    QPushButton* button = cell ? cell->GetOperateButton(type) : nullptr;
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void PressSave(MultiCardEditWidget* dialog)
{
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

} // namespace MultiCardEditDriving
