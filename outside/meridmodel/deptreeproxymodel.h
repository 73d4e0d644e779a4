#pragma once

#include <QSortFilterProxyModel>

namespace MeridModel {

class DepTreeModel;

// The department tree filtered by a search text: a department shows when its name holds the text
// (letter case ignored), or when a department above or below it does, so the path to a match stays.
class DepTreeProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit DepTreeProxyModel(QObject* parent = nullptr);

    void SetModel(DepTreeModel* model);
    DepTreeModel* GetModel() const { return m_model; }
    // The empty text shows everything.
    void Search(const QString& text);
    QString SearchText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool Matches(const QModelIndex& sourceIndex) const;
    bool SubtreeMatches(const QModelIndex& sourceIndex) const;

    DepTreeModel* m_model = nullptr;
    QString m_text;
};

} // namespace MeridModel
