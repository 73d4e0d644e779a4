#pragma once

#include "lxgui/lxbaseviewitemdelegate.h"

// Paints the first column as an optional check box, a 16 x 16 icon and an elided text, toggles that check
// box on a left-button release over it, and edits texts in a line edit whose result is only reported
// (SignalEditFinished): the receiver decides whether and how the change is stored.
class AcsComboBoxItemDelegate : public LXGUI::LXBaseViewItemDelegate
{
    Q_OBJECT
public:
    explicit AcsComboBoxItemDelegate(QObject* parent = nullptr);

    void SetCheckable(bool checkable);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where the check box of a cell drawn in cellRect sits.
    static QRect CheckBoxRect(const QRect& cellRect);

signals:
    void SignalEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool m_bCheckable = false;
};
