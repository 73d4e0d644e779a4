#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxlineedit.h"

class QLabel;
namespace Facetta {
class LXStandardItemModelEx;
}
namespace LXGUI {
class LXTableView;
}

// Draws the centred text of a cell; a repeated number (role 256 of column 2 true) in red.
class QDefineChnlItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "Device Channel Number Setting": the user-defined numbers of one device's video channels. A click on a
// "Number" cell opens an editor in it; Save checks the numbers (no repeats within the device or with
// another device, no number ending in four zeros) and puts them into the channel-number store's memory.
class QDefineChnlNum : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit QDefineChnlNum(QWidget* parent = nullptr);
    ~QDefineChnlNum() override;

    void SetDeviceId(qint64 deviceId);

    LXGUI::LXTableView* TableView() const { return tableView; }
    Facetta::LXStandardItemModelEx* Model() const { return model; }
    QLabel* RepeatLabel() const { return lblRepeat; }
    LXGUI::LXLineEdit* Editor() const { return m_editor; }

public slots:
    void OnClose();
    void OnSave();
    void OnTableClicked(const QModelIndex& index);
    void OnEditStayTimeFinshed();

private:
    void RemoveEditor();

    Facetta::LXStandardItemModelEx* model = nullptr;
    QPersistentModelIndex editIndex;
    QPersistentModelIndex clickedIndex;
    LXGUI::LXTableView* tableView = nullptr;
    QLabel* lblRepeat = nullptr;
    QLabel* lblHint = nullptr;
    qint64 llDeviceId = -1;
    QPointer<LXGUI::LXLineEdit> m_editor;
};
