#pragma once

#include <QStyledItemDelegate>

// The name editor of the fingerprint list: no character a file name may not hold, and at most the
// page's byte limit in the local 8-bit encoding, cut while typing.
class clsTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    clsTreeItemDelegate(int byteLimit, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private slots:
    void OnEditChanged(const QString& text);

private:
    int m_byteLimit;
};
