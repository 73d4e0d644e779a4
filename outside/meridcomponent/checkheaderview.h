#pragma once

#include <QHeaderView>

namespace MeridComponent {

// A horizontal header that draws a check box in section 0 while the model's header data of that section
// carries a check state, and reports a click on it; what the click checks is the owner's matter.
class CheckHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit CheckHeaderView(QWidget* parent);

    bool HasCheck() const;
    bool IsChecked() const;
    // Checks the box when every row's column-0 item is checked (and there is a row), else unchecks it.
    void SyncWithRows();

signals:
    void SignalCheckClicked();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QRect CheckRect(const QRect& section);
};

} // namespace MeridComponent
