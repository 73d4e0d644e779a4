#pragma once

#include <QStyledItemDelegate>

namespace AccessControlUI {

// The rename editor of the department tree: a line edit held to the name pattern and to 20 bytes of the
// local 8-bit encoding. It only reports the result (SignalEditFinished); it never writes to the model. What it
// does not take (a refused character, what goes past the length) is told (SignalNameRefused), never cut unsaid.
class DepListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DepListItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void SignalEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText) const;
    void SignalNameRefused(QString why) const;

public slots:
    void OnEditChanged(QString strInput);
};

} // namespace AccessControlUI
