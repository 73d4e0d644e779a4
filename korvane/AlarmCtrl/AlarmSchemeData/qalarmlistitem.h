#pragma once

#include <QPushButton>

class QHBoxLayout;
class QLabel;
class QSpacerItem;

// One row of an alarm item list: a checkable button with the item's text, an integer id beside it and a
// small marker at its right end that the owner switches on or off. Its look comes from the skin.
class QAlarmListItem : public QPushButton
{
    Q_OBJECT
public:
    explicit QAlarmListItem(QWidget* parent = nullptr);
    ~QAlarmListItem() override;

    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    // Moves the text right by that many pixels.
    void SetIndent(int pixels);
    void SetMark(bool on);
    bool HasMark() const;

private:
    struct Form
    {
        QHBoxLayout* horizontalLayout = nullptr;
        QSpacerItem* horizontalSpacer = nullptr;
        QLabel* lblPix = nullptr;
        void setupUi(QPushButton* item);
    };

    Form* m_ui;
    int m_id = -1;
};
