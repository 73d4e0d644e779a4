#pragma once

#include <QTreeWidget>

class QMouseEvent;

// A tree with the access-control look that reports button releases the way pick lists want them: the
// item under the pointer and which button, or a left release on empty space.
class ACSTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ACSTreeWidget(QWidget* parent = nullptr);
    ~ACSTreeWidget() override;

signals:
    // bLeft false for the right button; then pClickItem may be null.
    void sgnclickTree(QTreeWidgetItem* pClickItem, bool bLeft);
    void sgnClickNull();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
