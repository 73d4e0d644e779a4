#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;

// Picks a set of channels (or alarm outputs): a numbered check box per channel and "Select All". The
// selection is a bit mask of the caller's record (bit b of word w is channel w * 32 + b + 1), written in
// place at every click. Builds its form in code.
class QChannelsSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QChannelsSetWidget(QWidget* parent = nullptr);
    ~QChannelsSetWidget() override;

    // Rebuilds the boxes for count channels, in as many columns as the width allows.
    void SetChannelCount(int count);
    // The height the last rebuild needs.
    int GetHeight() const { return m_height; }
    // Binds the caller's mask; nothing is shown until ShowChannelMask.
    void SetChannelMask(quint32* mask, int words);
    // Shows mask, else the bound one; with none at all every box is cleared.
    void ShowChannelMask(quint32* mask = nullptr, int words = 0);
    // Writes the checked boxes that fit into out.
    void GetChannelMask(quint32* out, int words) const;

public slots:
    void ChannelCheckBoxClicked(int id);
    void on_m_ckSelectAll_clicked();

private:
    bool AllChecked() const;

    QCheckBox* m_ckSelectAll = nullptr;
    int m_channelCount = 0;
    int m_height = 40;
    QButtonGroup* m_channelGroup = nullptr;
    quint32* m_mask = nullptr;
    int m_words = 0;
};
