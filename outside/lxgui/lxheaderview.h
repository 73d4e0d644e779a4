#pragma once

#include <QHeaderView>

namespace LXGUI {

// The library's header view. Section 0 shows a check box while the model's header data of that section
// carries a check state (Qt::CheckStateRole: unchecked, partially checked or checked); the box can be used
// while the section's data under role 367 (struTreeViewData::HeaderCheckRole) is true. A click on a usable
// box reports the state asked for (unchecked when the box is checked, checked otherwise); the header
// changes nothing itself, the model's owner decides.
class LXHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit LXHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    bool HasCheckBox() const;
    bool IsCheckBoxEnabled() const;
    Qt::CheckState CheckBoxState() const;
    // Where section 0's box is drawn, in the header's viewport coordinates; empty without a box.
    QRect CheckBoxRect() const;
    // For owners whose box stands for "every row": checks it when every row's column-0 item is checked
    // (and there is a row), else unchecks it; nothing without a box.
    void SyncWithRows();

signals:
    void SignalHeadClicked(Qt::CheckState state);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect BoxInSection(const QRect& section) const;

    // A press on the usable box, waiting for its release there.
    bool m_boxPressed = false;
};

} // namespace LXGUI
