#pragma once

#include <QPushButton>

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
    QTreeView* m_view = nullptr;
    int m_column = -1;
};
