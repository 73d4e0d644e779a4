#include "UserMgrCtrl/RightEditor/righteditorform.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTextEdit>

#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

QVBoxLayout* RightEditorForm::NewColumn(QWidget* editor, const char* name)
{
    auto* column = new QVBoxLayout(editor);
    column->setObjectName(QString::fromLatin1(name));
    column->setSpacing(10);
    column->setContentsMargins(48, 22, 18, 18);
    return column;
}

QVBoxLayout* RightEditorForm::NewInfoStack(QVBoxLayout* column)
{
    auto* panel = new QWidget(column->parentWidget());
    panel->setObjectName(QStringLiteral("widget_4"));
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* stack = new QVBoxLayout(panel);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panel);
    return stack;
}

QLabel* RightEditorForm::Caption(const QString& text, const char* name, QWidget* parent, Qt::Alignment vertical)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(90);
    label->setAlignment(Qt::AlignRight | vertical);
    return label;
}

QGridLayout* RightEditorForm::CaptionedGrid(QWidget* panel, const char* name, const QMargins& margins, QLabel* caption)
{
    panel->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(10);
    grid->setContentsMargins(margins);
    caption->setMinimumHeight(24);
    grid->addWidget(caption, 0, 0);
    return grid;
}

void RightEditorForm::BuildMenuRightEdit(QWidget* parent, const QString& caption, Qt::Alignment captionVertical,
                                         const QString& checkAll)
{
    wndMenuRightEdit = new QWidget(parent);
    QGridLayout* grid = CaptionedGrid(wndMenuRightEdit, "wndMenuRightEdit", QMargins(0, 13, 0, 13),
                                      Caption(caption, "label_9", wndMenuRightEdit, captionVertical));
    chkAll = new LXGUI::LXCheckBox(checkAll, wndMenuRightEdit);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(chkAll, 0, 1);
    grid->addItem(new QSpacerItem(818, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    wndMenuRightChk = new FlowContainer(wndMenuRightEdit);
    wndMenuRightChk->setObjectName(QStringLiteral("wndMenuRightChk"));
    grid->addWidget(wndMenuRightChk, 1, 1, 1, 2);
}

QBoxLayout* RightEditorForm::BuildChannelRightRow(QWidget* parent, int buttonSpacerHeight, const QString& save,
                                                  const QString& cancel)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("widget_3"));
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(panel);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    wndChannelRight = new QUserRoleChannelRightWnd(panel);
    wndChannelRight->setObjectName(QStringLiteral("wndChannelRight"));
    wndChannelRight->setMinimumWidth(300);
    wndChannelRight->setMaximumWidth(500);
    row->addWidget(wndChannelRight);
    row->addItem(new QSpacerItem(109, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    wndBtns = new QWidget(panel);
    wndBtns->setObjectName(QStringLiteral("wndBtns"));
    auto* column = new QVBoxLayout(wndBtns);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addItem(new QSpacerItem(20, buttonSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    btnSave = new Facetta::LXImpPushButton(save, wndBtns);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setFixedSize(70, 24);
    btnCancel = new LXGUI::LXPushButton(cancel, wndBtns);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setFixedSize(70, 24);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    row->addWidget(wndBtns);
    return row;
}

bool RightEditorForm::IsEditing() const
{
    return !wndBtns->isHidden();
}

void RightEditorForm::SetEditMode(QWidget* info, QWidget* infoEdit, bool edit) const
{
    infoEdit->setVisible(edit);
    wndMenuRightEdit->setVisible(edit);
    wndBtns->setVisible(edit);
    info->setVisible(!edit);
    wndMenuRight->setVisible(!edit);
}

void RightEditorForm::SetFieldsEnabled(bool enabled) const
{
    edtName->setEnabled(enabled);
    edtRemark->setEnabled(enabled);
    chkAll->setEnabled(enabled);
    if (!enabled) {
        for (QWidget* widget : wndMenuRightChk->Widgets())
            widget->setEnabled(false);
    }
}
