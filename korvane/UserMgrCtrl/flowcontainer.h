#pragma once

#include <QList>
#include <QWidget>

// Places its widgets from left to right, wrapping them into rows, and fixes its own height to fit them.
// Widths are capped at 140 pixels.
class FlowContainer : public QWidget
{
    Q_OBJECT
public:
    explicit FlowContainer(QWidget* parent = nullptr);

    // Takes the widget as a child and lays it out after the others; null is ignored.
    void AddWidget(QWidget* widget);
    // Deletes every widget.
    void Clear();
    QList<QWidget*> Widgets() const { return m_widgets; }
    void SetHorizontalSpacing(int spacing) { m_hSpacing = spacing; }
    void SetVerticalSpacing(int spacing) { m_vSpacing = spacing; }
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_widgets;
    int m_hSpacing = 10;
    int m_vSpacing = 20;
};
