#pragma once

#include <QStandardItemModel>

#include "meridmodel/acsperson.h"

namespace MeridModel {

class ACSUserDataManager;

// The departments of the person store as a tree of QStandardItems, one per department; top-level
// departments are the top-level rows. Each item holds its department's identifier (role 1057) and level
// (role 1058); its label is the name with the person count, "%1(%2)", in tree type 0, the plain name in
// any other. Changes made through the model go to the store first and show only when it took them.
class DepTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int DepIdRole = 1057;
    static constexpr int DepLevelRole = 1058;

    explicit DepTreeModel(QObject* parent = nullptr);

    void SetUserManager(ACSUserDataManager* store) { m_store = store; }
    ACSUserDataManager* GetUserManager() const { return m_store; }
    void SetTreeType(int type) { m_treeType = type; }
    int GetTreeType() const { return m_treeType; }

    // Rebuilds every item from the store (children in the order of their identifiers).
    void InitDepTree(bool expand);
    // The number of persons in the store.
    int GetPersonSize() const;
    bool GetDepInfo(const QModelIndex& index, Department_NodeInfo_t& department) const;
    bool GetDepInfo(qint64 departmentId, Department_NodeInfo_t& department) const;
    QStandardItem* GetItem(qint64 departmentId) const;
    // A new department below the parent (0: at the top level). True when stored; its item is appended.
    bool AddDep(qint64 parentId, const QString& name);
    bool ModifyDep(qint64 departmentId, const QString& name);
    bool DelDep(qint64 departmentId);

    // The label of a department by the tree type, and a label read back (split at its last "(").
    QString LabelOf(const QString& name, int count) const;
    void SplitLabel(const QString& label, QString& name, int& count) const;

private:
    QStandardItem* NewItem(const Department_NodeInfo_t& department) const;
    QStandardItem* NewItem(const Department_NodeInfo_t& department, int count) const;

    ACSUserDataManager* m_store = nullptr;
    int m_treeType = 0;
};

} // namespace MeridModel
