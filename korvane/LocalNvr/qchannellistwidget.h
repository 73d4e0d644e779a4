#pragma once

#include <vector>

#include <QString>
#include <QWidget>

class MyQCheckBox;
class QScrollArea;
class QVBoxLayout;

// The channels as a scrolling list of check boxes. Ticks are mirrored into the tile grid that shares its
// stacked widget.
class QChannelListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QChannelListWidget(QWidget* parent = nullptr);
    ~QChannelListWidget() override;

    void SetChannels(const std::vector<int>& channels, const std::vector<QString>& names);
    void SetCheckState(int state, int iChannel);
    void SetAllCheckState(int state);
    // 0 none (or no entry), 1 some, 2 all.
    int GetSelectState() const;
    // The ticked channels in list order.
    void GetCheckedChannels(std::vector<int>& channels) const;

signals:
    void OnSignalCheckBoxClicked(int state);

public slots:
    void OnCheckBoxClicked(int state, int index);

private:
    void SetupUi();
    QList<MyQCheckBox*> Boxes() const;

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
};
