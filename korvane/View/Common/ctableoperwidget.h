#pragma once

#include <QWidget>

class QHBoxLayout;

// A table cell that lines up a row's buttons, centred in the cell in the order they were added.
class CTableOperWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTableOperWidget(QWidget* parent = nullptr);

    void AddWidget(QWidget* widget);
    QHBoxLayout* Layout() const { return m_layout; }

private:
    QHBoxLayout* m_layout = nullptr;
    int m_count = 0;
};
