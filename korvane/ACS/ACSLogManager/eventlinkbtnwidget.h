#pragma once

#include <QWidget>

// A table cell that holds one small widget (a row's delete button) centred in it at its own size.
class EventLinkBtnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventLinkBtnWidget(QWidget* parent = nullptr);

    // The cell becomes the child's parent.
    void SetChildWidget(QWidget* child);
    QWidget* ChildWidget() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child = nullptr;
};
