#pragma once

#include <QWidget>

class QUserRoleWnd;

// The user-management page: the user and role window over its whole area.
class QUserMgrCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit QUserMgrCtrl(QWidget* parent = nullptr);

    QUserRoleWnd* GetUserRoleWnd() const { return m_userRoleWnd; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    QUserRoleWnd* m_userRoleWnd = nullptr;
};
