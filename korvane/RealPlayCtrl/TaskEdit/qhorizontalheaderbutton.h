#pragma once

#include <QPointer>
#include <QPushButton>

class QHeaderView;
class QTreeView;

// A small button kept over one section of a view's horizontal header, just right of the section's title.
class QHorizontalHeaderButton : public QPushButton
{
    Q_OBJECT
public:
    QHorizontalHeaderButton(QTreeView* view, int column);
    ~QHorizontalHeaderButton() override;

public slots:
    void OnUpdatePos();

private:
    // The view's header, read directly: the header and scroll bar still report while the view is being
    // destroyed, when it is no longer a tree view.
    QPointer<QHeaderView> m_header;
    int m_column = -1;
};
