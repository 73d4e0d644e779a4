#pragma once

#include <QWidget>

namespace AccessControlUI {
class DepTreeWidget;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The department tree that drops down under the access-record page's department condition: the person
// store's departments, read only, without search bar or editing menu. It reads the store afresh each time
// it is shown, so departments added meanwhile appear.
class AttendanceDepTree : public QWidget
{
    Q_OBJECT
public:
    // The store may be null: the tree stays empty.
    explicit AttendanceDepTree(MeridModel::ACSUserDataManager* persons, QWidget* parent = nullptr);

    AccessControlUI::DepTreeWidget* GetTree() const { return m_pAcsDepTreeWidget; }

signals:
    // The department clicked; 0 when the click was on no department.
    void SignalClickDepItem(ulong uDepID);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupUi();
    void LoadTree();

    MeridModel::ACSUserDataManager* m_pPersons = nullptr;
    AccessControlUI::DepTreeWidget* m_pAcsDepTreeWidget = nullptr;
};
