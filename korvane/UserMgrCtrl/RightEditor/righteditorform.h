#pragma once

#include <QMargins>
#include <Qt>

class FlowContainer;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QTextEdit;
class QVBoxLayout;
class QWidget;
class QUserRoleChannelRightWnd;

// The controls the role and the user editor have alike: name and remark, the menu rights as labels while
// viewing and as boxes while editing, the channel rights and the Save and Cancel buttons. Each editor's
// own form adds its info panels and fields; the builders take texts already translated by the editor.
struct RightEditorForm
{
    QLineEdit* edtName = nullptr;
    QTextEdit* edtRemark = nullptr;
    QWidget* wndMenuRight = nullptr;
    FlowContainer* wndMenuRightLabel = nullptr;
    QWidget* wndMenuRightEdit = nullptr;
    QCheckBox* chkAll = nullptr;
    FlowContainer* wndMenuRightChk = nullptr;
    QUserRoleChannelRightWnd* wndChannelRight = nullptr;
    QWidget* wndBtns = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // The editor's column, named as its form names it.
    static QVBoxLayout* NewColumn(QWidget* editor, const char* name);
    // The panel first in the column that the editor's view and edit info panels stack in; returns its layout.
    static QVBoxLayout* NewInfoStack(QVBoxLayout* column);
    // A right-aligned caption of the form's caption column.
    static QLabel* Caption(const QString& text, const char* name, QWidget* parent,
                           Qt::Alignment vertical = Qt::AlignVCenter);
    // A named panel on a grid of spacing 10 whose cell (0, 0) holds a caption kept at least a field high.
    static QGridLayout* CaptionedGrid(QWidget* panel, const char* name, const QMargins& margins, QLabel* caption);

    // The menu-right boxes: caption, the "all" box and the flow of boxes below it.
    void BuildMenuRightEdit(QWidget* parent, const QString& caption, Qt::Alignment captionVertical,
                            const QString& checkAll);
    // The row below the menu rights: the channel rights, then the Save and Cancel buttons held at its bottom.
    // The editor inserts its caption in front; the row's panel is the layout's parent widget.
    QBoxLayout* BuildChannelRightRow(QWidget* parent, int buttonSpacerHeight, const QString& save,
                                     const QString& cancel);

    bool IsEditing() const;
    // Shows the edit panels (with the buttons) or the view panels.
    void SetEditMode(QWidget* info, QWidget* infoEdit, bool edit) const;
    // Name, remark and the "all" box; locking also locks the menu-right boxes, which are rebuilt unlocked.
    void SetFieldsEnabled(bool enabled) const;
};
